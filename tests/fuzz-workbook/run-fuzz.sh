#!/usr/bin/env bash
# Builds the workbook reader fuzzer with clang and runs it for a bounded time;
# any further arguments (the dictionary) go to libFuzzer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --parallel 3
mkdir -p "$build/corpus"
cp "$here"/seeds/* "$here"/../exchange/fixtures/*.xlsx "$build/corpus/"
# A package inflating to the reader's limit takes a while; longer than that is a hang.
"$build/fuzz_workbook" -max_total_time="$seconds" -max_len=65536 -timeout=30 \
    -rss_limit_mb=4096 -print_final_stats=1 "$@" "$build/corpus"
