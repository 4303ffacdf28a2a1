#!/usr/bin/env bash
# End to end: the float page of the real bexaro binary with --ui terminal, in
# a private tmux server of 80x24, driven by keys and paste as a person would
# and read back from the screen, its colours and tmux's clipboard buffer: the
# page and its help, a sum typed, the rows and fields of the value, the bits
# in the colours of their fields, the keys, whole at 80x24, a lit flag, and
# the least double's exact value wrapped and scrolled through to its end.
# The screen after f64 0.1+0.2= goes to $BEXARO_SCREENSHOT_DIR/float-terminal.txt when set.
# Usage: float_terminal_e2e.sh path/to/bexaro   (exit 77: tmux or python3 is not installed)
set -euo pipefail
export LC_ALL=C.UTF-8  # so that bash counts the box characters as one column each

bexaro=$(realpath "${1:?usage: float_terminal_e2e.sh path/to/bexaro}")
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/tmux_session.sh"
needs tmux python3

pane=float
# A label and its value, whole, side by side where the page puts them: "Exact",
# "0.1" shows as " Exact     0.1 ", with nothing cut on either side.
shows_pair() {
    local value
    value=$(printf '%s' "$2" | sed 's/[][\.*^$()+?{}|]/\\&/g')
    screen | grep -qE -- "(^| )$1 +$value( |$)"
}
expect_pairs() {
    local label
    while (($# > 0)); do
        label=$1
        for _ in $(seq 200); do
            shows_pair "$label" "$2" && break
            sleep 0.05
        done
        shows_pair "$label" "$2" || fail "'$label' does not show '$2' whole"
        shift 2
    done
}
# The first row that matches the pattern, its characters drawn as a person
# sees them, a letter each: r, g or m for red, green or magenta, d for dim,
# in capitals when in reverse video (a lit key); captions and labels in the
# plain colour are left out.
tints() {
    tm capture-pane -p -e -t "$pane" | python3 "$here/terminal_looks.py" "$1" |
        awk -v only="$2" 'index(only, $1) && ($2 != "-" || $4 == "d") {
            letter = $4 == "d" ? "d" : $2 == 31 ? "r" : $2 == 32 ? "g" : $2 == 35 ? "m" : "?"
            printf "%s", $3 == "r" ? toupper(letter) : letter } END { print "" }'
}
expect_tints() {
    local got
    for _ in $(seq 200); do
        got=$(tints "$1" "$2")
        [[ $got == "$3" ]] && return 0
        sleep 0.05
    done
    fail "the row '$1' is drawn '$got', not '$3'"
}
bit_row() { expect_tints "^ $1 " 01 "$2"; }
# The flags, each lit (reverse video) or not: "-DZ---" style, a name each.
lit_flags() {
    tm capture-pane -p -e -t "$pane" | python3 "$here/terminal_looks.py" 'NV ?DZ ?OF ?UF ?NX' |
        awk '/^[A-Z] / { name = name $1; if ($3 == "r") lit = 1 }
             length(name) == 2 { printf "%s ", lit ? name : "--"; name = ""; lit = 0 } END { print "" }'
}
expect_lit_flags() {
    local got
    for _ in $(seq 200); do
        got=$(lit_flags)
        [[ $got == "$1" ]] && return 0
        sleep 0.05
    done
    fail "the flags are lit as '$got', not '$1'"
}
clipboard() { tm show-buffer 2>/dev/null || true; }
expect_clipboard() {
    for _ in $(seq 200); do
        [[ "$(clipboard)" == "$1" ]] && return 0
        sleep 0.05
    done
    fail "the clipboard holds '$(clipboard | cut -c1-80)', not '${1:0:80}'"
}
# Text pasted as a terminal pastes it: bracketed, since the program asks for that.
paste_text() {
    tm set-buffer -- "$1"
    tm paste-buffer -p -d -t "$pane"
}
# Each caption shows on the screen between spaces.
expect_words() {
    local captured word
    captured=$(screen | sed 's/^/ /; s/$/ /')
    for word in "$@"; do
        [[ $captured == *" $word "* ]] || fail "no '$word' on the screen"
    done
}
expect_layout() {
    local problems
    problems=$(screen | python3 "$here/terminal_screen_check.py" layout "$(tm display-message -p -t "$pane" '#{pane_width}')") ||
        fail "the screen is cut: $problems"
}

# The program runs under sh, which tells how it ended once the terminal is back.
# An empty NO_COLOR asks for nothing: the keys are in colour.
run_command="sh -c '\"$bexaro\" --ui terminal; echo EXITED-\$?; exec sleep 600'"
tm new-session -d -s "$pane" -x 80 -y 24 "NO_COLOR= $run_command"
tm set-option -s set-clipboard on
resize 80 24
# The other pages' help names the float page's key; the float page's names theirs.
wait_for "Alt+2:programmer Alt+3:float"
tm send-keys -t "$pane" M-2
wait_for "Alt+1:basic Alt+3:float"
echo "ok: the basic and programmer pages' help lists Alt+3:float"

echo "Alt+3: the float page"
tm send-keys -t "$pane" M-3
wait_for "Hex float"
expect_display 0
wait_for "Alt+1:basic Alt+2:programmer"

echo "F12, then 0.1+0.2= typed"
tm send-keys -t "$pane" F12
wait_for "E [11] M [52]"
tm send-keys -t "$pane" -l '0.1+0.2='
expect_display 0.30000000000000004
expect_pairs Exact 0.3000000000000000444089209850062616169452667236328125 "Hex float" 0x1.3333333333334p-2 \
    Bits "3FD3 3333 3333 3334" Sign 0 Exponent 1021 Unbiased -2 Fraction 3333333333334 3333333333334 normal
# The history's column is narrow: an entry keeps its end, the result, in view.
wait_for "+ 0.2 = 0.30000000000000004"
expect_layout
if [[ -n ${BEXARO_SCREENSHOT_DIR:-} ]]; then
    mkdir -p "$BEXARO_SCREENSHOT_DIR"
    screen >"$BEXARO_SCREENSHOT_DIR/float-terminal.txt"
fi

echo "F2 (f32), then 1.5+2= typed"
tm send-keys -t "$pane" F2
wait_for "E [ 8] M [23]"
tm send-keys -t "$pane" -l '1.5+2='
expect_display 3.5
expect_pairs Exact 3.5 "Hex float" 0x1.cp+1 Bits "4060 0000" Sign 0 Exponent 128 Unbiased 1 Fraction 600000 \
    600000 normal
wait_for "1.5 + 2 = 3.5"

# At 80x24 everything of the page shows whole: each key's caption, the
# formats, the modes, the flags, the layout boxes and the four rows of bits.
expect_layout
expect_words f16 bf16 f32 f64 e5m2 e4m3 rne rna rtz rup rdn NVDZOFUFNX "E [ 8] M [23]" \
    √ '|x|' rint next↑ next↓ 7 8 9 ÷ ⌫ 4 5 6 × CE 1 2 3 − clear ± 0 . + EXP =
# 3.5 is 40600000: the sign in red, the exponent in green, the fraction in
# magenta, a set bit in reverse video, the bits above the width dim.
bit_row 63 dddddddddddddddd
bit_row 47 dddddddddddddddd
bit_row 31 rGgggggggMMmmmmm
bit_row 15 mmmmmmmmmmmmmmmm
expect_lit_flags "-- -- -- -- -- "

echo "F3 (f16): the bits follow the format"
tm send-keys -t "$pane" F3
wait_for "E [ 5] M [10]"
expect_display 3.5
bit_row 31 dddddddddddddddd
bit_row 15 rGggggMMmmmmmmmm

echo "Escape F2, then 1 / 0 = typed: the DZ flag lights"
tm send-keys -t "$pane" Escape
expect_display 0
tm send-keys -t "$pane" F2
wait_for "E [ 8] M [23]"
tm send-keys -t "$pane" -l '1/0='
expect_display inf
expect_pairs Exact inf "Hex float" inf Sign 0 Exponent 255 Unbiased – Fraction 000000 000000 infinity
expect_lit_flags "-- DZ -- -- -- "
wait_for "1 ÷ 0 = inf"

# The widest texts still leave the display and the fields whole.
echo "F12, -snan pasted"
tm send-keys -t "$pane" F12
wait_for "E [11] M [52]"
paste_text "-snan"
for _ in $(seq 100); do
    screen | grep -m1 '│' | grep -qF -- "-snan│" && break
    sleep 0.05
done
# The longest class still fits 80 columns.
screen | grep -qF "Enlarge the terminal" && fail "the float page does not fit 80x24 with a signaling NaN"
expect_display -snan
expect_pairs Sign 1 Exponent 2047 Unbiased – Fraction 0000000000001 0000000000001 "signaling NaN"
expect_lit_flags "-- -- -- -- -- "
expect_layout
echo "-0x1p-1022 pasted"
paste_text "-0x1p-1022"
expect_display -2.2250738585072014e-308
resize 80 24
expect_display -2.2250738585072014e-308
expect_pairs "Hex float" -0x1p-1022 Sign 1 Exponent 1 Unbiased -1022 Fraction 0000000000000 0000000000000 normal
expect_layout

# The least double's exact value has 751 digits: it wraps over the row the
# keypad leaves over, scrolls a line a key with the right arrow until every
# digit has shown, with marks of the lines above and below and never a "…",
# and a notch of the wheel over it scrolls it back; a copy of it is whole.
echo "0x1p-1074 pasted: the exact value wraps, and scrolls with -> and the wheel"
paste_text "0x1p-1074"
expect_display 5e-324
exact=$(python3 -c 'digits = str(5 ** 1074); print(f"{digits[0]}.{digits[1:].rstrip(chr(48))}e-{1074 - len(digits) + 1}")')
wait_for "←→:exact"
# The rows from the label's to the hex float's, as they are drawn.
exact_area() { screen | awk '/^ Hex float /{ exit } /^ Exact /{ on = 1 } on'; }
# Those rows without the label, the indent and the marks.
exact_rows() { exact_area | sed -E 's/^ (Exact)? +//; s/ *[↑↓]$//'; }
exact_area | grep -qF "…" && fail "the exact row is cut with '…'"
[[ $(exact_area | wc -l) == 2 ]] || fail "the exact value does not take the row to spare"
[[ $(exact_rows | head -1) == 4.9406564584124654* ]] || fail "the exact value does not start with its first digits"
exact_area | tail -1 | grep -q '↓$' || fail "no mark of the lines below the exact value"
seen=$(exact_rows)
for _ in $(seq 30); do
    exact_area | tail -1 | grep -q '↓$' || break
    before=$(exact_rows)
    tm send-keys -t "$pane" Right
    for _ in $(seq 200); do
        [[ $(exact_rows) != "$before" ]] && break
        sleep 0.05
    done
    [[ $(exact_rows | head -1) == "$(printf '%s\n' "$before" | tail -1)" ]] || fail "-> scrolled by more than a line"
    exact_area | head -1 | grep -q '↑$' || fail "no mark of the lines above the exact value"
    exact_area | grep -qF "…" && fail "the exact row is cut with '…'"
    seen+=$'\n'$(exact_rows | tail -1)
done
[[ $(printf '%s' "$seen" | tr -d '\n') == "$exact" ]] ||
    fail "the exact value scrolled through reads '$(printf '%s' "$seen" | tr -d '\n' | cut -c1-80)…', not the ${#exact} characters of '${exact:0:40}…'"
echo "ok: the exact value of 5e-324, ${#exact} characters, seen whole over $(printf '%s\n' "$seen" | wc -l) lines"
# An X10 mouse report of a wheel notch up (button 64) over the exact value's top row.
row=$(screen | grep -n '^ Exact ' | cut -d: -f1)
printf -v wheel_up "\e[M%b%b%b" "\x$(printf %x $((32 + 64)))" "\x$(printf %x $((33 + 20)))" "\x$(printf %x $((32 + row)))"
last_two=$(printf '%s\n' "$seen" | tail -4 | head -2)
tm send-keys -t "$pane" -l "$wheel_up"
for _ in $(seq 200); do
    [[ $(exact_rows) == "$last_two" ]] && break
    sleep 0.05
done
[[ $(exact_rows) == "$last_two" ]] || fail "a notch of the wheel does not scroll the exact value back by its two rows"
exact_area | tail -1 | grep -q '↓$' || fail "no mark of the lines below once scrolled back"
echo "ok: a notch of the wheel scrolls the exact value back"

echo "Y e (copy as the exact value)"
tm delete-buffer 2>/dev/null || true
tm send-keys -t "$pane" Y
wait_for "copy as:"
tm send-keys -t "$pane" e
expect_clipboard "$exact"
echo "ok: the exact value of 5e-324, ${#exact} characters, copied whole"

tm send-keys -t "$pane" q
wait_for "EXITED-0"
echo "float terminal end to end: all steps passed"
