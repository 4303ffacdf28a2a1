#!/usr/bin/env bash
# The scripted host's command line, run as a user or a shell script would:
# exit statuses, what goes to stdout and stderr, and very long scripts.
set -u
bexaro=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {  # check NAME EXPECTED ACTUAL
    if [[ "$2" != "$3" ]]; then
        printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

run() {  # run ARGS... ; sets out, err, status
    "$bexaro" "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

run --keys "1 2 + 3 ="
check "sum" "0 15 " "$status $out $err"

run --keys "5 / 0 ="
check "divide by zero" "Divide by zero" "$out"

run --keys "1 2 share"
check "share line then display" $'{"description":"A demonstration of sharing","text":"12","title":"Calculator data"}\n12' "$out"

run --keys "1 2 x 3" --trace
check "unknown token: status" 2 "$status"
check "unknown token: nothing on stdout" "" "$out"
check "unknown token: one line naming it" "bexaro: unknown key token 'x' (see --help)" "$err"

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

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
