#!/usr/bin/env bash
# Builds the .xls reader fuzzer with clang and runs it for a bounded time, seeded
# with the .xls fixtures (LibreOffice's and the hand-made ones) and the inputs
# that once found a fault.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-60}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --parallel 3
mkdir -p "$build/corpus"
cp "$here"/seeds/* "$here"/../exchange/fixtures/*.xls "$here"/../exchange/fixtures/document.doc \
    "$here"/../exchange/fixtures/encrypted.xlsx "$build/corpus/"
"$build/fuzz_xls_reader" -max_total_time="$seconds" -max_len=65536 -timeout=30 \
    -dict="$here/xls.dict" \
    -rss_limit_mb=4096 -print_final_stats=1 "$build/corpus"
