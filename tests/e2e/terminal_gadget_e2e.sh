#!/usr/bin/env bash
# End to end: a page that only the tests have, in the real terminal host, in a
# private tmux server. Its one key ("ping") is declared in its markup alone,
# with F10 and ! as its keyboard keys: the terminal must press it by both and
# tell of it in the help row, though it has no line of its own about it. Its
# second key's caption is Japanese: under a Japanese locale each of its
# characters takes two cells, and the key's box must still close where it opens.
# Usage: terminal_gadget_e2e.sh path/to/bexaro_gadget
set -euo pipefail
export LC_ALL=C.UTF-8  # so that bash counts the box characters as one column each

gadget=$(realpath "${1:?usage: terminal_gadget_e2e.sh path/to/bexaro_gadget}")
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"
needs tmux

pane=gadget

tm new-session -d -s "$pane" -x 80 -y 24 "sh -c '\"$gadget\" --ui terminal; echo EXITED-\$?; exec sleep 600'"
wait_for "q:quit"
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
wait_for "EXITED-0"

echo "under ja_JP.UTF-8 the Japanese caption is measured in cells: its box closes in line"
# Where the system has no Japanese locale (Debian's locales-all brings it), one
# is made for this run alone from the system's locale sources.
japanese=(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
if ! locale -a | grep -qix 'ja_JP.utf-\?8'; then
    locales=$(mktemp -d)
    trap 'end_run; rm -rf "$locales"' EXIT
    if ! localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" 2>/dev/null; then
        echo "SKIP: no ja_JP.UTF-8 locale here, and none can be made"
        exit 77
    fi
    japanese+=(LOCPATH="$locales")
fi
tm respawn-pane -k -t "$pane" "${japanese[*]} sh -c '\"$gadget\" --ui terminal; echo EXITED-\$?; exec sleep 600'"
wait_for "q:quit"
wait_for "計算機"
# The cells a line takes, counting two for a double-width character.
cells() { printf '%s' "$1" | wc -L; }
mapfile -t lines < <(screen)
for i in "${!lines[@]}"; do
    [[ "${lines[i]}" == *"計算機"* ]] && caption=$i
done
line=${lines[caption]}
# The box's top is the nearest line above that opens with a corner.
for ((top = caption - 1; top >= 0; top--)); do
    [[ "${lines[top]}" == *"┌"* ]] && break
done
((top >= 0)) || fail "no box around the Japanese caption"
[[ "$line" =~ ^(\ *│)(\ *)計算機(\ *)│$ ]] || fail "the caption's line is not a box's: '$line'"
((${#BASH_REMATCH[1]} == $(cells "${lines[top]%%┌*}") + 1)) || fail "the box's left side is out of line"
(($(cells "$line") == $(cells "${lines[top]}"))) ||
    fail "the box's right side is at $(cells "$line"), its corner at $(cells "${lines[top]}")"
left=${#BASH_REMATCH[2]} right=${#BASH_REMATCH[3]}
((left - right <= 1 && right - left <= 1)) || fail "the caption is not centred: $left cells left, $right right"
for line in "${lines[@]}"; do
    (($(cells "$line") <= 80)) || fail "a line wider than the terminal: '$line'"
done
echo "a click on the Japanese caption presses its key"
# An X10 mouse report of a press and of a release at the caption's first cell:
# ESC [ M, then button, column and row, each offset by 32 and 1.
x10() { printf "\e[M%b%b%b" "\\x$(printf %x $((32 + $1)))" "\\x$(printf %x $((33 + $2)))" "\\x$(printf %x $((33 + $3)))"; }
column=$(cells "${line%%計算機*}")
tm send-keys -t "$pane" -l "$(x10 0 "$column" "$caption")"
tm send-keys -t "$pane" -l "$(x10 3 "$column" "$caption")"
expect_display 1
tm send-keys -t "$pane" q
wait_for "EXITED-0"

echo "PASS"
