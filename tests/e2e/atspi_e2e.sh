#!/usr/bin/env bash
# End to end through assistive technology: the real bexaro binary in its window
# on a private Xvfb, in a private D-Bus session whose accessibility bus (AT-SPI)
# the program joins, read and driven by atspi_check.py as a screen reader
# would: key names, the display's text, its text-changed events, checked states.
# Usage: atspi_e2e.sh path/to/bexaro [CHECK.py]   (exit 77: a needed tool is missing)
# CHECK.py, atspi_check.py unless named, is the helper that reads the window.
set -euo pipefail

app=${1:?usage: atspi_e2e.sh path/to/bexaro [CHECK.py]}
here=$(dirname "${BASH_SOURCE[0]}")
check=${2:-$here/atspi_check.py}
# Debian's own Python, which has pyatspi; a pyenv or virtualenv python first on PATH would not.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

for tool in Xvfb dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "atspi_e2e: $tool is not installed; skipping" >&2
        exit 77
    fi
done
if [[ ! -x $launcher ]]; then
    echo "atspi_e2e: the AT-SPI bus ($launcher, package at-spi2-core) is not installed; skipping" >&2
    exit 77
fi
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "atspi_e2e: $python cannot import pyatspi (package python3-pyatspi); skipping" >&2
    exit 77
fi

source "$here/private_xvfb.sh"
work=$(mktemp -d)
# The program keeps its state and settings here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
xvfb_pid=""
session_pid=""
cleanup() {
    # The helper and the program it started, should the test be stopped midway.
    local helper_pids=()
    if [[ -s $work/pids ]]; then mapfile -t helper_pids <"$work/pids"; fi
    stop_processes "${helper_pids[@]}" "$session_pid" "$xvfb_pid"
    if [[ -z ${KEEP_E2E:-} ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT

start_private_xvfb "$work" || {
    echo "atspi_e2e: FAIL: Xvfb did not start: $(cat "$work/xvfb.err")" >&2
    exit 1
}
# The session bus starts the accessibility bus on demand with the environment
# it was given here: its socket goes under this test's own XDG_RUNTIME_DIR
# (start_private_xvfb set it), so that tests running at once never share one.
# The helper starts the program and ends it; leaving the session ends both buses.
# A desktop's own accessibility bus, named in the environment, must not be used instead.
unset AT_SPI_BUS_ADDRESS
export ATSPI_APP_ERR=$work/app.err ATSPI_PIDS=$work/pids
status=0
dbus-run-session -- "$python" "$check" "$app" 2>"$work/session.err" &
session_pid=$!
wait "$session_pid" || status=$?
session_pid=""
rm -f "$work/pids"

if ((status != 0)); then
    echo "--- D-Bus session (helper's errors included) ---" >&2
    cat "$work/session.err" >&2
    echo "--- application stderr ---" >&2
    cat "$work/app.err" >&2 || true
    exit 1
fi
if grep -q '^bexaro:' "$work/app.err"; then
    echo "atspi_e2e: FAIL: the application reported an error:" >&2
    cat "$work/app.err" >&2
    exit 1
fi
echo "AT-SPI end to end: all steps passed"
