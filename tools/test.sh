#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a release build with g++ 12, and
# an AddressSanitizer + UndefinedBehaviorSanitizer build with clang 14.
set -eu
cd "$(dirname "$0")/.."
tools/install-dependencies.sh test
for preset in release asan; do
    echo "== $preset"
    cmake --preset "$preset" -DBEXARO_BUILD_TESTS=ON
    cmake --build --preset "$preset"
    ctest --preset "$preset" --output-on-failure
done
