#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a bounded time.
# Usage: run-fuzz.sh SOURCE BUILD TARGET SECONDS [SEED...] [-- OPTION...]
# The target's own seeds/ and any further SEED files make the first corpus;
# each OPTION goes to libFuzzer.
set -euo pipefail
source=${1:?source folder}
build=${2:?build folder}
target=${3:?fuzz target}
seconds=${4:?seconds}
shift 4
seeds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    seeds+=("$1")
    shift
done
[ $# -gt 0 ] && shift
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --parallel 3
mkdir -p "$build/corpus"
cp "$source"/seeds/* ${seeds[@]+"${seeds[@]}"} "$build/corpus/"
export QT_QPA_PLATFORM=offscreen
"$build/$target" -max_total_time="$seconds" -print_final_stats=1 "$@" "$build/corpus"
