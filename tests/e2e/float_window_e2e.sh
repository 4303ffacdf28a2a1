#!/usr/bin/env bash
# End to end: the float page in the real bexaro window on a private Xvfb,
# driven by real X11 key events and clicks (xdotool) and read back as a person
# takes it away: Ctrl+C shares the display, Edit → Copy as copies the exact
# value, the hex float and the bits, and the clipboard (xclip) holds them. The
# bit keys are found on screenshots by their tints, as a person tells the sign,
# exponent and fraction bits apart (accented_keys.py).
# The screenshot float-window.png goes to $BEXARO_SCREENSHOT_DIR when set.
# Usage: float_window_e2e.sh path/to/bexaro   (exit 77: a needed tool is missing)
set -euo pipefail

app=${1:?usage: float_window_e2e.sh path/to/bexaro}
here=$(dirname "${BASH_SOURCE[0]}")
for tool in Xvfb xdotool xclip jq import convert python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "float_window_e2e: $tool is not installed; skipping" >&2
        exit 77
    fi
done

source "$here/private_xvfb.sh"
work=$(mktemp -d)
# The program keeps its state and settings here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
shots=${BEXARO_SCREENSHOT_DIR:-$work/screenshots}
mkdir -p "$shots"
xvfb_pid=""
app_pid=""
cleanup() {
    stop_processes "$app_pid" "$xvfb_pid"
    if [[ -z ${KEEP_E2E:-} ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT

step="start"
fail() {
    echo "float_window_e2e: FAIL: after '$step': $*" >&2
    echo "--- application stderr ---" >&2
    cat "$work/app.err" >&2 || true
    exit 1
}

start_private_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
"$app" --ui window >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
find_window() {
    window=$(xdotool search --onlyvisible --name '^Bexaro$' 2>/dev/null | head -n1)
    [[ -n $window ]]
}
wait_for 150 find_window || fail "no window titled Bexaro appeared"
# No window manager runs here: give the window the keyboard focus directly.
xdotool windowfocus --sync "$window"
# The pointer rests off the window, so that no key is drawn as hovered.
pointer_away() { xdotool mousemove 1020 760; }
pointer_away

keys() { xdotool key --clearmodifiers "$@"; }
# A menu is a window of its own while it is open: they are counted against the main window alone.
windows_shown() { xdotool search --onlyvisible --class '' 2>/dev/null | wc -l; }
main_windows=$(windows_shown)
menus_open() { (($(windows_shown) == main_windows + $1)); }
open_menus() {
    wait_for 30 menus_open "$1" || fail "$1 menu(s) should be open, and $(($(windows_shown) - main_windows)) are"
}
clipboard_is() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }
# expect_copied WANT WHAT: the clipboard holds WANT, copied by WHAT.
expect_copied() {
    wait_for 50 clipboard_is "$1" ||
        fail "$2 copied '$(xclip -o -selection clipboard 2>/dev/null)', not '$1'"
    echo "ok: $step: $2 -> $1"
}
# A marker first, so that a copy that copies nothing is not mistaken for one that did.
mark_clipboard() { printf 'nothing copied' | xclip -selection clipboard; }
# Shares the display with Ctrl+C and checks what reached the clipboard. Not
# after a paste: the window may not have read the clipboard yet.
expect_display() {
    [[ ${2:-} == after-paste ]] || mark_clipboard
    keys ctrl+c
    expect_copied "$1" "the display"
}
# copy_as ITEM WANT: Edit → Copy as → that item, through the keyboard as a person opens menus.
copy_items=("Exact value" "Hex float" "Bits (hex)" "All three")
copy_as() {
    local downs=() i
    for ((i = 0; i < ${#copy_items[@]}; i++)); do
        [[ ${copy_items[i]} == "$1" ]] && break
        downs+=(Down)
    done
    mark_clipboard
    keys alt+e
    open_menus 1
    keys a
    open_menus 2
    keys "${downs[@]}" Return
    open_menus 0
    expect_copied "$2" "Copy as → $1"
}
copy_exact() { copy_as "Exact value" "$1"; }
copy_hex_float() { copy_as "Hex float" "$1"; }
copy_bits() { copy_as "Bits (hex)" "$1"; }

screenshot() {
    # The share's "Copied" note fades after 1.5 s; the picture shows the page alone.
    sleep 1.7
    import -window "$window" "$shots/$1"
    # A palette of 256 colours keeps the files small; a window has fewer.
    convert "$shots/$1" +dither -colors 256 "PNG8:$shots/$1"
    echo "screenshot: $shots/$1"
}

# The accented keys on screen, a word a row from the top and a letter a key
# from the left: r, g and b for the red, green and blue tints. A lit key (a set
# bit) is drawn in the highlight colour and is no letter.
accents=""
read_accents() {
    import -window "$window" "$work/keys.png"
    convert "$work/keys.png" ppm:- | python3 "$here/accented_keys.py" >"$work/keys.txt"
    accents=$(awk '{ row[$1] = row[$1] substr($2, 1, 1) }
                   END { for (i = 0; i in row; i++) printf "%s%s", (i ? " " : ""), row[i]; print "" }' "$work/keys.txt")
}
accents_are() { read_accents; [[ $accents == "$1" ]]; }
expect_accents() {
    wait_for 50 accents_are "$1" || fail "the accented keys read '$accents', not '$1'"
    echo "ok: $step: accented keys $1"
}
# key_at ROW INDEX: the middle of that accented key, as "x y", from the last read.
key_at() {
    awk -v row="$1" -v index_="$2" '$1 == row && n++ == index_ { print $3 + int($5 / 2), $4 + int($6 / 2) }' \
        "$work/keys.txt"
}
click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    pointer_away
}

# The window opens on the basic page, which has no point: 1.5 is the float page's.
step="Ctrl+3 (the float page), 1 . 5"
keys ctrl+3 1 period 5
expect_display 1.5

step="Escape (clear)"
keys Escape
expect_display 0

# Single precision: the sign in red, 8 exponent bits in green and 23 fraction
# bits in blue, on the two rows of bits 31 to 0; the rows of bits 63 to 32,
# above the width, have no tint.
step="f32, the start"
expect_accents "rggggggggbbbbbbb bbbbbbbbbbbbbbbb"
read -r _ row31_y < <(key_at 0 0)
read -r first_x row15_y < <(key_at 1 0)

# The View menu lists the float page: Alt+V opens it and 3 picks "Page 3: float".
step="2 . 5, Ctrl+1 (the basic page)"
keys 2 period 5 ctrl+1
expect_display 0
step="Alt+V 3 (View → Page 3: float, as it was left)"
keys alt+v
open_menus 1
keys 3
expect_display 2.5
keys Escape

step="F12 (f64)"
keys F12
expect_accents "rgggggggggggbbbb bbbbbbbbbbbbbbbb bbbbbbbbbbbbbbbb bbbbbbbbbbbbbbbb"
read -r sign_x sign_y < <(key_at 0 0)

step="f64: 0 . 1 + 0 . 2 Return"
keys 0 period 1 plus 0 period 2 Return
expect_display 0.30000000000000004
screenshot float-window.png
copy_exact 0.3000000000000000444089209850062616169452667236328125
copy_hex_float 0x1.3333333333334p-2
copy_bits 3FD3333333333334
copy_as "All three" $'0.3000000000000000444089209850062616169452667236328125\n0x1.3333333333334p-2\n3FD3333333333334'

# A click on the sign bit flips it; lit, the key is drawn in the highlight colour, no longer red.
step="a click on the sign bit (bit 63)"
click_at "$sign_x" "$sign_y"
expect_display -0.30000000000000004
copy_bits BFD3333333333334
read_accents
[[ $accents != r* ]] || fail "the set sign bit is still drawn as an unlit red key: '$accents'"
step="a second click on the sign bit"
click_at "$sign_x" "$sign_y"
expect_display 0.30000000000000004
copy_exact 0.3000000000000000444089209850062616169452667236328125

# The expression entry: Ctrl+E moves the keyboard into it, Enter evaluates,
# Escape gives the keyboard back to the keys.
step="Ctrl+E fma(0.1, 10, -1) Return Escape"
keys ctrl+e
xdotool type --delay 20 'fma(0.1, 10, -1)'
keys Return Escape
expect_display 5.551115123125783e-17
copy_hex_float 0x1p-54

step="paste 0x1.8p3 with Ctrl+V"
printf '0x1.8p3' | xclip -selection clipboard
wait_for 50 clipboard_is 0x1.8p3 || fail "could not put 0x1.8p3 on the clipboard"
keys ctrl+v
expect_display 12 after-paste
copy_exact 12
step="paste 1.8q3 (not a number) with Ctrl+V"
printf '1.8q3' | xclip -selection clipboard
wait_for 50 clipboard_is 1.8q3 || fail "could not put 1.8q3 on the clipboard"
keys ctrl+v
sleep 0.3
expect_display 12

# Half precision: 16 bits on the bottom row; a click where bit 31 stands does nothing.
step="Escape F3 (f16)"
keys Escape F3
expect_accents "rgggggbbbbbbbbbb"
copy_bits 0000
step="f16: a click on bit 31 (above the width)"
click_at "$first_x" "$row31_y"
sleep 0.3
expect_display 0
copy_bits 0000
step="f16: a click on the sign bit (bit 15)"
read -r x y < <(key_at 0 0)
((y == row15_y)) || fail "the sign of f16 is drawn at y $y, not on the row of bit 15 ($row15_y)"
click_at "$x" "$y"
expect_display -0
copy_bits 8000

# A layout of one's own: Ctrl+O and Ctrl+P move the keyboard into the exponent
# and fraction boxes, Enter sets the width and gives the keyboard back to the page.
step="F9, Ctrl+O 3 Return (e3m10)"
keys F9 ctrl+o 3 Return
expect_accents "rgggbbbbbbbbbb"
copy_bits 0000
step="Ctrl+P 4 Return 7 (e3m4, and 7 typed on the page)"
keys ctrl+p 4 Return 7
expect_display 7
copy_bits 5C
copy_hex_float 0x1.cp+2
step="Escape (e3m4)"
keys Escape
expect_accents "rgggbbbb"

kill -0 "$app_pid" 2>/dev/null || fail "the application exited early"
if grep -q '^bexaro:' "$work/app.err"; then fail "the application reported an error"; fi
# SIGTERM ends the program once what the user changed is written: the page on screen among it.
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status == 143 ]] || fail "status $status after SIGTERM, not 143"
state="$XDG_STATE_HOME/bexaro/state.json"
jq -e '.sections.App.Page == "float"' "$state" >/dev/null || fail "the float page was not saved: $(cat "$state" 2>&1)"
echo "float window end to end: all steps passed"
