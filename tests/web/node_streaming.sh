#!/usr/bin/env bash
# The web build under node streams as the native program does: `--keys -` answers each token as
# it arrives while the writer holds the pipe open, an unknown token stops a stream after the lines
# already printed, and a write that fails is said once, with status 1. (`--eval -` streaming is
# tests/app/eval_test.sh's.)
# Usage: node_streaming.sh COMMAND...   e.g. node_streaming.sh node build/web/bexaro-web.js
set -u
bexaro=("$@")
source "$(dirname "$0")/../hosts/script/cli_checks.sh"

mkfifo "$work/fifo"
"${bexaro[@]}" --keys - --trace <"$work/fifo" >"$work/out" 2>&1 &
reader=$!
exec 3>"$work/fifo"
printf '1 2 +\n' >&3
for _ in $(seq 1 200); do (($(wc -l <"$work/out") >= 4)) && break; sleep 0.05; done
check "keys streamed: answered before the end of input" 4 "$(wc -l <"$work/out" | tr -d ' ')"
printf '3 =\n' >&3
exec 3>&-
wait "$reader"
check "keys streamed: ends at the end of input" "0 6" "$? $(wc -l <"$work/out" | tr -d ' ')"
check "keys streamed: the last line" '{"base":"dec","display":"15","enabled":"0123456789","key":"="}' \
    "$(tail -n 1 "$work/out")"

printf '1 2\n+ x 3\n' | "${bexaro[@]}" --keys - --trace >"$work/out" 2>"$work/err"
check "an unknown token stops the stream after the lines printed" \
    "2 4 bexaro: unknown key token 'x' (token 4, byte 7 of standard input) (see --help)" \
    "$? $(wc -l <"$work/out" | tr -d ' ') $(cat "$work/err")"

"${bexaro[@]}" --keys "1 + 2 =" >/dev/full 2>"$work/err"
check "full disk" "1 bexaro: cannot write output: No space left on device" "$? $(cat "$work/err")"
seq 1 100000 | "${bexaro[@]}" --keys - --trace >/dev/full 2>"$work/err"
check "full disk while streaming" "1 bexaro: cannot write output: No space left on device" "$? $(cat "$work/err")"

finish
