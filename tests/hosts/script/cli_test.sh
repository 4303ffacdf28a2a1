#!/usr/bin/env bash
# The scripted host's command line, run as a user or a shell script would:
# exit statuses, what goes to stdout and stderr, and very long scripts.
set -u
bexaro=$1
source "$(dirname "$0")/cli_checks.sh"

run --keys "1 2 + 3 ="
check "sum" "0 15 " "$status $out $err"

# A run of digits that begins with 0-9 is typed digit by digit; words keep their meaning.
while IFS='|' read -r keys expected; do
    run --keys "$keys"
    check "digit run: $keys" "0|$expected|" "$status|$out|$err"
done <<'CASES'
12 + 3 =|15
hex 0ff + 1 = dec|256
programmer hex 0ff ce dec 12|12
CASES
run --keys "hex 0fg"
check "a run with a letter that is no digit is no run" "2|" "$status|$out"

run --keys "5 / 0 ="
check "divide by zero" "Divide by zero" "$out"

run --keys "1 2 share"
check "share line then display" $'{"description":"A demonstration of sharing","text":"12","title":"Calculator data"}\n12' "$out"

run --keys "1 2 x 3" --trace
check "unknown token: status" 2 "$status"
check "unknown token: nothing on stdout" "" "$out"
check "unknown token: one line naming it and its place" "bexaro: unknown key token 'x' (token 3) (see --help)" "$err"

run --keys "1" --colour
check "unknown option: status" 2 "$status"
check "unknown option: nothing on stdout" "" "$out"
[[ "$err" == bexaro:*--colour* && "$err" != *$'\n'* ]] || { echo "FAIL unknown option message: $err"; failures=$((failures + 1)); }

run --trace
check "trace without keys: status" 2 "$status"

run --keys "1" --ui window
check "keys with ui: status" 2 "$status"

run --keys
check "keys without tokens: status" 2 "$status"

run --keys "bin 1 7 1"
check "disabled key: display" "0 11" "$status $out"
check "disabled key: warning" "bexaro: key '7' ignored: it is disabled" "$err"

run --keys "bin 7" --trace
last=$(tail -n 1 "$work/out")
check "disabled key in trace" '{"base":"bin","display":"0","enabled":"01","ignored":true,"key":"7"}' "$last"
check "disabled key in trace: no warning" "" "$err"

run --help
check "help: status" 0 "$status"
[[ "$out" == *--keys* && "$out" == *--trace* && "$out" == *--ui* ]] || { echo "FAIL help lists the options"; failures=$((failures + 1)); }

run --version
[[ "$status $out" =~ ^0\ bexaro\ [0-9]+\.[0-9]+\.[0-9]+$'\n'Licence:\ MIT$ ]] || { echo "FAIL version and licence: $out"; failures=$((failures + 1)); }

printf '1 2\n+\n3 =\n' | "$bexaro" --keys - >"$work/out" 2>&1
check "keys from stdin" "15" "$(cat "$work/out")"

# A million digits typed one key at a time all stay on the display.
yes 7 | head -n 1000000 | "$bexaro" --keys - >"$work/out" 2>&1
check "a million digits: status" 0 "$?"
check "a million digits: length" 1000001 "$(wc -c <"$work/out" | tr -d ' ')"
check "a million digits: content" 0 "$(tr -d '7\n' <"$work/out" | wc -c | tr -d ' ')"

# Scripts far longer than one argument may be.
{ for _ in $(seq 1 100000); do printf '1 + 1 = '; done; } | "$bexaro" --keys - >"$work/out" 2>&1
check "long script from stdin" "2" "$(cat "$work/out")"


# The programmer page, and moving between pages.
run --page programmer --keys "w8 hex 8 1 sar 1 ="
check "programmer page from the start" "0 C0 " "$status $out $err"

run --keys "1 2 programmer 3 share basic share programmer share"
check "each share answers from the page on screen" $'{"description":"A demonstration of sharing","text":"3","title":"Calculator data"}\n{"description":"A demonstration of sharing","text":"12","title":"Calculator data"}\n{"description":"A demonstration of sharing","text":"3","title":"Calculator data"}\n3' "$out"

run --keys "1 mod 2"
check "a programmer token on the basic page: status" 2 "$status"
check "a programmer token on the basic page: message" "bexaro: key token 'mod' (token 2) is not on the basic page (see --help)" "$err"

run --page programmer --keys "w8 paste:0x100"
check "refused paste: display" "0 0" "$status $out"
check "refused paste: reason" "bexaro: key 'paste:0x100' ignored: too big for 8 bits" "$err"

run --page programmer --keys "w8 paste:0x100" --trace
check "refused paste in trace" '"ignored":true' "$(tail -n 1 "$work/out" | grep -o '"ignored":true')"

run --page octal --keys "1"
check "unknown page: status" 2 "$status"

# Hostile or broken tokens are named safely, with their place.
run --keys $'1 \e]0;pwned\a'
check "escape sequence in a token" "bexaro: unknown key token '\\x1b]0;pwned\\x07' (token 2) (see --help)" "$err"

printf '1 2 + 3 =\0' | "$bexaro" --keys - >"$work/out" 2>"$work/err"
check "NUL in a streamed token: status" 2 "$?"
check "NUL in a streamed token: message" "bexaro: unknown key token '=\\0' (token 5, byte 9 of standard input) (see --help)" "$(cat "$work/err")"

printf '1 2 x 3' | "$bexaro" --keys - --trace >"$work/out" 2>"$work/err"
check "streamed unknown token: status" 2 "$?"
check "streamed unknown token: the lines before it stay" 3 "$(wc -l <"$work/out" | tr -d ' ')"

run --keys=
check "--keys= is an empty script" "0 0 " "$status $out $err"

run --key "1 2"
check "unexpected arguments: the first is named" "2 bexaro: unexpected argument '--key' (see --help)" "$status $err"

# Reading and writing can fail; that is said once and the run ends with 1.
"$bexaro" --keys "1 + 2 =" >/dev/full 2>"$work/err"
check "full disk" "1 bexaro: cannot write output: No space left on device" "$? $(cat "$work/err")"
"$bexaro" --keys "1 + 2 =" >&- 2>"$work/err"
check "closed stdout" "1 bexaro: cannot write output: Bad file descriptor" "$? $(cat "$work/err")"
"$bexaro" --help >/dev/full 2>"$work/err"
check "help to a full disk" "1 bexaro: cannot write output: No space left on device" "$? $(cat "$work/err")"
"$bexaro" --keys - <&- >"$work/out" 2>"$work/err"
check "closed stdin" "1 bexaro: cannot read standard input: Bad file descriptor" "$? $(cat "$work/err")"
"$bexaro" --keys - </ >"$work/out" 2>"$work/err"
check "a directory as stdin" "1 bexaro: cannot read standard input: Is a directory" "$? $(cat "$work/err")"
(trap '' PIPE; yes '1 +' 2>/dev/null | head -c 3000000 2>/dev/null | "$bexaro" --keys - --trace 2>"$work/err" | head -c 1 >/dev/null 2>&1; echo "${PIPESTATUS[2]}" >"$work/status")
check "closed pipe with SIGPIPE ignored" "1 bexaro: cannot write output: Broken pipe" "$(cat "$work/status") $(cat "$work/err")"

# A streamed script runs as its tokens arrive: the first share is printed
# while the writer still holds the pipe open.
mkfifo "$work/fifo"
"$bexaro" --keys - <"$work/fifo" >"$work/out" 2>&1 &
reader=$!
exec 3>"$work/fifo"
printf '1 + 2 = share\n' >&3
for _ in $(seq 1 100); do [[ -s "$work/out" ]] && break; sleep 0.05; done
check "streamed output arrives before the end of input" '{"description":"A demonstration of sharing","text":"3","title":"Calculator data"}' "$(cat "$work/out")"
printf 'clear\n' >&3
exec 3>&-
wait "$reader"
check "streamed run ends at the end of input" 0 "$?"

# A text input takes as much as the page does: an expression of tens of
# thousands of bytes, and a number up to the float page's limit of 1,100
# characters, beyond which the page refuses it with its own reason.
long_sum="1$(printf '+1%.0s' $(seq 9999))"
run --page programmer --keys "expr:$long_sum"
check "an expression of 20,000 bytes" "0 10000 " "$status $out $err"
"$bexaro" --page programmer --keys - <<<"expr:$long_sum" >"$work/out" 2>"$work/err"
status=$?
out=$(cat "$work/out")
err=$(cat "$work/err")
check "an expression of 20,000 bytes, streamed" "0 10000 " "$status $out $err"
digits="1.$(printf '0%.0s' $(seq 1097))1"
run --page float --keys "f64 paste:$digits"
check "a number of 1,100 characters" "0 1 " "$status $out $err"
run --page float --keys "paste:${digits}0"
check "a number of 1,101 characters" "0|0|bexaro: key 'paste:1.00000" "$status|$out|${err:0:26}"
[[ $err == *"ignored: number too long" ]] || { echo "FAIL no reason for the longer number: ${err: -40}"; failures=$((failures + 1)); }

finish
