#!/usr/bin/env bash
# Builds Bexaro and starts it: the window where a display is reachable, the
# terminal UI otherwise. Arguments go to bexaro (try --help).
set -eu
cd "$(dirname "$0")/.."
tools/install-dependencies.sh run
cmake --preset release -DBEXARO_BUILD_TESTS=OFF -DBEXARO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset release --target bexaro
exec build/release/app/bexaro "$@"
