#!/usr/bin/env bash
# Whole-process timings and memory of the scripted host: a 10-token script; a
# million tokens from stdin on each page, against `wc -w` on the same bytes; and
# peak memory for one and for ten million tokens, which must not grow with the
# script. Usage: bench/script_process.sh [path/to/bexaro]
set -eu
bexaro=${1:-build/release/app/bexaro}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A million tokens mixing digits, operators, equals and base keys.
yes '1 2 + 3 4 * 5 = hex A bin 1 dec' | tr '\n' ' ' | head -c 4000000 | tr ' ' '\n' | head -n 1000000 >"$work/million.keys"
# The same length on the programmer page, with its own keys.
{ echo programmer; yes '1 2 + 3 4 * 5 = hex A xor F bin 1 shl 1 = dec not w16' | tr ' ' '\n' | head -n 999999; } >"$work/programmer.keys"
yes '1 + 2 =' | tr ' ' '\n' | head -n 10000000 >"$work/ten-million.keys"
echo "tokens: $(wc -l <"$work/million.keys") basic, $(wc -l <"$work/programmer.keys") programmer"
hyperfine --warmup 5 --runs 50 -N --command-name "10 tokens" "$bexaro --keys '1 2 + 3 = * 4 = hex 1'"
hyperfine --warmup 1 --runs 10 \
    --command-name "wc -w, 1,000,000 tokens" "wc -w <$work/million.keys" \
    --command-name "basic page, 1,000,000 tokens from stdin" "$bexaro --keys - <$work/million.keys" \
    --command-name "programmer page, 1,000,000 tokens from stdin" "$bexaro --keys - <$work/programmer.keys"
for script in million ten-million; do
    peak=$( { /usr/bin/time -f '%M' "$bexaro" --keys - <"$work/$script.keys" >/dev/null; } 2>&1 | tail -n 1)
    echo "peak resident memory, $script tokens: ${peak} KiB"
done
