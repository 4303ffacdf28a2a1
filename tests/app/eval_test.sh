#!/usr/bin/env bash
# bexaro --eval, run as a user or a shell script would: results in each base and
# word, errors on stderr with their line and column, JSON objects, expressions
# streamed from standard input line by line, the length limit, exit statuses.
# Usage: eval_test.sh PROGRAM, or a command that runs it (node build/web/bexaro-web.js).
set -u
bexaro=("$@")
source "$(dirname "$0")/../hosts/script/cli_checks.sh"

# --- One expression ---
while IFS='#' read -r expression options expected; do
    read -ra words <<<"$options"
    run --eval "$expression" "${words[@]}"
    check "$expression $options" "0|$expected|" "$status|$out|$err"
done <<'CASES'
(0x1F << 3) | 7##255
1 + 2 * 3##7
0 - 1##-1
0 - 1#--unsigned#4294967295
2147483647 + 1##-2147483648
ff + 1#--base hex#100
ff#--base HEX#FF
0x1F#--base Oct --word 08#37
-1#--base hex#FFFFFFFF
-1#--base oct#37777777777
0x5#--base bin#101
17#--base oct#17
-128#--word 8#-128
255#--word 8#-1
255#--word 8 --unsigned#255
FFF + 1#--word 12 --base hex#0
7 + 1#--word 4#-8
1 + 1#--word 1 --unsigned#0
1#--word 1#-1
-1#--word 64 --unsigned#18446744073709551615
0x8000000000000000#--word 64#-9223372036854775808
popcount(ans)##0
bswap(0x1234)#--word 16 --base hex#3412
CASES

# --- Errors: on stderr with line and column, nothing on stdout, status 1 ---
while IFS='#' read -r expression options expected; do
    read -ra words <<<"$options"
    run --eval "$expression" "${words[@]}"
    check "error: $expression $options" "1||bexaro: line 1, column $expected" "$status|$out|$err"
done <<'CASES'
1 +##4: expected a number or '('
(1 + 2##7: expected ')'
7 / (3 - 3)##3: Divide by zero
4294967296##1: too big for 32 bits
2#--word 1#1: too big for 1 bit
foo + 1##1: unknown name 'foo'
ff##1: unknown name 'ff'
0b102#--base hex#1: not a binary number: '0b102'
bswap(1)#--word 12#1: bswap needs whole bytes
popcount 5##10: expected '('
CASES
run --eval ""
check "empty expression" "1||bexaro: line 1, column 1: empty expression" "$status|$out|$err"
run --eval=
check "--eval= is an empty expression" "1||bexaro: line 1, column 1: empty expression" "$status|$out|$err"
run --eval $'1 +\x01'
check "control characters are spelt out" "bexaro: line 1, column 4: unexpected character '\\x01'" "$err"

# --- JSON ---
run --eval "1+1" --json
check "json result" '0|{"expression":"1+1","hex":"2","dec":"2","oct":"2","bin":"10","carry":false,"overflow":false,"word":32,"signed":true}|' "$status|$out|$err"
run --eval "1+" --json
check "json error: on stdout, status 1" '1|{"expression":"1+","error":"expected a number or '"'('"'","column":3}|' "$status|$out|$err"
run --eval "0 - 1" --json --word 8 --unsigned --base bin
check "json flags, word and signedness" '{"expression":"0 - 1","hex":"FF","dec":"255","oct":"377","bin":"11111111","carry":true,"overflow":true,"word":8,"signed":false}' "$out"
run --eval $' 2147483647 +\t1 ' --json
check "json keeps the expression as given" '{"expression":" 2147483647 +\t1 ","hex":"80000000","dec":"-2147483648","oct":"20000000000","bin":"10000000000000000000000000000000","carry":false,"overflow":true,"word":32,"signed":true}' "$out"
run --eval $'"\\\x01\xff' --json
check "json escapes quotes, backslashes, controls and bad bytes" $'{"expression":"\\"\\\\\\u0001\xef\xbf\xbd","error":"unexpected character \'\\"\'","column":1}' "$out"

# --- Float expressions: the value text, as the float page shows it ---
while IFS='#' read -r expression options expected; do
    read -ra words <<<"$options"
    run --eval "$expression" "${words[@]}"
    check "float: $expression $options" "0|$expected|" "$status|$out|$err"
done <<'CASES'
0.1 + 0.2#--float f64#0.30000000000000004
0.1#--float f32#0.1
1/0#--float f32#inf
0/0#--float f32#-nan
-0#--float f32#-0
1 - 1#--float f32 --rounding rdn#-0
1/3#--float f32 --rounding rup#0.33333334
1/3#--float f32 --rounding rdn#0.3333333
fma(0.1, 10, -1)#--float f64#5.551115123125783e-17
0.1 * 10 - 1#--float f64#0
f16(0.1)#--float f32#0.099975586
65504 + 8#--float f16#65500
65504 + 16#--float f16#inf
448 + 32#--float e4m3#nan
448 + 32#--float e4m3 --rounding rtz#450
3.14159#--float bf16#3.14
1#--float e5m10#1
nextup(0)#--float f32#1e-45
5 × 3 − 4 ÷ 2#--float f32#13
CASES
run --eval "1 +" --float f32
check "float error: on stderr, as for words" "1||bexaro: line 1, column 4: expected a number or '('" "$status|$out|$err"
run --eval "fma(1, 2)" --float f64
check "float error: expected ','" "1||bexaro: line 1, column 9: expected ','" "$status|$out|$err"
run --eval "1x" --float f32 --json
check "float error in json" $'1|{"expression":"1x","error":"not a number: \'1x\'","column":1}|' "$status|$out|$err"
run --eval "0.1+0.2" --float f64 --json
check "float json" '0|{"expression":"0.1+0.2","value":"0.30000000000000004","exact":"0.3000000000000000444089209850062616169452667236328125","hexfloat":"0x1.3333333333334p-2","bits":"3FD3333333333334","format":"f64","rounding":"rne","class":"normal","sign":0,"exponent":1021,"fraction":"3333333333334","invalid":false,"divbyzero":false,"overflow":false,"underflow":false,"inexact":true}|' "$status|$out|$err"
run --eval "snan + 1" --float e5m10 --rounding rtz --json
check "float json: the canonical format, the mode and the flags" '{"expression":"snan + 1","value":"nan","exact":"nan","hexfloat":"nan","bits":"7E01","format":"f16","rounding":"rtz","class":"nan","sign":0,"exponent":31,"fraction":"201","invalid":true,"divbyzero":false,"overflow":false,"underflow":false,"inexact":false}' "$out"
printf '0.1\nans * 3\n\n1 +\nans + ans\r\nf16(ans)\n' | "${bexaro[@]}" --eval - --float f32 >"$work/out" 2>"$work/err"
check "float lines: status 1 when one failed" 1 "$?"
check "float lines: ans is the last result evaluated" $'0.1\n0.3\n0.6\n0.60009766' "$(cat "$work/out")"
check "float lines: errors name the line" "bexaro: line 4, column 4: expected a number or '('" "$(cat "$work/err")"
printf '1e308 * 10\nans - ans\n' | "${bexaro[@]}" --eval - --float f64 --json >"$work/out" 2>"$work/err"
check "float lines in json" $'{"expression":"1e308 * 10","value":"inf","exact":"inf","hexfloat":"inf","bits":"7FF0000000000000","format":"f64","rounding":"rne","class":"infinity","sign":0,"exponent":2047,"fraction":"0000000000000","invalid":false,"divbyzero":false,"overflow":true,"underflow":false,"inexact":true}\n{"expression":"ans - ans","value":"-nan","exact":"-nan","hexfloat":"-nan","bits":"FFF8000000000000","format":"f64","rounding":"rne","class":"nan","sign":1,"exponent":2047,"fraction":"8000000000000","invalid":true,"divbyzero":false,"overflow":false,"underflow":false,"inexact":false}|' "$(cat "$work/out")|$(cat "$work/err")"

# --- Float usage errors: status 2, nothing on stdout, one line that says what is wrong ---
while IFS='|' read -r arguments expected; do
    read -ra words <<<"$arguments"
    run "${words[@]}"
    check "float usage: $arguments" "2||bexaro: $expected" "$status|$out|$err"
done <<'CASES'
--eval 1 --float f32 --word 8|--word and --float cannot be used together
--eval 1 --float f32 --unsigned|--unsigned and --float cannot be used together
--eval 1 --base hex --float f32|--base and --float cannot be used together
--float f32 --keys 1|--keys and --float cannot be used together
--eval 1 --rounding rne|--rounding works only with --float
--eval 1 --float F32|--float takes f16, bf16, f32, f64, e5m2, e4m3 or eNmM (2 <= N <= 11, 1 <= M <= 52), not 'F32'
--eval 1 --float e05m2|--float takes f16, bf16, f32, f64, e5m2, e4m3 or eNmM (2 <= N <= 11, 1 <= M <= 52), not 'e05m2'
--eval 1 --float e12m2|--float takes f16, bf16, f32, f64, e5m2, e4m3 or eNmM (2 <= N <= 11, 1 <= M <= 52), not 'e12m2'
--eval 1 --float e4m0|--float takes f16, bf16, f32, f64, e5m2, e4m3 or eNmM (2 <= N <= 11, 1 <= M <= 52), not 'e4m0'
--eval 1 --float f32 --rounding up|--rounding takes rne, rna, rtz, rup or rdn, not 'up'
--eval 1 --float f32 --rounding RNE|--rounding takes rne, rna, rtz, rup or rdn, not 'RNE'
--eval 1 --float|--float needs FMT
CASES
run --eval 1 --float ''
check "float usage: an empty token" "2||bexaro: --float takes f16, bf16, f32, f64, e5m2, e4m3 or eNmM (2 <= N <= 11, 1 <= M <= 52), not ''" "$status|$out|$err"

run --help
[[ $out == *"--eval EXPR"* && $out == *"--word N"* && $out == *"--unsigned"* && $out == *"--base BASE"* && $out == *"--json"* &&
   $out == *"--float FMT"* && $out == *"--rounding MODE"* ]] ||
    { echo "FAIL help lists the options of --eval"; failures=$((failures + 1)); }

# --- Usage errors: status 2, nothing on stdout ---
while IFS='|' read -r arguments; do
    read -ra words <<<"$arguments"
    run "${words[@]}"
    check "usage: $arguments" "2|" "$status|$out"
    [[ $err == bexaro:* && $err != *$'\n'* ]] || { echo "FAIL usage message for $arguments: $err"; failures=$((failures + 1)); }
done <<'CASES'
--eval 1 --word 0
--eval 1 --word 65
--eval 1 --word x
--eval 1 --base ten
--word 8
--unsigned
--json
--base hex
--eval 1 --keys 1
--eval 1 --trace
--eval 1 --ui terminal
--eval 1 --page programmer
--eval
CASES

# --- One expression per line from standard input ---
printf '1+1\n\n  \t\n2*ans\r\n1 2\nfoo\nans + 1\n0xFF' | "${bexaro[@]}" --eval - --word 8 --base hex >"$work/out" 2>"$work/err"
check "lines: status 1 when one failed" 1 "$?"
check "lines: results; blank lines print nothing; ans is the last result; no LF at the end" $'2\n4\n5\nFF' "$(cat "$work/out")"
check "lines: errors name the line, blank lines counted" $'bexaro: line 5, column 3: expected an operator\nbexaro: line 6, column 1: unknown name \'foo\'' "$(cat "$work/err")"

printf '1\n2\n' | "${bexaro[@]}" --eval - >"$work/out" 2>"$work/err"
check "lines: status 0 when all evaluated" "0 1 2|" "$? $(cat "$work/out" | xargs)|$(cat "$work/err")"
"${bexaro[@]}" --eval - </dev/null >"$work/out" 2>"$work/err"
check "no lines" "0||" "$?|$(cat "$work/out")|$(cat "$work/err")"

printf '1+\n 3 \n' | "${bexaro[@]}" --eval - --json >"$work/out" 2>"$work/err"
check "lines in json" $'{"expression":"1+","error":"expected a number or \'(\'","column":3}\n{"expression":" 3 ","hex":"3","dec":"3","oct":"3","bin":"11","carry":false,"overflow":false,"word":32,"signed":true}|' "$(cat "$work/out")|$(cat "$work/err")"

# The longest line allowed evaluates; one byte more is too long, at column 1,
# in JSON with the whole line; the next line is read as usual.
chain=$(printf '1'; for _ in $(seq 1 32767); do printf '+1'; done; printf ' ')
check "the chain is the limit" 65536 "${#chain}"
printf '%s\n%s\r\n%s1\n3\n' "$chain" "$chain" "$chain" | "${bexaro[@]}" --eval - >"$work/out" 2>"$work/err"
check "limit: status" 1 "$?"
check "limit: results" $'32768\n32768\n3' "$(cat "$work/out")"
check "limit: too long" "bexaro: line 3, column 1: expression too long" "$(cat "$work/err")"
long=$(head -c 300000 /dev/zero | tr '\0' '7')
printf '%s\r\n4\n' "$long" | "${bexaro[@]}" --eval - --json >"$work/out" 2>"$work/err"
check "too long in json: the expression whole" "{\"expression\":\"$long\",\"error\":\"expression too long\",\"column\":1}" "$(head -n 1 "$work/out")"
check "too long in json: the next line" '{"expression":"4","hex":"4","dec":"4","oct":"4","bin":"100","carry":false,"overflow":false,"word":32,"signed":true}' "$(tail -n 1 "$work/out")"

# Many lines, each answered.
seq 1 100000 | sed 's/$/ * 2/' | "${bexaro[@]}" --eval - >"$work/out" 2>&1
check "100,000 lines: status" 0 "$?"
check "100,000 lines: answers" "100000 200000" "$(wc -l <"$work/out" | tr -d ' ') $(tail -n 1 "$work/out")"

# Each line is answered as soon as it is read, while the writer holds the pipe open.
mkfifo "$work/fifo"
"${bexaro[@]}" --eval - <"$work/fifo" >"$work/out" 2>&1 &
reader=$!
exec 3>"$work/fifo"
printf '6 * 7\n' >&3
for _ in $(seq 1 100); do [[ -s "$work/out" ]] && break; sleep 0.05; done
check "streamed: answered before the end of input" "42" "$(cat "$work/out")"
printf 'ans + 1\n' >&3
exec 3>&-
wait "$reader"
check "streamed: ends at the end of input" "0 42 43" "$? $(cat "$work/out" | xargs)"

# Reading and writing can fail; that is said once and the run ends with 1.
"${bexaro[@]}" --eval "1 + 2" >/dev/full 2>"$work/err"
check "full disk" "1 bexaro: cannot write output: No space left on device" "$? $(cat "$work/err")"
seq 1 100000 | "${bexaro[@]}" --eval - >/dev/full 2>"$work/err"
check "full disk while streaming" "1 bexaro: cannot write output: No space left on device" "$? $(cat "$work/err")"
# node reopens a closed standard input on /dev/null before any program of its runs: there the
# web build reads an empty input (tests/web sets BEXARO_TEST_STDIN_REOPENED).
if [[ -z ${BEXARO_TEST_STDIN_REOPENED:-} ]]; then
    "${bexaro[@]}" --eval - <&- >"$work/out" 2>"$work/err"
    check "closed stdin" "1 bexaro: cannot read standard input: Bad file descriptor" "$? $(cat "$work/err")"
fi

finish
