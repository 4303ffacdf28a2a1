#!/usr/bin/env bash
# Runs the float engine's comparison with the processor (single and double, every operation and
# rounding mode the processor has) on a million random operands per operation and mode, ten times
# what CI runs. Usage: tools/check-float-processor.sh [OPERANDS]
set -eu
cd "$(dirname "$0")/.."
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
[[ -d build/release ]] || cmake --preset release >/dev/null
cmake --build build/release --target FloatProcessorTest >/dev/null
time BEXARO_FLOAT_OPERANDS=${1:-1000000} build/release/tests/core/FloatProcessorTest
