# Sourced by the tests that run the program in a real terminal: a tmux server
# of the run's own (its socket named after the script and its process, no
# configuration read), a directory of the run's own for the program's state and
# settings, both gone when the script ends, and the ways to read the screen of
# the pane named by $pane, which the script sets.
# A script with more to put away sets a trap of its own that calls end_run.

# needs TOOL...: ends the test as skipped (77) when one of the tools is missing.
needs() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

socket="bexaro-$(basename "$0" .sh)-$$"
socket_path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
tm() { tmux -L "$socket" -f /dev/null "$@"; }

# The program keeps its state and settings here, not in the home of whoever runs the tests.
work=$(mktemp -d)
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"

# tmux leaves its socket file behind when the server is killed.
stop_tmux() {
    tm kill-server 2>/dev/null || true
    rm -f "$socket_path"
}
end_run() {
    stop_tmux
    rm -rf "$work"
}
trap end_run EXIT

# screen [TARGET]: what the pane (or another) shows, a line a row.
screen() { tm capture-pane -p -t "${1:-$pane}"; }
fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    screen || true
    exit 1
}
# wait_for TEXT [COMMAND...]: polls the screen, or what the command prints, for
# a fixed text, for up to 10 s. For another pane: pane=TARGET wait_for TEXT.
wait_for() {
    local text=$1
    shift
    (($# > 0)) || set -- screen
    for _ in $(seq 200); do
        if "$@" | grep -qF -- "$text"; then return 0; fi
        sleep 0.05
    done
    if [[ $1 == screen ]]; then fail "waited in vain for '$text'"; fi
    fail "waited in vain for '$text' in the $*"
}
# Waits until the display, the first row with a box side on it, shows exactly
# this number (or nothing) at its right edge.
expect_display() {
    local want=$1
    for _ in $(seq 200); do
        if [[ "$(screen | grep -m1 '│')" =~ [│[:space:]]${want}│[^│]*$ ]]; then return 0; fi
        sleep 0.05
    done
    fail "the display should show '$want'"
}
# Resizes the window and waits until the pane's terminal has that size: tmux
# hands the size on a moment later, and a program started or a screen read
# meanwhile would have the one before.
resize() {
    tm resize-window -t "$pane" -x "$1" -y "$2"
    for _ in $(seq 200); do
        [[ "$(stty -F "$(tm display-message -p -t "$pane" "#{pane_tty}")" size)" == "$2 $1" ]] && return 0
        sleep 0.05
    done
    fail "the pane's terminal did not take the size $1x$2"
}
