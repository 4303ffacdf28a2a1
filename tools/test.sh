#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a release build with g++ 12, and
# an AddressSanitizer + UndefinedBehaviorSanitizer build with clang 14; then the
# web build (emscripten) with its tests, on node against a native build.
set -eu
cd "$(dirname "$0")/.."
tools/install-dependencies.sh test
for preset in ci-release ci-asan ci-web; do
    echo "== $preset"
    cmake --workflow --preset "$preset"
done
