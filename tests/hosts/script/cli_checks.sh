# Shared by the command-line tests: source it after setting bexaro=PATH (or an array: a command).
# run ARGS... runs the program with no input and sets out, err and status;
# check NAME EXPECTED ACTUAL counts a mismatch; finish reports and exits.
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
    "${bexaro[@]}" "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}
