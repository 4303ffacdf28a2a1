#!/usr/bin/env bash
# End to end: where the program looks for its window module, and what it says
# when the module is missing or broken. The program is copied into a private
# tree laid out like an installation (bin/ and the module's directory), so the
# module is found, or not, relative to the program's own place. The terminal's
# module, where the build has one, is checked missing once and then installed,
# as the terminal UI is what the program falls back to.
# Usage: window_module_e2e.sh path/to/bexaro path/to/bexaro-window.so MODULE_DIR_FROM_BIN [path/to/bexaro-terminal.so]
set -uo pipefail
export LC_ALL=C.UTF-8

bexaro=$(realpath "${1:?usage: window_module_e2e.sh bexaro module module-dir-from-bin}")
module=$(realpath "${2:?}")
from_bin=${3:?}
terminal_module=${4:+$(realpath "$4")}
failures=0
# The terminal the program falls back to, where tmux is installed.
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"

check() {  # check NAME EXPECTED ACTUAL
    if [[ "$2" != "$3" ]]; then
        printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}

# A fresh tree with the program in bin/ and nothing else.
root=$work/root
mkdir -p "$root/bin"
cp "$bexaro" "$root/bin/bexaro"
program=$root/bin/bexaro
beside=$root/bin/bexaro-window.so
installed=$(realpath -m "$root/bin/$from_bin/bexaro-window.so")

run() {  # run ARGS... with a display that cannot be reached; sets out, err, status
    DISPLAY=:none "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

if [[ -n $terminal_module ]]; then
    terminal_installed=$(realpath -m "$root/bin/$from_bin/bexaro-terminal.so")
    run --ui terminal
    check "missing terminal module" \
        "1||bexaro: cannot start the terminal UI: the terminal module is missing: looked for $root/bin/bexaro-terminal.so and $terminal_installed" \
        "$status|$out|$err"
    mkdir -p "$(dirname "$terminal_installed")"
    cp "$terminal_module" "$terminal_installed"
fi

missing="the window module is missing: looked for $beside and $installed"
run --ui window
check "missing module, --ui window" "1||bexaro: cannot open a window: $missing" "$status|$out|$err"
run
check "missing module, no terminal either" "1||bexaro: no window ($missing) and no terminal to run in" "$status|$out|$err"

# A file that is not a library at the installed place: dlopen's reason, once.
mkdir -p "$(dirname "$installed")"
echo "not a library" >"$installed"
run --ui window
check "broken module" "1||bexaro: cannot open a window: cannot load $installed: file too short" "$status|$out|$err"

# The real module at the installed place loads: what stops the window now is
# the display, which only the module itself checks.
cp "$module" "$installed"
run --ui window
check "installed module" "1||bexaro: cannot open a window: cannot open the X display ':none'" "$status|$out|$err"

# A module beside the program (a build tree) comes first.
echo "not a library" >"$installed"
cp "$module" "$beside"
run --ui window
check "module beside the program" "1||bexaro: cannot open a window: cannot open the X display ':none'" "$status|$out|$err"

# Without the module, the default start falls back to the terminal UI, with a
# note on stderr that names the files looked for.
rm -f "$beside" "$installed"
if command -v tmux >/dev/null; then
    tm new-session -d -s fallback -x 80 -y 30 \
        "sh -c 'DISPLAY=:none \"$program\" 2>\"$work/err\"; echo EXITED-\$?; exec sleep 600'"
    shown=""
    for _ in $(seq 200); do
        if tm capture-pane -p -t fallback | grep -qF "dec"; then shown=yes; break; fi
        sleep 0.05
    done
    check "fallback: the terminal UI is shown" yes "$shown"
    tm send-keys -t fallback q
    exited=""
    for _ in $(seq 200); do
        if tm capture-pane -p -t fallback | grep -qF "EXITED-0"; then exited=yes; break; fi
        sleep 0.05
    done
    check "fallback: q quits with status 0" yes "$exited"
    check "fallback: one note on stderr" "bexaro: no window: $missing; using the terminal UI" "$(cat "$work/err")"
else
    echo "tmux is not installed: the fallback to the terminal UI is not checked"
fi

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
