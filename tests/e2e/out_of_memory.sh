#!/usr/bin/env bash
# End to end: the real bexaro binary running out of memory, in an address space
# cut to 128 MiB, on an endless key script of digits read from standard input:
# the basic page's display grows until memory runs out. It must end with one line and status 1, not with
# std::terminate's abort.
# Usage: out_of_memory.sh path/to/bexaro
set -uo pipefail

bexaro=$(realpath "${1:?usage: out_of_memory.sh path/to/bexaro}")
limit_kib=131072
# A sanitizer's runtime reserves far more address space than that before main.
if ! (ulimit -v "$limit_kib" && "$bexaro" --keys 1 >/dev/null 2>&1); then
    echo "SKIP: bexaro cannot start in $((limit_kib / 1024)) MiB of address space (a sanitizer build?)"
    exit 77
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=$(
    ulimit -v "$limit_kib"
    yes 1 2>/dev/null | "$bexaro" --keys - >/dev/null 2>"$errors"
    echo "${PIPESTATUS[1]}"
)
if [[ "$status" != 1 || "$(cat "$errors")" != "bexaro: out of memory" ]]; then
    echo "FAIL: status $status, stderr:"
    head -c 500 "$errors"
    exit 1
fi
echo "PASS"
