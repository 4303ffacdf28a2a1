#!/usr/bin/env bash
# Whole-process timings of the scripted host: a 10-token script, and a script of
# a million tokens read from stdin. Usage: bench/script_process.sh [path/to/bexaro]
set -eu
bexaro=${1:-build/release/app/bexaro}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A million tokens mixing digits, operators, equals and base keys.
yes '1 2 + 3 4 * 5 = hex A bin 1 dec' | tr '\n' ' ' | head -c 4000000 | tr ' ' '\n' | head -n 1000000 >"$work/million.keys"
echo "tokens in the long script: $(wc -l <"$work/million.keys")"
hyperfine --warmup 5 --runs 50 -N --command-name "10 tokens" "$bexaro --keys '1 2 + 3 = * 4 = hex 1'"
hyperfine --warmup 1 --runs 10 --command-name "1,000,000 tokens from stdin" "$bexaro --keys - <$work/million.keys"
