#!/usr/bin/env bash
# Builds the XML scanner fuzzer with clang and runs it for a bounded time with
# the workbook fuzzer's XML dictionary.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --parallel 3
mkdir -p "$build/corpus"
cp "$here"/seeds/* "$build/corpus/"
"$build/fuzz_xml_scanner" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -dict="$here/../fuzz-workbook/xml.dict" "$@" "$build/corpus"
