#!/usr/bin/env bash
# End to end: the real bexaro binary with --ui terminal in a real terminal, a
# private tmux server of fixed size, driven with keys and mouse as a person
# would, and read back from the screen and from tmux's clipboard buffer.
# Usage: terminal_e2e.sh path/to/bexaro
set -euo pipefail
export LC_ALL=C.UTF-8  # so that bash counts the box characters as one column each

bexaro=$(realpath "${1:?usage: terminal_e2e.sh path/to/bexaro}")
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"
needs tmux

# A program in a session of its own outlives the server if it fails to notice its terminal is gone.
cleanup() {
    stop_tmux
    if [[ -s "$work/gone.shell" ]]; then
        pgrep -P "$(cat "$work/gone.shell")" | xargs -r kill -KILL 2>/dev/null || true
        kill -KILL "$(cat "$work/gone.shell")" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

pane=e2e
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
# The steps, in cells, from each bit to the next on the row of the bit grid
# whose number on the left is $1: "4 4 4 5 ..." (fifteen of them).
bit_steps() {
    local line i previous="" steps=()
    line=$(screen | grep -m1 -E "^ $1 ")
    line=${line#" $1"}
    line=${line% *}  # the bit number on the right
    for ((i = 0; i < ${#line}; i++)); do
        [[ ${line:i:1} == [01] ]] || continue
        [[ -n $previous ]] && steps+=($((i - previous)))
        previous=$i
    done
    echo "${steps[*]}"
}
# Whether the bits of that row stand at one step within each nibble, and at
# one wider step across each gap between nibbles.
even_bits() {
    local steps i
    read -ra steps <<<"$(bit_steps "$1")"
    ((${#steps[@]} == 15 && steps[3] > steps[0])) || return 1
    for ((i = 0; i < 15; i++)); do
        ((steps[i] == (i % 4 == 3 ? steps[3] : steps[0]))) || return 1
    done
}
expect_even_bits() {
    local number
    for number in 63 47 31 15; do
        even_bits "$number" || fail "the bits of the row of bit $number stand unevenly: $(bit_steps "$number")"
    done
}
# The history entries drawn in reverse video, a line each: the one the keyboard has chosen.
chosen_entries() {
    tm capture-pane -p -e -t "$pane" |
        grep -oP '\e\[(?:\d+;)*7(?:;\d+)*m(?:\e\[[\d;]*m)*\K[^\e\s][^\e]* = [^\e]*' | sed 's/ *$//' || true
}
expect_chosen() {
    for _ in $(seq 200); do
        [[ "$(chosen_entries)" == "$1" ]] && return 0
        sleep 0.05
    done
    fail "the chosen history entry should be '$1', not '$(chosen_entries)'"
}
clipboard() { tm show-buffer 2>/dev/null || true; }
# Whether the first lines that match each pattern (ERE) follow one another at
# even steps of at least `least` lines: rows of keys, evenly spaced.
even_rows() {
    local least=$1 lines=() pattern number i
    shift
    for pattern in "$@"; do
        number=$(screen | grep -nE -m1 -- "$pattern" | cut -d: -f1)
        [[ -n "$number" ]] || return 1
        lines+=("$number")
    done
    local step=$((lines[1] - lines[0]))
    ((step >= least)) || return 1
    for ((i = 2; i < ${#lines[@]}; i++)); do
        ((lines[i] - lines[i - 1] == step)) || return 1
    done
}
expect_even_rows() {
    for _ in $(seq 200); do
        even_rows "$@" && return 0
        sleep 0.05
    done
    fail "the rows of keys $* are not evenly spaced"
}
pane_flag() { tm display-message -p -t "$pane" "#{$1}"; }
# Sends a signal to the program: the child of the shell that the pane runs.
signal_program() {
    local program
    program=$(pgrep -P "$(pane_flag pane_pid)" | head -n1)
    [[ -n "$program" ]] || fail "cannot find the program's process"
    kill -"$1" "$program"
}
# Text pasted as a terminal pastes it: bracketed, since the program asks for that.
paste_text() {
    tm set-buffer -- "$1"
    tm paste-buffer -p -d -t "$pane"
}
# The colours on the screen, as SGR codes (30-37, 40-47, 90-97, 100-107, 38 and 48), but the defaults.
colour_codes() {
    tm capture-pane -p -e -t "$pane" | grep -oE $'\e\\[[0-9;]*m' | grep -E '[[;](3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]' || true
}

# An X10 mouse report, as the terminal sends it: ESC [ M, then button, column and
# row, each offset by 32 (and by 1 more for the 1-based position).
x10() { printf "\e[M%b%b%b" "\\x$(printf %x $((32 + $1)))" "\\x$(printf %x $((33 + column)))" "\\x$(printf %x $((33 + row)))"; }
# A left click (press and release) at the cell of the global row and column.
click_cell() {
    tm send-keys -t "$pane" -l "$(x10 0)"
    tm send-keys -t "$pane" -l "$(x10 3)"
}
# Sets row and column to the first cell of the first place where the screen
# shows this text between spaces.
find_text() {
    local text=$1 line prefix
    row=0 column=-1
    while IFS= read -r line; do
        line+=" "
        if [[ "$line" == *" $text "* ]]; then
            prefix=${line%%" $text "*}
            column=$((${#prefix} + 1))
            return 0
        fi
        row=$((row + 1))
    done < <(screen)
    fail "no '$text' on the screen to click"
}

# The program runs under sh, which tells how it ended once the terminal is back.
# An empty NO_COLOR asks for nothing: the keys are in colour.
run_command="sh -c '\"$bexaro\" --ui terminal; echo EXITED-\$?; exec sleep 600'"
# A run of its own on the programmer page at 80x24, as the first run of all;
# waits for the text to show.
start_programmer_at_80x24() {
    resize 80 24
    tm respawn-pane -k -t "$pane" "$run_command"
    wait_for "Alt+2:programmer"
    tm send-keys -t "$pane" M-2
    wait_for "$1"
}
# Quits that run, leaving the terminal's size and the saved state as the next run expects.
end_programmer_run() {
    tm send-keys -t "$pane" q
    wait_for "EXITED-0"
    resize 80 30
    rm -rf "$XDG_STATE_HOME"
}
tm new-session -d -s "$pane" -x 80 -y 30 "NO_COLOR= $run_command"
tm set-option -s set-clipboard on
wait_for "q:quit"
wait_for "dec"
expect_display 0
# Every key of the markup is drawn as a box around its caption.
captured=$(screen)
for caption in 1 2 3 + dec 4 5 6 − hex 7 8 9 × bin CE 0 = ÷ A B C D E F; do
    [[ "$captured" =~ │\ +"$caption"\ +│ ]] || fail "no key '$caption'"
done
[[ -n "$(colour_codes)" ]] || fail "no colour on the screen"

echo "keys: 1 2 + 3 Enter"
tm send-keys -t "$pane" 1 2 + 3 Enter
expect_display 15
if [[ -n ${BEXARO_SCREENSHOT_DIR:-} ]]; then
    mkdir -p "$BEXARO_SCREENSHOT_DIR"
    { echo "Terminal UI (bexaro --ui terminal), 80x30. Decimal, after 1 2 + 3 Enter (A-F are drawn dim):"; echo; screen; } \
        >"$BEXARO_SCREENSHOT_DIR/terminal.txt"
fi

echo "share with y and Ctrl+Y: OSC 52 reaches tmux's buffer"
tm send-keys -t "$pane" y
wait_for "sent to the terminal's clipboard: 15"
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

echo "F8: binary, where 7 does nothing; its digits in fours, or not after g"
tm send-keys -t "$pane" F8
wait_for " bin"
expect_display "1010 1011"
tm send-keys -t "$pane" g
expect_display 10101011
wait_for "digits not grouped"
tm send-keys -t "$pane" g
expect_display "1010 1011"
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
click_cell
expect_display 9

echo "resizing redraws"
resize 100 40
for _ in $(seq 200); do
    (($(display_row | wc -m) > 90)) && break
    sleep 0.05
done
(($(display_row | wc -m) > 90)) || fail "the display did not widen with the terminal"
expect_display 9
wait_for "y:share Y:copy as g:group q:quit"
# Every row of keys as tall as the others, the hexadecimal digits' too, at 80x30 and 120x40.
basic_rows=('│ +A +│' '│ +1 +│' '│ +4 +│' '│ +7 +│' '│ +CE +│')
resize 80 30
expect_even_rows 3 "${basic_rows[@]}"
resize 120 40
expect_even_rows 5 "${basic_rows[@]}"
resize 100 40

echo "a terminal too small asks to be enlarged, and keys do nothing unseen"
resize 24 10
wait_for "Enlarge the terminal"
wait_for "at least"
tm delete-buffer 2>/dev/null || true
tm send-keys -t "$pane" 1 2 + F5 y Escape
paste_text "34"
# Nothing shows whether the keys were read: give the program time to read them before the resize.
sleep 0.5
resize 80 30
wait_gone "Enlarge the terminal"
expect_display 9
wait_for " dec"
[[ -z "$(clipboard)" ]] || fail "a share ran while the page was hidden"

echo "a paste presses the keys it names, never a command (q, y, F5, Enter)"
tm send-keys -t "$pane" Escape
expect_display ""
paste_text $'total 12 + 30 = quantity\e[15~ 5\n'
expect_display 5
wait_for " dec"
[[ -z "$(clipboard)" ]] || fail "the paste shared"
tm send-keys -t "$pane" Escape
expect_display ""
paste_text "6 × 7 ="
expect_display 42
screen | grep -qF "EXITED" && fail "the paste ended the program"

echo "Alt+2: the programmer page; F4 w8, F5 hex, 8 1 > 1 Enter"
tm send-keys -t "$pane" M-2
wait_for "Alt+1:basic"
expect_display 0
tm send-keys -t "$pane" F4 F5 8 1 '>' 1 Enter
expect_display 40
wait_for "81 SHR 1 = 40"
# The word size chosen and the carry raised show in reverse video.
flags=$(tm capture-pane -p -e -t "$pane" | grep -F "unsigned")
[[ "$flags" =~ 7m($'\e'\[[0-9\;]*m)*\ +8-bit ]] || fail "8-bit is not shown as chosen"
[[ "$flags" =~ 7m($'\e'\[[0-9\;]*m)*\ +C\ + ]] || fail "the carry flag is not lit"
tm delete-buffer 2>/dev/null || true
tm send-keys -t "$pane" y
wait_for "sent to the terminal's clipboard: 40"
wait_for 40 clipboard

echo "mouse clicks on a key (SAR), a bit and the history"
tm send-keys -t "$pane" 8 1
expect_display 81
find_text SAR
click_cell
tm send-keys -t "$pane" 1 Enter
expect_display C0
tm delete-buffer
tm send-keys -t "$pane" C-y
wait_for C0 clipboard
[[ "$(clipboard)" == C0 ]] || fail "the clipboard holds '$(clipboard)', not C0"
# Bit 0, the last bit of the row that starts with 15.
find_text 15
line=$(screen | sed -n "$((row + 1))p")
[[ "$line" =~ ^(.*[[:space:]])[01][[:space:]]+0[[:space:]]*$ ]] || fail "no bit 0 in '$line'"
prefix=${BASH_REMATCH[1]}
column=${#prefix}
click_cell
expect_display C1
find_text "81 SHR 1 = 40"
click_cell
expect_display 40

echo "pasted text goes to the programmer page whole; a refusal says why"
paste_text "0x1F"
expect_display 1F
paste_text "0x1FF"
wait_for "Not pasted: too big for 8 bits"
expect_display 1F
tm send-keys -t "$pane" 2 A BSpace
expect_display 2
tm send-keys -t "$pane" C-v
wait_for "terminal's own paste"

echo "Alt+1: back to the basic page as it was"
tm send-keys -t "$pane" M-1
wait_for "Alt+2:programmer"
expect_display 42
wait_for " dec"
tm send-keys -t "$pane" '*' 2 =
expect_display 84
tm send-keys -t "$pane" M-2
expect_display 2
wait_for "81 SAR 1 = C0"
tm send-keys -t "$pane" M-1
expect_display 84

echo "an Alt key that nothing answers to (no seventh page) is Escape and the key, each alone"
tm send-keys -t "$pane" M-7
expect_display 7

echo "q quits and gives the terminal back"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
[[ "$(tm display-message -p -t "$pane" '#{alternate_on}')" == 0 ]] || fail "the alternate screen is still on"
screen | grep -qF "q:quit" && fail "the UI is still on the screen after quitting"

echo "Ctrl+C quits too"
tm respawn-pane -k -t "$pane" "$run_command"
wait_for "q:quit"
tm send-keys -t "$pane" C-c
wait_for "EXITED-0"

# The first run left the programmer page in hexadecimal and 8 bits, as this
# one would find it; it is about the page as it starts the first time.
rm -rf "$XDG_STATE_HOME"

echo "--page programmer fits 80x24; Escape alone clears; Ctrl+2 (Ctrl+@) from the basic page"
resize 80 24
tm respawn-pane -k -t "$pane" "sh -c '\"$bexaro\" --page programmer --ui terminal; echo EXITED-\$?; exec sleep 600'"
wait_for "Alt+1:basic"
screen | grep -qF "Enlarge" && fail "the programmer page does not fit 80x24"
tm send-keys -t "$pane" F4 1 2 8
expect_display 12
wait_for "Not taken: the number would not fit the word"
find_text OCT
column=$((column + 20))
click_cell
expect_display 14
screen | grep -qE '^ OCT +14$' || fail "the octal row does not show 14"
tm send-keys -t "$pane" F3 F5 F F '&' 3 C Enter
expect_display 3C
tm send-keys -t "$pane" Escape
expect_display 0
tm send-keys -t "$pane" F12 F6 1 '<' 4 0 Enter '~' F9
expect_display "1 099 511 627 777"
tm send-keys -t "$pane" F8
expect_display "1 0000 0000 0000 0000 0000 0000 0000 0000 0000 0001"
screen | grep -qE '^ HEX +100 0000 0001$' || fail "the hex row does not show 100 0000 0001"
if [[ -n ${BEXARO_SCREENSHOT_DIR:-} ]]; then
    mkdir -p "$BEXARO_SCREENSHOT_DIR"
    screen >"$BEXARO_SCREENSHOT_DIR/terminal-programmer.txt"
fi
# The 64 bits stand at even steps in their four rows, each gap between nibbles as wide as the others.
expect_even_bits
# The keypad's rows follow one another a line apart, with no blank line among
# them; at 120x40 each takes more lines, every one as many.
programmer_rows=('^ +AND ' '^ +NAND ' '^ +SHL ' '^ +ROL ' '^ +RCL ')
expect_even_rows 1 "${programmer_rows[@]}"
even_rows 2 "${programmer_rows[@]}" && fail "the keypad's rows are more than a line apart at 80x24"
resize 120 40
expect_even_rows 2 "${programmer_rows[@]}"
expect_even_bits
resize 80 24
expect_even_rows 1 "${programmer_rows[@]}"
# All 64 bits: too wide in fours for the row, they show in bytes.
tm send-keys -t "$pane" F9
expect_display "11111111 11111111 11111110 11111111 11111111 11111111 11111111 11111111"
screen | grep -qE '^ BIN +11111111 11111111 11111110 11111111 11111111 11111111 11111111 11111111$' ||
    fail "the binary row does not show 64 bits in bytes"
if [[ -n ${BEXARO_SCREENSHOT_DIR:-} ]]; then
    screen >"$BEXARO_SCREENSHOT_DIR/terminal-grouped.txt"
fi
tm send-keys -t "$pane" F9
expect_display "1 0000 0000 0000 0000 0000 0000 0000 0000 0000 0001"
# Pages switch while the terminal is too small, and each asks for its own size.
resize 60 24
wait_for "to at least 70x"
tm send-keys -t "$pane" M-1
wait_for "Alt+2:programmer"
tm send-keys -t "$pane" M-2
wait_for "to at least 70x"
resize 80 24
wait_for "Alt+1:basic"
expect_display "1 0000 0000 0000 0000 0000 0000 0000 0000 0000 0001"
tm send-keys -t "$pane" M-1
wait_for "Alt+2:programmer"
tm send-keys -t "$pane" C-@
wait_for "Alt+1:basic"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
resize 80 30

# Each run below starts as if for the first time.
rm -rf "$XDG_STATE_HOME"
echo "the expression entry: ':' opens the prompt on the bottom row, Enter evaluates, a refusal points at its column"
resize 80 24
tm respawn-pane -k -t "$pane" "sh -c '\"$bexaro\" --page programmer --ui terminal; echo EXITED-\$?; exec sleep 600'"
wait_for "Alt+1:basic"
wait_for ":/Ctrl+E:entry Ctrl+W:wordsize"
row_of() { screen | sed -n "$1p"; }
prompt="Expression entry: "
tm send-keys -t "$pane" :
wait_for "${prompt}Type an expression, e.g. (0x1F << 3) | 7"
tm send-keys -t "$pane" -l '(0x1F<<3)|7'
wait_for "${prompt}(0x1F<<3)|7"
tm send-keys -t "$pane" Enter
expect_display 255
wait_for "(0x1F<<3)|7 = 255"
wait_for "Alt+1:basic"
# "(" opens the prompt with itself typed; q and y are typed, not quit or share.
tm send-keys -t "$pane" '('
wait_for "${prompt}("
[[ "$(row_of 24)" == "${prompt}(" ]] || fail "the prompt's row is '$(row_of 24)'"
tm send-keys -t "$pane" -l '1 + 2'
tm send-keys -t "$pane" Enter
wait_for "^ expected ')'"
[[ "$(row_of 24)" == "${prompt}(1 + 2" ]] || fail "the refused text left the prompt: '$(row_of 24)'"
# Column 7, just past the text, is 6 cells into it.
note=$(row_of 23)
caret=${note%%^*}
((${#caret} == ${#prompt} + 6)) || fail "the caret is at cell ${#caret}, not under column 7: '$note'"
expect_display 255
if [[ -n ${BEXARO_SCREENSHOT_DIR:-} ]]; then
    # Taken once two captures in a row agree, so that no frame half drawn is kept.
    shot=$(screen)
    until sleep 0.1 && [[ "$(screen)" == "$shot" ]]; do shot=$(screen); done
    printf '%s\n' "$shot" >"$BEXARO_SCREENSHOT_DIR/terminal-expression-error.txt"
fi
# Up skips the text the line holds already and recalls the one before.
tm send-keys -t "$pane" Up
wait_for "${prompt}(0x1F<<3)|7"
wait_gone "expected ')'"
tm send-keys -t "$pane" Escape
wait_for "Alt+1:basic"
wait_gone "$prompt"
# The keys are the page's again.
tm send-keys -t "$pane" F5
expect_display FF
tm send-keys -t "$pane" Escape
expect_display 0
# A paste goes into the open prompt, its line break a space.
tm send-keys -t "$pane" C-e
wait_for "${prompt}Type an expression"
paste_text $'0x10 +\n1'
wait_for "${prompt}0x10 + 1"
tm send-keys -t "$pane" Enter
expect_display 11
tm send-keys -t "$pane" Escape
expect_display 0

echo "Ctrl+W sets the word size: a bad number says so, 12 makes a 12-bit word"
tm send-keys -t "$pane" C-w
wait_for "Word size in bits (1-64): 32"
tm send-keys -t "$pane" 9 9 Enter
wait_for "Not a whole number from 1 to 64: 99"
tm send-keys -t "$pane" BSpace BSpace 1 2 Enter
wait_for "[12]"
wait_for "Alt+1:basic"
tm send-keys -t "$pane" :
tm send-keys -t "$pane" -l -- -1
tm send-keys -t "$pane" Enter
expect_display FFF
# Bits 15 to 12 are out of the word: drawn 0 and dim; the other twelve are set.
bits=$(screen | grep -E '^ 15 ')
[[ "$bits" =~ ^\ 15\ +0\ +0\ +0\ +0\ +│\ +1\ +1\ +1\ +1\ +│\ +1\ +1\ +1\ +1\ +│\ +1\ +1\ +1\ +1\ +0$ ]] ||
    fail "the lowest bits are not twelve ones: '$bits'"
dim=$(tm capture-pane -p -e -t "$pane" | grep -E '^ 15 ' | grep -oE $'\e\\[2m[01]' | wc -l)
((dim == 4)) || fail "$dim bits of the lowest row are dim, not 4"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
resize 80 30
# That run ended on the programmer page, where the next would start again;
# the runs below are about the basic page.
rm -rf "$XDG_STATE_HOME"

echo "the history scrolls: PgUp/PgDn and the wheel, marks of what is hidden, a click recalls what it shows"
start_programmer_at_80x24 "PgUp/PgDn:history"
for i in $(seq 12); do
    tm send-keys -t "$pane" -l "$i+100"
    tm send-keys -t "$pane" Enter
done
wait_for "12 + 100 = 112"
# Seven rows of history at this size: the newest on top, the oldest hidden below.
wait_for "↓ 5 more"
screen | grep -qF "1 + 100 = 101" && fail "the oldest entry shows before scrolling"
tm send-keys -t "$pane" NPage
wait_for "1 + 100 = 101"
wait_for "↑ 5 more"
wait_gone "12 + 100 = 112"
# The help tells of ↑↓ too: only a mark has a space after its arrow.
wait_gone "↓ "
find_text "1 + 100 = 101"
click_cell
expect_display 101
# A notch of the wheel up, over the list, brings three newer entries back: the
# bottom row, which showed the oldest entry, now shows another, and a click
# there recalls that one.
tm send-keys -t "$pane" -l "$(x10 64)"
wait_for "↑ 2 more"
wait_for "↓ 3 more"
wait_gone "1 + 100 = 101"
find_text "4 + 100 = 104"
click_cell
expect_display 104
# A new entry comes in on top, out of sight: the entries shown stay where they are.
tm send-keys -t "$pane" -l "+1"
tm send-keys -t "$pane" Enter
wait_for "↑ 3 more"
wait_for "4 + 100 = 104"
tm send-keys -t "$pane" PPage
wait_for "104 + 1 = 105"
wait_gone "↑ "
end_programmer_run

echo "the keys recall a history entry: Down chooses the newest, Down again the older one, Enter recalls it"
start_programmer_at_80x24 "Alt+1:basic"
tm send-keys -t "$pane" 2 + 3 Enter
expect_display 5
tm send-keys -t "$pane" 7 '*' 6 Enter
expect_display 42
wait_for "7 × 6 = 42"
[[ -z "$(chosen_entries)" ]] || fail "an entry is chosen before any arrow: '$(chosen_entries)'"
tm send-keys -t "$pane" Down
expect_chosen "7 × 6 = 42"
# The help row tells what works on the chosen entry.
wait_for "Enter:recall Esc:leave"
tm send-keys -t "$pane" Down
expect_chosen "2 + 3 = 5"
tm send-keys -t "$pane" Enter
expect_display 5
expect_chosen ""
wait_gone "Enter:recall"
# Escape leaves the history and leaves the value as it is; alone, it clears.
tm send-keys -t "$pane" Up
expect_chosen "7 × 6 = 42"
tm send-keys -t "$pane" Escape
expect_chosen ""
expect_display 5
# A key of the page leaves the history and goes to the page: Enter evaluates again.
tm send-keys -t "$pane" Down + 1 Enter
expect_display 6
wait_for "5 + 1 = 6"
expect_chosen ""
end_programmer_run

echo "q quits while the page is hidden too"
tm respawn-pane -k -t "$pane" "$run_command"
wait_for "q:quit"
resize 24 10
wait_for "Enlarge the terminal"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
resize 80 30

echo "SIGTERM restores the terminal and ends the program by the signal"
tm respawn-pane -k -t "$pane" "$run_command"
wait_for "q:quit"
signal_program TERM
wait_for "EXITED-143"
[[ "$(tm display-message -p -t "$pane" '#{alternate_on}')" == 0 ]] || fail "the alternate screen is still on"

# After a fatal signal the shell's terminal is back: cooked and echoing, cursor
# shown, main screen, no mouse reports, no bracketed paste (cat -v would show
# the paste's marks), whatever the signal then does.
for signal in QUIT SEGV; do
    echo "SIG$signal restores the terminal, then ends the program by the signal"
    tm respawn-pane -k -t "$pane" "sh -c 'ulimit -c 0; \"$bexaro\" --ui terminal; echo EXITED-\$?; stty -a; exec cat -v'"
    wait_for "q:quit"
    signal_program "$signal"
    wait_for "EXITED-"
    status=$(screen | grep -oE 'EXITED-[0-9]+' | cut -d- -f2)
    if [[ $signal == QUIT ]]; then
        ((status == 131)) || fail "SIGQUIT should end the program with status 131, not $status"
    else
        # A sanitizer reports the SIGSEGV first, then aborts.
        ((status > 128)) || fail "SIGSEGV should end the program by a signal, not with status $status"
    fi
    wait_for "speed"
    modes=$(screen)
    [[ "$modes" =~ [[:space:]]icanon && "$modes" =~ [[:space:]]echo[[:space:]] ]] || fail "the terminal is still raw"
    [[ "$(pane_flag alternate_on)$(pane_flag cursor_flag)" == 01 ]] || fail "the alternate screen is on or the cursor hidden"
    [[ "$(pane_flag mouse_standard_flag)$(pane_flag mouse_button_flag)$(pane_flag mouse_any_flag)" == 000 ]] ||
        fail "mouse reports are still on"
    paste_text $'pasted-after\r'
    wait_for "pasted-after"
    screen | grep -qF '[200~' && fail "bracketed paste is still on"
done

echo "NO_COLOR declines colour"
tm respawn-pane -k -t "$pane" "NO_COLOR=1 $run_command"
wait_for "q:quit"
[[ -z "$(colour_codes)" ]] || fail "colour on the screen despite NO_COLOR: $(colour_codes | head -n3 | cat -v)"
# Without colour, the kinds of a float's bits stay apart in plain text: the
# sign bit between brackets, the exponent bits between parentheses.
tm send-keys -t "$pane" M-3
wait_for "e4m3"
tm send-keys -t "$pane" F3 1 . 5
wait_for "1.5"
captured=$(screen)
bits_row=$(grep -E '^ 15 ' <<<"$captured")
[[ "$bits_row" == *" 15 [0] (0) (1) (1) "*"(1) (1)  1   0 "* ]] ||
    fail "the half's bits are not told apart without colour: $bits_row"
# The next run starts where this one ends: on the basic page.
tm send-keys -t "$pane" M-1
wait_for "dec"
tm send-keys -t "$pane" q
wait_for "EXITED-0"

echo "a locale that is not UTF-8 gets ASCII signs, not a UTF-8 locale of the program's choosing"
tm respawn-pane -k -t "$pane" "LC_ALL=C $run_command"
wait_for "q:quit"
captured=$(screen)
# The boxes too are drawn in ASCII: | for a side.
for caption in - '*' /; do
    [[ "$captured" =~ \|\ +"$caption"\ +\| ]] || fail "no key '$caption' in ASCII"
done
LC_ALL=C grep -q $'[\x80-\xff]' <<<"$captured" && fail "bytes that are not ASCII in a locale that cannot show them"
tm send-keys -t "$pane" 6 '*' 7 =
wait_for "42"
tm send-keys -t "$pane" q
wait_for "EXITED-0"

echo "the programmer page in ASCII: BS where ⌫ was, and never a '?' for a sign it cannot show"
resize 80 24
tm respawn-pane -k -t "$pane" "LANG=C LC_ALL=C sh -c '\"$bexaro\" --page programmer --ui terminal; echo EXITED-\$?; exec sleep 600'"
wait_for "Alt+1:basic"
captured=$(screen)
[[ "$captured" == *"Enlarge"* ]] && fail "the programmer page does not fit 80x24 in ASCII"
[[ "$captured" =~ \ C\ +BS\  ]] || fail "no key BS after C, where ⌫ was"
[[ "$captured" == *"?"* ]] && fail "a '?' on the screen"
LC_ALL=C grep -q $'[\x80-\xff]' <<<"$captured" && fail "bytes that are not ASCII on the programmer page"
if [[ -n ${BEXARO_SCREENSHOT_DIR:-} ]]; then
    mkdir -p "$BEXARO_SCREENSHOT_DIR"
    { echo "Terminal UI (bexaro --page programmer --ui terminal) under LANG=C LC_ALL=C, 80x24: ASCII only."; echo; screen; } \
        >"$BEXARO_SCREENSHOT_DIR/terminal-ascii.txt"
fi
tm send-keys -t "$pane" q
wait_for "EXITED-0"
resize 80 30

echo "a terminal that goes away without a hang-up signal ends the program"
# In a session of its own the program gets no SIGHUP when its terminal closes;
# it must notice the end of input, not poll a dead terminal for ever.
cat >"$work/gone.sh" <<EOF
trap '' HUP
echo \$\$ >'$work/gone.shell'
setsid -w '$bexaro' --ui terminal 2>'$work/gone.err'
echo \$? >'$work/gone.status'
EOF
tm new-window -d -n gone "sh '$work/gone.sh'"
for _ in $(seq 200); do
    tm capture-pane -p -t "$pane:gone" | grep -qF "q:quit" && break
    sleep 0.05
done
tm capture-pane -p -t "$pane:gone" | grep -qF "q:quit" || fail "the UI did not start in a session of its own"
tm kill-window -t "$pane:gone"
for _ in $(seq 200); do
    [[ -s "$work/gone.status" ]] && break
    sleep 0.05
done
[[ -s "$work/gone.status" ]] || fail "the program goes on without its terminal"
[[ "$(cat "$work/gone.status")" == 1 ]] || fail "status $(cat "$work/gone.status") when the terminal went away, not 1"
[[ "$(cat "$work/gone.err")" == "bexaro: the terminal is gone" ]] || fail "stderr: $(cat "$work/gone.err")"

echo "Ctrl+Z stops the program and fg brings it back, redrawn"
tm respawn-pane -k -t "$pane" "bash --norc --noprofile -i"
tm send-keys -t "$pane" "PS1='prompt\$ '" Enter
wait_for 'prompt$'
tm send-keys -t "$pane" "'$bexaro' --ui terminal" Enter
wait_for "q:quit"
tm send-keys -t "$pane" 4 2
expect_display 42
tm send-keys -t "$pane" C-z
wait_for "Stopped"
wait_gone "q:quit"
tm send-keys -t "$pane" fg Enter
wait_for "q:quit"
expect_display 42
tm send-keys -t "$pane" q
wait_for 'prompt$'

echo "PASS"
