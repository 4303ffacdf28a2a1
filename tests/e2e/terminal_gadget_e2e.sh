#!/usr/bin/env bash
# End to end: a page that only the tests have, in the real terminal host, in a
# private tmux server. Its one key ("ping") is declared in its markup alone,
# with F10 and ! as its keyboard keys: the terminal must press it by both and
# tell of it in the help row, though it has no line of its own about it.
# Usage: terminal_gadget_e2e.sh path/to/bexaro_gadget
set -euo pipefail
export LC_ALL=C.UTF-8  # so that bash counts the box characters as one column each
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

gadget=$(realpath "${1:?usage: terminal_gadget_e2e.sh path/to/bexaro_gadget}")
if ! command -v tmux >/dev/null; then
    echo "SKIP: tmux is not installed"
    exit 77
fi

socket="bexaro-gadget-e2e-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
socket_path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
# tmux leaves its socket file behind when the server is killed.
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -f "$socket_path"
}
trap cleanup EXIT

pane=gadget
screen() { tm capture-pane -p -t "$pane"; }
fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    screen || true
    exit 1
}
shows() { screen | grep -qF -- "$1"; }
expect_screen() { wait_for 100 shows "$1" || fail "waited in vain for '$1'"; }
# The display is the first boxed row; its number sits at the right edge.
display_shows() { [[ "$(screen | grep -m1 '│')" =~ [│[:space:]]$1│ ]]; }
expect_display() { wait_for 100 display_shows "$1" || fail "the display should show '$1'"; }

tm new-session -d -s "$pane" -x 80 -y 24 "sh -c '\"$gadget\" --ui terminal; echo EXITED-\$?; exec sleep 600'"
expect_screen "q:quit"
expect_display 0

echo "F10 presses ping"
tm send-keys -t "$pane" F10
expect_display 1

echo "! presses ping"
tm send-keys -t "$pane" '!'
expect_display 2

echo "the help row tells of F10 and ! with Ping, beside the host's own commands"
help=$(screen | tail -n1)
[[ "$help" == "F10/!:Ping y:share Y:copy as g:group q:quit" ]] || fail "the help row is '$help'"

echo "q quits"
tm send-keys -t "$pane" q
expect_screen "EXITED-0"

echo "PASS"
