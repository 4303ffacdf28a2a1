#!/usr/bin/env bash
# Whole-process timings and memory of `bexaro --eval -`: 100,000 lines of five
# numbers and four of * / % through bexaro and through bc (the floor we aim to
# be ten times faster than), and peak memory for 1,000 and for 10,000,000 lines,
# which must be the same. Usage: bench/eval_vs_bc.sh [path/to/bexaro]
set -eu
bexaro=${1:-build/release/app/bexaro}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Lines like "17612 % 8272 * 15456 / 99741 / 484": no divisor is zero, and the
# numbers stay below 2^31, so bc (unbounded) and bexaro (32 bits) agree.
awk -v lines=100000 'BEGIN { srand(20240611); for (i = 0; i < lines; i++) {
    printf "%d %% %d * %d / %d / %d\n", 1 + int(rand() * 99999), 1 + int(rand() * 99999),
        1 + int(rand() * 19999), 1 + int(rand() * 99999), 1 + int(rand() * 999) } }' >"$work/lines"
head -n 1000 "$work/lines" >"$work/thousand"
# Same answers first, so that the race is fair.
if ! cmp -s <("$bexaro" --eval - <"$work/lines") <(bc <"$work/lines"); then
    echo "bexaro and bc disagree" >&2
    exit 1
fi
hyperfine --warmup 2 --runs 10 \
    --command-name "bc, 100,000 lines" "bc <$work/lines" \
    --command-name "bexaro --eval -, 100,000 lines" "$bexaro --eval - <$work/lines" \
    --command-name "bexaro --eval - --json, 100,000 lines" "$bexaro --eval - --json <$work/lines"
for count in 1000 10000000; do
    peak=$( { yes '17612 % 8272 * 15456 / 99741 / 484' | head -n "$count" |
        /usr/bin/time -f '%M' "$bexaro" --eval - >/dev/null; } 2>&1 | tail -n 1)
    echo "peak resident memory, $count lines: ${peak} KiB"
done
