#!/usr/bin/env bash
# End to end: the real bexaro binary in its window on a private Xvfb, driven by
# real X11 key events (xdotool). The display is read back the way a person
# would take it away: Ctrl+C shares it and the clipboard (xclip) holds it.
# Screenshots go to $BEXARO_SCREENSHOT_DIR when set, else to a temporary folder.
# Usage: window_e2e.sh path/to/bexaro   (exit 77: a needed tool is missing)
set -euo pipefail

app=${1:?usage: window_e2e.sh path/to/bexaro}
for tool in Xvfb xdotool xclip jq; do
    if ! command -v "$tool" >/dev/null; then
        echo "window_e2e: $tool is not installed; skipping" >&2
        exit 77
    fi
done

source "$(dirname "${BASH_SOURCE[0]}")/private_xvfb.sh"
work=$(mktemp -d)
# The program keeps its state and settings here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
shots=${BEXARO_SCREENSHOT_DIR:-$work/screenshots}
mkdir -p "$shots"
xvfb_pid=""
app_pid=""
xvfb_large_pid=""
cleanup() {
    stop_processes "$app_pid" "$xvfb_pid" "$xvfb_large_pid"
    if [[ -z ${BEXARO_SCREENSHOT_DIR:-} && -z ${KEEP_E2E:-} ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "window_e2e: FAIL: $*" >&2
    echo "--- application stderr ---" >&2
    cat "$work/app.err" >&2 || true
    exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts clients;
# -noreset keeps it from resetting, as a desktop would, when its last client leaves.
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

keys() { xdotool key --clearmodifiers "$@"; }

clipboard_is() { [[ $(xclip -o -selection "$1" 2>/dev/null) == "$2" ]]; }

# Shares the display with Ctrl+C and checks what reached the clipboard.
expect_display() {
    local want=$1
    # A marker first, so that a share that copies nothing is not mistaken for one that did.
    # Not after a paste: the window may not have read the clipboard yet (it may be
    # writing its saved state), and the pasted text already differs from the display.
    [[ ${2:-} == after-paste ]] || printf 'nothing shared' | xclip -selection clipboard
    keys ctrl+c
    wait_for 50 clipboard_is clipboard "$want" ||
        fail "after '$step' the display shared '$(xclip -o -selection clipboard 2>/dev/null)', not '$want'"
    echo "ok: $step -> $want"
}

# screenshot FILE [WINDOW]: the main window unless another is named.
screenshot() {
    if ! command -v import >/dev/null; then
        [[ -n ${BEXARO_SCREENSHOT_DIR:-} ]] && fail "ImageMagick's import is needed for screenshots"
        return 0
    fi
    # The share's "Copied" note fades after 1.5 s; the picture should show the page alone,
    # unless it is of a note (SCREENSHOT_NOTE=1).
    [[ -n ${SCREENSHOT_NOTE:-} ]] || sleep 1.7
    import -window "${2:-$window}" "$shots/$1"
    # A palette of 256 colours keeps the files small; a window has fewer.
    convert "$shots/$1" +dither -colors 256 "PNG8:$shots/$1"
    echo "screenshot: $shots/$1"
}

step="1 2 + 3 Return"
keys 1 2 plus 3 Return
expect_display 15
clipboard_is primary 15 || fail "the share did not reach the primary selection"
screenshot window-dec.png

step="F5 (hexadecimal, formatted in lower case)"
keys F5
expect_display f

step="+ 1 Enter a b"
keys plus 1 KP_Enter a b
expect_display AB
screenshot window-hex.png

step="F8 (binary)"
keys F8
expect_display 10101011
step="2 9 (disabled in binary) 1"
keys 2 9 1
expect_display 1
step="1 0 1 0 1 0 1 1"
keys 1 0 1 0 1 0 1 1
expect_display 110101011
screenshot window-bin.png

step="F6 (decimal)"
keys F6
expect_display 427

step="Escape 8 / 0 ="
keys Escape 8 slash 0 equal
expect_display "Divide by zero"

step="keypad 7 * 6 Enter"
keys KP_7 KP_Multiply KP_6 KP_Enter
expect_display 42

step="the × and ÷ keys of a keyboard that has them: × 2 Return ÷ 4 Return"
keys multiply 2 Return division 4 Return
expect_display 21

step="Delete then a (disabled in decimal) 9"
keys Delete a 9
expect_display 9

# F1 opens the list of shortcuts beside the window; Escape closes it, and the page never hears that Escape.
find_shortcuts() {
    shortcuts=$(xdotool search --onlyvisible --name '^Keyboard shortcuts$' 2>/dev/null | head -n1)
    [[ -n $shortcuts ]]
}
keys F1
wait_for 50 find_shortcuts || fail "F1 opened no window titled Keyboard shortcuts"
screenshot window-shortcuts.png "$shortcuts"
xdotool windowfocus --sync "$shortcuts"
keys Escape
shortcuts_closed() { ! find_shortcuts; }
wait_for 50 shortcuts_closed || fail "Escape did not close the list of shortcuts"
xdotool windowfocus --sync "$window"
step="F1, then Escape in the list of shortcuts"
expect_display 9

# The programmer page, in the same window; the basic page keeps its state meanwhile.
step="Ctrl+2 (the programmer page)"
keys ctrl+2
expect_display 0

step="F4 (8-bit) F5 (hexadecimal) 8 1 > 1 Return"
keys F4 F5 8 1 greater 1 Return
expect_display 40
screenshot window-programmer.png

step="paste 0x1F with Ctrl+V"
printf '0x1F' | xclip -selection clipboard
wait_for 50 clipboard_is clipboard 0x1F || fail "could not put 0x1F on the clipboard"
keys ctrl+v
expect_display 1F after-paste

step="paste 0x100 (too big for 8 bits) with Ctrl+V"
printf '0x100' | xclip -selection clipboard
wait_for 50 clipboard_is clipboard 0x100 || fail "could not put 0x100 on the clipboard"
keys ctrl+v
expect_display 1F after-paste

step="Ctrl+1 (the basic page, as it was left)"
keys ctrl+1
expect_display 9

step="Alt+2 (the programmer page, as it was left)"
keys alt+2
expect_display 1F

# The expression entry: Ctrl+E moves the keyboard into it, Enter evaluates,
# Escape gives the keyboard back to the keys.
step="F6, then Ctrl+E (1+2)<<3 Return Escape"
keys F6 ctrl+e
xdotool type --delay 20 '(1+2)<<3'
keys Return Escape
expect_display 24

# history_top: the y of the history's first row, found as a person finds it:
# the list is the white box in the window's bottom right corner.
history_top() {
    import -window "$window" "$work/history.png"
    local width height
    read -r width height < <(identify -format '%w %h' "$work/history.png")
    # The column of pixels near the right edge, from the bottom up: past the
    # status line and the frame to the list's white, then to the first pixel
    # above it that is not white.
    convert "$work/history.png" -crop "1x${height}+$((width - 24))+0" +repage txt:- |
        awk -F'[ ,:]+' 'NR > 1 { y = $2; white[y] = ($0 ~ /#FFFFFF/) } END {
            for (y = '"$((height - 1))"'; y > 0 && !white[y]; y--) {}
            for (; y > 0 && white[y]; y--) {}
            print y + 12 }'
}
step="Escape (clear)"
keys Escape
expect_display 0
step="a click on the expression in the history"
if command -v import >/dev/null && command -v convert >/dev/null; then
    row_y=$(history_top)
    width=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, size, "x"); print size[1] }')
    xdotool mousemove --window "$window" $((width - 100)) "$row_y" click 1
    expect_display 24
fi

step="Ctrl+E (1 + 2 Return: refused, the text stays and the display does not change"
keys ctrl+e
xdotool type --delay 20 '(1 + 2'
keys Return
screenshot window-expression-error.png
# What the entry holds, copied from it as a person would.
keys ctrl+a ctrl+c
wait_for 50 clipboard_is clipboard '(1 + 2' ||
    fail "the refused text did not stay in the entry: '$(xclip -o -selection clipboard 2>/dev/null)'"
echo "ok: $step"
step="Escape, after the refused expression"
keys Escape
expect_display 24

# Grouped digits: a 64-bit value in hexadecimal, its binary row on two lines.
# What is copied stays as the page wrote it; what is drawn changes with Ctrl+G.
step="F12 F5 F E D C B A 9 8 7 6 5 4 3 2 1 0 (digits grouped)"
keys ctrl+e ctrl+a BackSpace Escape F12 F5 F E D C B A 9 8 7 6 5 4 3 2 1 0
expect_display FEDCBA9876543210
screenshot window-grouped.png
if command -v import >/dev/null && command -v compare >/dev/null; then
    import -window "$window" "$work/grouped.png"
    keys ctrl+g
    # The drawing changes once the window has redrawn: the digits close up.
    differs() {
        import -window "$window" "$work/plain.png"
        ! compare -metric AE "$work/grouped.png" "$work/plain.png" null: 2>/dev/null
    }
    wait_for 50 differs || fail "Ctrl+G did not change how the digits are drawn"
    echo "ok: Ctrl+G draws the digits without their groups"
    keys ctrl+g
fi
# The word-size box: Enter sets the size and gives the keys back to the page;
# a size out of range is refused, and the word stays as it was.
step="Ctrl+W 1 6 Return 7 (a 16-bit word, and 7 typed on the page)"
keys ctrl+w 1 6 Return 7
expect_display 7
step="Ctrl+W 6 5 Return Escape 8 9 (65 refused: still 16 bits, and 8 9 typed on the page)"
keys ctrl+w 6 5 Return Escape 8 9
expect_display 789
keys F12

step="F6, then paste 24 with Ctrl+V"
keys F6
printf '24' | xclip -selection clipboard
wait_for 50 clipboard_is clipboard 24 || fail "could not put 24 on the clipboard"
keys ctrl+v
expect_display 24 after-paste

kill -0 "$app_pid" 2>/dev/null || fail "the application exited early"
if grep -q '^bexaro:' "$work/app.err"; then fail "the application reported an error"; fi

# SIGTERM ends the program by the signal, once what the user changed is written:
# the page on screen, its value and the window's size for each page.
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status == 143 ]] || fail "status $status after SIGTERM, not 143"
state="$XDG_STATE_HOME/bexaro/state.json"
jq -e '.version == 2 and .sections.App.Page == "programmer" and .sections.Programmer.Value == 24 and
       .sections.Window["programmer.Width"] > 0 and .sections.Window["basic.Height"] > 0' "$state" >/dev/null ||
    fail "the state was not saved at SIGTERM: $(cat "$state" 2>&1)"
echo "ok: SIGTERM -> the page, its value and each page's window size saved"

# --- The programmer page at its least size, as it opens and large, at 1x and 2x ---
# A fresh state each time, so that the page opens at its own size. No window
# manager runs here to hold the window to its least size: the test reads the
# least size from the hints the window gives the desktop and sets it itself.
geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }'; }
least_size() { xprop -id "$window" WM_NORMAL_HINTS | awk '/minimum size/ { print $5, $7 }'; }
resize_to() {
    xdotool windowsize --sync "$window" "$1" "$2" 2>/dev/null || xdotool windowsize "$window" "$1" "$2"
    local now
    now_is() { now=$(geometry); [[ $now == "$1 $2" ]]; }
    wait_for 50 now_is "$1" "$2" || fail "the window is $now, not $1 $2"
}
start_fresh() {
    export XDG_STATE_HOME="$work/state-$1" XDG_CONFIG_HOME="$work/config-$1"
    shift
    "$app" --ui window "$@" >"$work/app.out" 2>"$work/app.err" &
    app_pid=$!
    wait_for 150 find_window || fail "no window titled Bexaro appeared"
    xdotool windowfocus --sync "$window"
}
stop_app() {
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}
# sizes SUFFIX LARGE_WIDTH LARGE_HEIGHT: the three pictures, and the page at work at its least size.
sizes() {
    local suffix=$1 width height
    start_fresh "sizes$suffix" --page programmer
    screenshot "window-programmer-default$suffix.png"
    read -r width height < <(least_size)
    [[ -n $width ]] || fail "the window gives the desktop no least size"
    resize_to "$width" "$height"
    screenshot "window-programmer-min$suffix.png"
    step="at the least size ($width x $height$suffix): 1 2 + 3 Return"
    keys 1 2 plus 3 Return
    expect_display 15
    # A note (here: a value narrowed by a smaller word) shows in the status line, over no key.
    step="at the least size: 3 0 0 F4 (8 bits)"
    keys 3 0 0 F4
    # Before the display is checked: that copies it, and "Copied" would take the note's place.
    sleep 0.3
    SCREENSHOT_NOTE=1 screenshot "window-programmer-note-min$suffix.png"
    expect_display 44
    keys F2
    # The bits are put away at this size; asked for, they come back and the window grows to show them.
    step="at the least size: Ctrl+B (the bits)"
    keys ctrl+b
    grown() { read -r _ now_height < <(geometry); ((now_height > height)); }
    wait_for 50 grown || fail "Ctrl+B did not grow the window for the bits: $(geometry)"
    echo "ok: $step -> $(geometry)"
    resize_to "$2" "$3"
    screenshot "window-programmer-large$suffix.png"
}
sizes "" 1000 740
stop_app

# Twice the scale, as on a high-density screen, on a screen of its own large enough for it.
mkdir -p "$work/large"
first_xvfb_pid=$xvfb_pid
start_private_xvfb "$work/large" 2200x1700 || fail "the large Xvfb did not start: $(cat "$work/large/xvfb.err")"
xvfb_large_pid=$xvfb_pid
xvfb_pid=$first_xvfb_pid
export QT_SCALE_FACTOR=2
sizes "@2x" 2000 1520
# The list of shortcuts fits the screen, whose height is short of the list's at this scale.
keys F1
wait_for 50 find_shortcuts || fail "F1 opened no window titled Keyboard shortcuts"
read -r _ list_height < <(xdotool getwindowgeometry "$shortcuts" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
((list_height <= 1700)) || fail "the list of shortcuts is $list_height pixels high, on a screen of 1700"
echo "ok: F1 at 2x -> a list $list_height pixels high"
stop_app
start_fresh basic2x --page basic
screenshot window-basic-default@2x.png
stop_app
unset QT_SCALE_FACTOR
echo "window end to end: all steps passed"
