#!/usr/bin/env bash
# Checks that every C++ file the repository tracks is in the house style
# (.clang-format); names the files that are not. `tools/check-format.sh --fix`
# rewrites them instead.
set -eu
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == --fix ]]; then
    "$formatter" -i "${files[@]}"
else
    "$formatter" --dry-run --Werror "${files[@]}"
fi
