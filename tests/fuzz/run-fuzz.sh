#!/usr/bin/env bash
# Builds the receiver fuzzer with clang and runs it for a bounded time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-60}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --parallel
mkdir -p "$build/corpus"
cp "$here"/seeds/* "$build/corpus/"
export QT_QPA_PLATFORM=offscreen
"$build/fuzz_receiver" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=4096 \
    -print_final_stats=1 "$build/corpus"
