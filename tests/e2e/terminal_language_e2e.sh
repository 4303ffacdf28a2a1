#!/usr/bin/env bash
# End to end in other languages: the real bexaro terminal UI in a private tmux
# server at 80x24, under Japanese and Chinese (characters two cells wide) and
# German (long words). On both pages no row is wider than the terminal, every
# box closes in line, the words shown are the catalogue's (read with gettext(1)
# from the catalogues the program reads, so that a translator's better word
# does not break the test), whole or cut with "…"; the help keeps to its two
# rows, the expression prompt and its notes, the status line's refusals and
# notes are in the language and cut cleanly, keys still compute, and the
# request to enlarge a terminal too small is centred by cells. terminal_screen_check.py measures the screen
# in cells. With BEXARO_SCREENSHOT_DIR set, the Japanese pages are captured
# there (docs/screenshots/terminal-ja.txt and terminal-ja-basic.txt).
# Usage: terminal_language_e2e.sh path/to/bexaro path/to/locale-dir   (exit 77: a needed tool is missing)
set -euo pipefail
export LC_ALL=C.UTF-8 # so that bash and grep read the screen as UTF-8

bexaro=$(realpath "${1:?usage: terminal_language_e2e.sh path/to/bexaro path/to/locale-dir}")
locale_dir=$(realpath "${2:?}")
check="python3 $(dirname "${BASH_SOURCE[0]}")/terminal_screen_check.py"
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"
needs tmux gettext python3
# Read whole first: grep -q would stop reading early, and pipefail take the broken pipe for a failure.
locales=$(locale -a)
for locale in ja_JP.utf8 zh_CN.utf8 de_DE.utf8; do
    if ! grep -qx "$locale" <<<"$locales"; then
        echo "SKIP: the locale $locale is not installed (locales-all)"
        exit 77
    fi
done

pane=language
fail() {
    echo "FAIL ($language): $*"
    echo "--- screen ---"
    screen || true
    exit 1
}
# A screen that two captures in a row agree on, so that no frame half drawn is judged.
settled() {
    local shot
    shot=$(screen)
    until sleep 0.1 && [[ "$(screen)" == "$shot" ]]; do shot=$(screen); done
    printf '%s\n' "$shot"
}
row_of() { settled | sed -n "$1p"; }

# word TEXT [CONTEXT]: the catalogue's word for TEXT in the language under test,
# or TEXT itself where the catalogue has none.
word() {
    LANGUAGE=$language LC_ALL=$locale TEXTDOMAINDIR=$locale_dir gettext -d bexaro ${2:+-c "$2"} "$1"
}
# The same, which must be another word than the English: the catalogue is complete.
translated() {
    local found
    found=$(word "$@")
    [[ $found != "$1" ]] || fail "the $language catalogue in $locale_dir does not translate '$1'"
    printf '%s' "$found"
}
# fill FORMAT VALUE...: the format with %1, %2.. replaced, as the program does.
fill() {
    local text=$1 i=1
    shift
    for value in "$@"; do
        text=${text//%$i/$value}
        i=$((i + 1))
    done
    printf '%s' "$text"
}

# start PAGE: the program on that page, as if run for the first time, in the language under test.
start() {
    tm respawn-pane -k -t "$pane" "env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANGUAGE=$language LANG=$locale \
        sh -c '\"$bexaro\" --fresh --page $1 --ui terminal; echo EXITED-\$?; exec sleep 600'"
}
quit() {
    tm send-keys -t "$pane" q
    wait_for "EXITED-0"
}

# The page on screen, laid out within 80x24: no row wider, boxes closed, not
# the request to enlarge the terminal, the help on its two rows with quitting
# on the lower one, and each of the words given whole or cut with "…".
check_page() {
    local shot problems
    shot=$(settled)
    [[ "$shot" == *"$(word "Enlarge the terminal")"* ]] && fail "the page does not fit 80x24"
    problems=$($check layout 80 <<<"$shot") || fail "the layout: $problems"
    problems=$($check words -- "$@" <<<"$shot") || fail "$problems"
    [[ "$(sed -n 24p <<<"$shot")" == *"$(word "q:quit")"* ]] || fail "quitting is not told on the lower help row"
    [[ -n "$(sed -n 23p <<<"$shot" | tr -d ' ')" ]] || fail "the upper help row is empty"
}

# 1 + 2 = computes 3 on the page shown.
check_computes() {
    # Delete clears; Escape would clear too, but with the key after it read as Alt+1.
    tm send-keys -t "$pane" DC
    expect_display "0?" # the basic page clears to an empty display
    tm send-keys -t "$pane" 1 + 2 =
    expect_display 3
}

# The expression prompt, its label and placeholder in the language, cut with
# "…" where they do not fit; a refusal's note and its "^" under the column it
# points at; a note too long for the row cut cleanly.
check_prompt() {
    local label placeholder note problems caret name
    label=$(fill "$(word "%1: ")" "$(word "Expression entry" page)")
    placeholder=$(fill "$(word "Type an expression, e.g. (0x1F << %1) | %2" page)" 3 7)
    tm send-keys -t "$pane" DC
    expect_display 0
    tm send-keys -t "$pane" :
    wait_for "$label"
    [[ "$(row_of 24)" == "$label"* ]] || fail "the prompt's row does not start with '$label'"
    problems=$($check words -- "$label$placeholder" <<<"$(row_of 24)") || fail "the prompt: $problems"
    tm send-keys -t "$pane" -l '(1 + 2'
    tm send-keys -t "$pane" Enter
    note=$(fill "$(word "expected '%1'" page)" ")")
    wait_for "^ $note"
    # Column 7, just past the text, is 6 cells after the label.
    caret=$($check column "^ $note" <<<"$(row_of 23)")
    ((caret == $($check cells "$label") + 6)) || fail "the caret is at cell $caret, not under column 7"
    expect_display 0
    # A note too long for what is left of its row after the "^": the name starts
    # one cell before the note's width, so that the note goes after the "^" and
    # runs past the row's end, where it is cut with "…".
    name=thisnameistoolongforanynoterow
    note=$(fill "$(word "unknown name '%1'" page)" "$name")
    caret=$(($($check cells "$note") - 1))
    ((caret + 2 + caret + 1 > 80)) || fail "the note '$note' is too short to be cut"
    tm send-keys -t "$pane" Escape
    wait_for "$(word "q:quit")"
    tm send-keys -t "$pane" :
    wait_for "$label${placeholder:0:3}"
    tm send-keys -t "$pane" -l "1+$(printf "%*s" $((caret - $($check cells "$label") - 2)) "")$name"
    tm send-keys -t "$pane" Enter
    wait_for "^ ${note:0:4}"
    [[ "$(row_of 23)" == *"…" ]] || fail "the long note is not cut with …: '$(row_of 23)'"
    (($($check column "^ " <<<"$(row_of 23)") == caret)) || fail "the note's ^ is not at cell $caret"
    problems=$($check words -- "$note" <<<"$(row_of 23)") || fail "the long note: $problems"
    problems=$($check layout 80 <<<"$(settled)") || fail "the layout with the prompt open: $problems"
    # Double-width characters typed in: the terminal's cursor stands after them,
    # two cells each, and a refusal's "^" under the first.
    tm send-keys -t "$pane" Escape
    wait_for "$(word "q:quit")"
    tm send-keys -t "$pane" :
    wait_for "$label${placeholder:0:3}"
    tm send-keys -t "$pane" -l "名前"
    wait_for "$label名前"
    settled >/dev/null
    (($(tm display-message -p -t "$pane" '#{cursor_x}') == $($check cells "$label") + 4)) ||
        fail "the cursor is at cell $(tm display-message -p -t "$pane" '#{cursor_x}'), not after 名前"
    tm send-keys -t "$pane" Enter
    note=$(fill "$(word "unexpected character '%1'" page)" "名")
    wait_for "^ $note"
    (($($check column "^ " <<<"$(row_of 23)") == $($check cells "$label"))) || fail "the ^ is not under 名"
    tm send-keys -t "$pane" Escape
    wait_for "$(word "q:quit")"
}

# A refusal and a note in the status line, in the language: 300 narrowed to
# 8 bits, then a digit too many for them.
check_status() {
    local problems
    tm send-keys -t "$pane" DC
    expect_display 0
    tm send-keys -t "$pane" 3 0 0 F4
    expect_display 44
    wait_for "$(fill "$(translated "Value narrowed to %1 bits")" 8)"
    tm send-keys -t "$pane" DC 1 2 8
    wait_for "$(fill "$(translated "Not taken: %1")" "$(translated "the number would not fit the word" page)")"
    expect_display 12
    problems=$($check layout 80 <<<"$(settled)") || fail "the layout with a refusal: $problems"
    tm send-keys -t "$pane" F2
    expect_display 12
}

# At each size too small for the page, the request to enlarge the terminal:
# its rows within the width and centred by their cells, each word whole or cut with "…".
check_too_small() {
    local size width height shot problems row content pad enlarge
    enlarge=$(word "Enlarge the terminal")
    for size in 40x12 16x8; do
        width=${size%x*} height=${size#*x}
        resize "$width" "$height"
        wait_for "${enlarge:0:2}"
        shot=$(settled)
        problems=$($check layout "$width" <<<"$shot") || fail "the request to enlarge at $size: $problems"
        problems=$($check words -- "$enlarge" \
            "$(fill "$(word "(now %1x%2, q quits)")" "$width" "$height")" <<<"$shot") || fail "at $size: $problems"
        while IFS= read -r row; do
            [[ -n "${row// /}" ]] || continue
            content=${row#"${row%%[! ]*}"}
            content=${content%"${content##*[! ]}"}
            pad=$(($($check column "$content" <<<"$row")))
            ((pad == (width - $($check cells "$content")) / 2)) || fail "'$content' is not centred at $size"
        done <<<"$shot"
    done
    resize 80 24
    wait_for "$(word "q:quit")"
}

capture() {
    if [[ -n ${BEXARO_SCREENSHOT_DIR:-} ]]; then
        mkdir -p "$BEXARO_SCREENSHOT_DIR"
        { echo "$1"; echo; settled; } >"$BEXARO_SCREENSHOT_DIR/$2"
    fi
}

language=ja locale=ja_JP.UTF-8
tm new-session -d -s "$pane" -x 80 -y 24 "sleep 600"

for case in "ja ja_JP.UTF-8" "zh_CN zh_CN.UTF-8"; do
    read -r language locale <<<"$case"
    echo "$language: the programmer page at 80x24"
    start programmer
    wait_for "$(translated "q:quit")"
    check_page "$(translated "clear" page)" "$(translated "signed" page)" "$(translated "unsigned" page)" \
        "$(fill "$(translated "%1-bit" page)" 32)" "Alt+1:$(translated "basic" page)" "$(translated "y:share")"
    check_computes
    if [[ $language == ja ]]; then
        tm send-keys -t "$pane" DC
        expect_display 0
        capture "Terminal UI (bexaro --page programmer --ui terminal) under LANGUAGE=ja LANG=ja_JP.UTF-8, 80x24, after 1 + 2 = and Delete." \
            terminal-ja.txt
    fi
    echo "$language: a refusal and a note in the status line"
    check_status
    echo "$language: the expression prompt and its notes"
    check_prompt
    echo "$language: the basic page"
    tm send-keys -t "$pane" M-1
    wait_for "Alt+2:$(translated "programmer" page)"
    check_page "Alt+2:$(translated "programmer" page)" "$(translated "g:group")"
    check_computes
    if [[ $language == ja ]]; then
        capture "Terminal UI (bexaro --ui terminal) under LANGUAGE=ja LANG=ja_JP.UTF-8, 80x24, after 1 + 2 =." \
            terminal-ja-basic.txt
    fi
    echo "$language: a terminal too small asks to be enlarged, centred"
    check_too_small
    quit
done

# German: whatever the catalogue holds, its long words must fit or end in "…".
language=de locale=de_DE.UTF-8
echo "de: both pages, no word cut but with …"
start programmer
wait_for "$(word "q:quit")"
check_page "$(word "clear" page)" "$(word "signed" page)" "$(word "unsigned" page)" \
    "$(fill "$(word "%1-bit" page)" 32)" "Alt+1:$(word "basic" page)" "$(word "Y:copy as")"
check_computes
check_prompt
tm send-keys -t "$pane" M-1
wait_for "Alt+2:$(word "programmer" page)"
check_page "Alt+2:$(word "programmer" page)" "$(word "g:group")"
check_computes
quit

echo "PASS"
