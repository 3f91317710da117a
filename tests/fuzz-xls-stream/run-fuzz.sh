#!/usr/bin/env bash
# Builds the .xls answer fuzzer with clang and runs it for a bounded time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-60}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --parallel 3
mkdir -p "$build/corpus"
cp "$here"/seeds/* "$build/corpus/"
"$build/fuzz_xls_stream" -max_total_time="$seconds" -max_len=65536 -timeout=30 \
    -rss_limit_mb=4096 -print_final_stats=1 "$build/corpus"
