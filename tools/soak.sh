#!/usr/bin/env bash
# The full random soak: a million random keys through the scripted host of the
# sanitizer build (built first if needed). Usage: tools/soak.sh [COUNT] [SEED]
set -eu
cd "$(dirname "$0")/.."
cmake --preset asan -DBEXARO_BUILD_TESTS=ON >/dev/null
cmake --build --preset asan --target bexaro
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 bash tests/hosts/script/soak.sh build/asan/app/bexaro "${1:-1000000}" "${2:-1}"
