#!/usr/bin/env bash
# End to end on Wayland: the real bexaro binary opens its window on a private,
# headless weston (own XDG_RUNTIME_DIR, own socket), with Qt's Wayland platform.
#
# What is checked, and how: weston logs every protocol message that it
# receives ("proto" log scope). From that log, the window is the xdg_toplevel
# whose client set the title "Bexaro" and the app id of the desktop entry;
# it is mapped once that client acknowledged the toplevel's configure and
# committed a buffer on its surface, which is what mapping means in xdg-shell.
# Then weston is killed, as when a session ends: the program must end at once,
# by Qt's own hand and without a crash or a sanitizer report.
#
# Not checked: typing into the window. Weston's headless backend has no input
# devices, and Wayland gives no client the means to send input to another
# (weston's test plugin, which could, is not in Debian's package). The keys are
# driven on X11 instead (window_e2e.sh); the page and keys are the same code.
#
# Usage: wayland_e2e.sh path/to/bexaro APP-ID   (exit 77: weston or Qt's
# Wayland platform plugin is not installed)
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

app=$(realpath "${1:?usage: wayland_e2e.sh path/to/bexaro APP-ID}")
app_id=${2:?}
if ! command -v weston >/dev/null; then
    echo "wayland_e2e: weston is not installed; skipping"
    exit 77
fi

work=$(mktemp -d)
# The program keeps its state and settings here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
weston_pid=""
app_pid=""
cleanup() {
    stop_processes "$app_pid" "$weston_pid"
    if [[ -z ${KEEP_E2E:-} ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
    echo "wayland_e2e: FAIL: $*"
    echo "--- application stderr ---"
    cat "$work/app.err" 2>/dev/null || true
    echo "--- weston's log (last lines) ---"
    tail -n 20 "$work/weston.log" 2>/dev/null || true
    exit 1
}

# A session of our own: no DISPLAY (so X11 cannot stand in), a private runtime
# directory and socket name, and weston's own configuration left out.
unset DISPLAY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY="bexaro-e2e-$$"
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --no-config --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --log="$work/weston.log" --logger-scopes=log,proto \
    >"$work/weston.out" 2>&1 &
weston_pid=$!
wait_for 300 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start: $(cat "$work/weston.out")"

QT_QPA_PLATFORM=wayland "$app" --ui window >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

# The client that set the window's title, and its toplevel.
client=""
find_toplevel() {
    local line
    line=$(grep -m1 -F 'set_title("Bexaro")' "$work/weston.log") || return 1
    client=$(sed -n 's/.*\(client [0-9a-fx]*\) .*/\1/p' <<<"$line")
    toplevel=$(sed -n 's/.* rq \(xdg_toplevel@[0-9]*\)\.set_title.*/\1/p' <<<"$line")
    [[ -n $client && -n $toplevel ]]
}
if ! wait_for 450 find_toplevel; then
    grep -q "Wayland platform plugin is not installed" "$work/app.err" && {
        echo "wayland_e2e: Qt's Wayland platform plugin (qt6-wayland) is not installed; skipping"
        exit 77
    }
    fail "no window titled Bexaro reached the compositor"
fi
echo "ok: $client: $toplevel.set_title(\"Bexaro\")"
client_log() { grep -F "$client " "$work/weston.log"; }
# weston writes its log as messages arrive: poll, rather than read it once.
has_app_id() { client_log | grep -qF "rq $toplevel.set_app_id(\"$app_id\")"; }
wait_for 200 has_app_id || fail "the window's app id is not \"$app_id\""
echo "ok: $toplevel.set_app_id(\"$app_id\")"

# The toplevel's xdg_surface and wl_surface, then the map: configure acknowledged, a buffer committed.
xdg_surface=$(client_log | sed -n "s/.* rq \(xdg_surface@[0-9]*\)\.get_toplevel(new id $toplevel).*/\1/p" | head -n1)
surface=$(client_log | sed -n "s/.*get_xdg_surface(new id $xdg_surface, \(wl_surface@[0-9]*\)).*/\1/p" | head -n1)
[[ -n $xdg_surface && -n $surface ]] || fail "cannot tell the toplevel's surfaces apart in the log"
mapped() {
    client_log | sed -n "/rq $xdg_surface\.ack_configure/,\$p" | sed -n "/rq $surface\.attach(wl_buffer@/,\$p" |
        grep -qF "rq $surface.commit()"
}
wait_for 300 mapped || fail "the window was not mapped ($surface never committed a buffer after the configure)"
echo "ok: $surface mapped"
kill -0 "$app_pid" 2>/dev/null || fail "the application exited early"
[[ ! -s $work/app.err ]] || fail "the application wrote to stderr while its window was up"

# The compositor goes away. Qt's Wayland platform ends the process itself
# (_exit(1) in Qt 6.4, after one line on stderr): no destructor runs after
# that, so the program cannot turn it into status 0. Status 1 is also what
# bexaro(1) gives for a failure at run time, which losing the display is.
kill "$weston_pid"
wait "$weston_pid" 2>/dev/null
weston_pid=""
wait_for 300 eval '! kill -0 "$app_pid" 2>/dev/null' || fail "the application outlived its compositor"
wait "$app_pid"
status=$?
app_pid=""
((status < 128)) || fail "the application died of signal $((status - 128))"
[[ $status == 1 ]] || fail "exit status $status, not Qt's 1 for a lost compositor"
# Qt may say it from more than one of its threads: the same line, once or more.
expected="The Wayland connection broke. Did the Wayland compositor die?"
[[ -s $work/app.err ]] && ! grep -vxF "$expected" "$work/app.err" >/dev/null ||
    fail "stderr holds more than Qt's line"
echo "ok: the compositor ended, and so did the application (status 1, no crash)"
echo "wayland end to end: all steps passed"
