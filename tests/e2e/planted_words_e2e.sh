#!/usr/bin/env bash
# Words are translated, values never: the real bexaro terminal UI in a private
# tmux server, in German, with the German catalogue in which a translator has
# written "DEZ" for the decimal row's label "DEC" and "dez" for the key "dec".
# The labels and keys say so; the hexadecimal value DEC still reads DEC in the
# display and in the HEX row, on both pages, and the display's notice after a
# division by zero is still German.
# Usage: planted_words_e2e.sh path/to/bexaro path/to/de.po   (exit 77: a needed tool is missing)
set -euo pipefail
export LC_ALL=C.UTF-8 # so that bash and grep read the screen as UTF-8

bexaro=$(realpath "${1:?usage: planted_words_e2e.sh path/to/bexaro path/to/de.po}")
german=$(realpath "${2:?}")
for tool in tmux msgfmt gettext python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
locales=$(locale -a)
if ! grep -qx de_DE.utf8 <<<"$locales"; then
    echo "SKIP: the locale de_DE.utf8 is not installed (locales-all)"
    exit 77
fi

socket="bexaro-planted-e2e-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
socket_path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
work=$(mktemp -d)
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -f "$socket_path"
    rm -rf "$work"
}
trap cleanup EXIT

# The program reads its catalogues from ../locale beside its own directory: a
# copy of it beside the planted catalogue reads that one.
mkdir -p "$work/bin" "$work/locale/de/LC_MESSAGES"
cp "$bexaro" "$work/bin/bexaro"
# The terminal host is a module the program loads from beside itself.
cp "$(dirname "$bexaro")/bexaro-terminal.so" "$work/bin/"
python3 - "$german" "$work/planted.po" <<'EOF'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
for word, planted in (("DEC", "DEZ"), ("dec", "dez")):
    text, found = re.subn(r'(msgctxt "page"\nmsgid "%s"\nmsgstr )"[^"]*"' % word, r'\1"%s"' % planted, text)
    if found != 1:
        sys.exit("the German catalogue has no page word '%s'" % word)
open(sys.argv[2], "w", encoding="utf-8").write(text)
EOF
msgfmt --check --output-file="$work/locale/de/LC_MESSAGES/bexaro.mo" "$work/planted.po"
word() { LANGUAGE=de LC_ALL=de_DE.UTF-8 TEXTDOMAINDIR="$work/locale" gettext -d bexaro -c page "$1"; }
[[ $(word DEC) == DEZ && $(word dec) == dez ]] || {
    echo "FAIL: the planted catalogue does not read DEZ and dez"
    exit 1
}

pane=planted
screen() { tm capture-pane -p -t "$pane"; }
fail() {
    echo "FAIL ($page page): $*"
    echo "--- screen ---"
    screen || true
    exit 1
}
wait_for() {
    for _ in $(seq 200); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.05
    done
    fail "waited in vain for '$1'"
}
settled() {
    local shot
    shot=$(screen)
    until sleep 0.1 && [[ "$(screen)" == "$shot" ]]; do shot=$(screen); done
    printf '%s\n' "$shot"
}
# How many times a text stands on the screen as a word of its own.
count() { grep -ow -- "$1" <<<"$2" | wc -l; }
# The display's row: the first with a box side on it, its number at the right edge.
display_row() { grep -m1 '│' <<<"$1"; }
start() {
    page=$1
    tm respawn-pane -k -t "$pane" "env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES LANGUAGE=de LANG=de_DE.UTF-8 \
        sh -c '\"$work/bin/bexaro\" --fresh --page $1 --ui terminal; echo EXITED-\$?; exec sleep 600'"
}

tm new-session -d -s "$pane" -x 80 -y 24 "sleep 600"

# The programmer page: the value DEC in hexadecimal, beside the label DEZ.
start programmer
wait_for DEZ
tm send-keys -t "$pane" F5
tm send-keys -t "$pane" d e c
wait_for "DEC│"
shot=$(settled)
[[ "$(display_row "$shot")" =~ DEC│[^│]*$ ]] || fail "the display should read DEC"
(($(count DEZ "$shot") == 1)) || fail "DEZ should stand once, as the label, not for the value DEC"
(($(count DEC "$shot") == 2)) || fail "the value DEC should stand in the display and in the HEX row"
# Its digits may stand in groups: 3 564.
grep -Eq 'DEZ +3 ?564' <<<"$shot" || fail "the decimal row should be labelled DEZ"
tm send-keys -t "$pane" q
wait_for EXITED-0

# The basic page: the key "dec" says dez, the value DEC stays; the notice is German.
start basic
wait_for dez
tm send-keys -t "$pane" F5
tm send-keys -t "$pane" d e c
shot=$(settled)
[[ "$(display_row "$shot")" =~ DEC│[^│]*$ ]] || fail "the display should read DEC"
(($(count DEZ "$shot") == 0)) || fail "the value DEC should not read DEZ"
grep -Eq '│ +dez +│' <<<"$shot" || fail "the key dec should say dez"
tm send-keys -t "$pane" / 0 =
wait_for "$(word "Divide by zero")"
tm send-keys -t "$pane" q
wait_for EXITED-0
echo "ok: words in the planted catalogue's German, values as they are"
