#!/usr/bin/env bash
# Checks that the shortest text of every single-precision pattern (all 2^32, NaNs aside) reads back
# as the same pattern. Not part of CI: it takes minutes. Optional arguments: FIRST COUNT THREADS
# for a slice, e.g. tools/check-single-round-trip.sh 0x3F800000 10000000 2
set -eu
cd "$(dirname "$0")/.."
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
[[ -d build/release ]] || cmake --preset release >/dev/null
cmake --build build/release --target bexaro_float_single_round_trip >/dev/null
time build/release/bench/bexaro_float_single_round_trip "$@"
