#!/usr/bin/env bash
# Whole-process timings and memory of `bexaro --eval -`: 100,000 lines of five
# numbers and four of * / % through bexaro and through bc (the floor we aim to
# be ten times faster than), and peak memory for 1,000 and for 10,000,000 lines,
# which must be the same. A second bexaro, such as a build of the commit before a
# change, runs in the same interleaved hyperfine run, so that the two compare on
# one machine at one load. Where valgrind is installed, the instructions each
# bexaro executes are counted too: unlike times, they do not move with the load
# of a shared machine.
# Usage: bench/eval_vs_bc.sh [path/to/bexaro [path/to/baseline/bexaro]]
# At the flags distributions build with (-O2 -g), where less is inlined:
#   cmake --preset distribution && cmake --build build/distribution --target bexaro
#   bench/eval_vs_bc.sh build/distribution/app/bexaro build/release/app/bexaro
set -eu
bexaro=${1:-build/release/app/bexaro}
baseline=${2:-}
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
commands=(
    --command-name "bc, 100,000 lines" "bc <$work/lines"
    --command-name "bexaro --eval -, 100,000 lines" "$bexaro --eval - <$work/lines"
    --command-name "bexaro --eval - --json, 100,000 lines" "$bexaro --eval - --json <$work/lines"
)
if [[ -n "$baseline" ]]; then
    commands+=(
        --command-name "baseline --eval -, 100,000 lines" "$baseline --eval - <$work/lines"
        --command-name "baseline --eval - --json, 100,000 lines" "$baseline --eval - --json <$work/lines"
    )
fi
hyperfine --warmup 2 --runs 10 "${commands[@]}"
if command -v valgrind >/dev/null; then
    for program in "$bexaro" ${baseline:+"$baseline"}; do
        for json in "" --json; do
            count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" --eval - $json \
                <"$work/lines" 2>&1 >/dev/null | sed -n 's/.*refs: *//p' | tr -d ,)
            echo "instructions, $program --eval - $json: $count ($((count / 100000)) a line, start included)"
        done
    done
fi
for count in 1000 10000000; do
    peak=$( { yes '17612 % 8272 * 15456 / 99741 / 484' | head -n "$count" |
        /usr/bin/time -f '%M' "$bexaro" --eval - >/dev/null; } 2>&1 | tail -n 1)
    echo "peak resident memory, $count lines: ${peak} KiB"
done
