#!/usr/bin/env bash
# End to end: the real bexaro binary with --ui terminal in a real terminal, a
# private tmux server of fixed size, driven with keys and mouse as a person
# would, and read back from the screen and from tmux's clipboard buffer.
# Usage: terminal_e2e.sh path/to/bexaro
set -euo pipefail
export LC_ALL=C.UTF-8  # so that bash counts the box characters as one column each

bexaro=$(realpath "${1:?usage: terminal_e2e.sh path/to/bexaro}")
if ! command -v tmux >/dev/null; then
    echo "SKIP: tmux is not installed"
    exit 77
fi

socket="bexaro-e2e-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
socket_path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
# tmux leaves its socket file behind when the server is killed.
trap 'tm kill-server 2>/dev/null || true; rm -f "$socket_path"' EXIT

pane=e2e
screen() { tm capture-pane -p -t "$pane"; }
fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    screen || true
    exit 1
}
# Polls the screen (or another command's output) for a fixed text, for up to 10 s.
wait_for() {
    local text=$1 what=${2:-screen}
    for _ in $(seq 200); do
        if "$what" | grep -qF -- "$text"; then return 0; fi
        sleep 0.05
    done
    fail "waited in vain for '$text' in the $what"
}
wait_gone() {
    local text=$1
    for _ in $(seq 200); do
        if ! screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.05
    done
    fail "'$text' stayed on the screen"
}
# The display's row: the first row with a box side on it.
display_row() { screen | grep -m1 '│'; }
# Waits until the display shows exactly this number (or nothing) at its right edge.
expect_display() {
    local want=$1
    for _ in $(seq 200); do
        if [[ "$(display_row)" =~ [│[:space:]]${want}│[^│]*$ ]]; then return 0; fi
        sleep 0.05
    done
    fail "the display should show '$want'"
}
clipboard() { tm show-buffer 2>/dev/null || true; }

# The program runs under sh, which tells how it ended once the terminal is back.
run_command="sh -c '\"$bexaro\" --ui terminal; echo EXITED-\$?; exec sleep 600'"
tm new-session -d -s "$pane" -x 80 -y 30 "$run_command"
tm set-option -s set-clipboard on
wait_for "0-9 A-F"
wait_for "dec"
expect_display 0
# Every key of the markup is drawn as a box around its caption.
captured=$(screen)
for caption in 1 2 3 + dec 4 5 6 − hex 7 8 9 × bin CE 0 = ÷ A B C D E F; do
    [[ "$captured" =~ │\ +"$caption"\ +│ ]] || fail "no key '$caption'"
done

echo "keys: 1 2 + 3 Enter"
tm send-keys -t "$pane" 1 2 + 3 Enter
expect_display 15

echo "share with y and Ctrl+Y: OSC 52 reaches tmux's buffer"
tm send-keys -t "$pane" y
wait_for "copied"
wait_for 15 clipboard
[[ "$(clipboard)" == 15 ]] || fail "the clipboard holds '$(clipboard)', not 15"
tm delete-buffer
tm send-keys -t "$pane" '*' 2 =
expect_display 30
tm send-keys -t "$pane" C-y
wait_for 30 clipboard

echo "letter keys are dim and do nothing in decimal"
tm send-keys -t "$pane" Escape
expect_display ""
tm capture-pane -p -e -t "$pane" | grep -qF $'\e[2mA' || fail "the A key is not drawn dim in decimal"
tm send-keys -t "$pane" A 5
expect_display 5

echo "F5: hexadecimal, and A-F come alive (either case)"
tm send-keys -t "$pane" F5
wait_for " hex"
expect_display 5
tm send-keys -t "$pane" A b
expect_display AB
tm capture-pane -p -e -t "$pane" | grep -qF $'\e[2mA' && fail "the A key is still dim in hexadecimal"

echo "F8: binary, where 7 does nothing"
tm send-keys -t "$pane" F8
wait_for " bin"
expect_display 10101011
tm send-keys -t "$pane" 7 1
expect_display 1

echo "F6 and Delete: decimal, cleared"
tm send-keys -t "$pane" F6
wait_for " dec"
tm send-keys -t "$pane" DC
expect_display ""

echo "a mouse click on the key 9"
# The key's caption cell, counted in characters from the screen.
row=0 column=-1
while IFS= read -r line; do
    if [[ "$line" =~ ^(.*│[[:space:]]+)9[[:space:]]+│ ]]; then
        prefix=${BASH_REMATCH[1]}
        column=${#prefix}
        break
    fi
    row=$((row + 1))
done < <(screen)
((column >= 0)) || fail "no key 9 to click"
# An X10 mouse report, as the terminal sends it: ESC [ M, then button, column and
# row, each offset by 32 (and by 1 more for the 1-based position).
x10() { printf "\e[M%b%b%b" "\\x$(printf %x $((32 + $1)))" "\\x$(printf %x $((33 + column)))" "\\x$(printf %x $((33 + row)))"; }
tm send-keys -t "$pane" -l "$(x10 0)"
tm send-keys -t "$pane" -l "$(x10 3)"
expect_display 9

echo "resizing redraws"
tm resize-window -t "$pane" -x 100 -y 40
for _ in $(seq 200); do
    (($(display_row | wc -m) > 90)) && break
    sleep 0.05
done
(($(display_row | wc -m) > 90)) || fail "the display did not widen with the terminal"
expect_display 9
wait_for "y share  q quit"

echo "a terminal too small asks to be enlarged"
tm resize-window -t "$pane" -x 24 -y 10
wait_for "Enlarge the terminal"
wait_for "at least"
tm resize-window -t "$pane" -x 80 -y 30
wait_gone "Enlarge the terminal"
expect_display 9

echo "q quits and gives the terminal back"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
[[ "$(tm display-message -p -t "$pane" '#{alternate_on}')" == 0 ]] || fail "the alternate screen is still on"
screen | grep -qF "0-9 A-F" && fail "the UI is still on the screen after quitting"

echo "Ctrl+C quits too"
tm respawn-pane -k -t "$pane" "$run_command"
wait_for "0-9 A-F"
tm send-keys -t "$pane" C-c
wait_for "EXITED-0"

echo "SIGTERM restores the terminal and ends the program by the signal"
tm respawn-pane -k -t "$pane" "$run_command"
wait_for "0-9 A-F"
pid=$(tm display-message -p -t "$pane" '#{pane_pid}')
program=$(pgrep -P "$pid" | head -n1)
[[ -n "$program" ]] || fail "cannot find the program's process"
kill -TERM "$program"
wait_for "EXITED-143"
[[ "$(tm display-message -p -t "$pane" '#{alternate_on}')" == 0 ]] || fail "the alternate screen is still on"

echo "Ctrl+Z stops the program and fg brings it back, redrawn"
tm respawn-pane -k -t "$pane" "bash --norc --noprofile -i"
tm send-keys -t "$pane" "PS1='prompt\$ '" Enter
wait_for 'prompt$'
tm send-keys -t "$pane" "'$bexaro' --ui terminal" Enter
wait_for "0-9 A-F"
tm send-keys -t "$pane" 4 2
expect_display 42
tm send-keys -t "$pane" C-z
wait_for "Stopped"
wait_gone "0-9 A-F"
tm send-keys -t "$pane" fg Enter
wait_for "0-9 A-F"
expect_display 42
tm send-keys -t "$pane" q
wait_for 'prompt$'

echo "PASS"
