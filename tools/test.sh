#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a release build with g++ 12, and
# an AddressSanitizer + UndefinedBehaviorSanitizer build with clang 14.
set -eu
cd "$(dirname "$0")/.."
tools/install-dependencies.sh test
for preset in ci-release ci-asan; do
    echo "== $preset"
    cmake --workflow --preset "$preset"
done
