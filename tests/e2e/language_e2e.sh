#!/usr/bin/env bash
# End to end in other languages: the real bexaro window on a private Xvfb, read
# over AT-SPI (language_check.py) under German and under Arabic. The words it
# expects are the catalogue's own, looked up with gettext(1) in the catalogues
# the program reads; the Arabic window is mirrored, its bit grid is not; the
# German About box closes with Qt's own German word.
# Screenshots window-de.png and window-ar.png go to $BEXARO_SCREENSHOT_DIR when
# set (docs/screenshots), else to a temporary folder.
# Usage: language_e2e.sh path/to/bexaro path/to/locale-dir   (exit 77: a needed tool is missing)
set -euo pipefail

app=${1:?usage: language_e2e.sh path/to/bexaro path/to/locale-dir}
locale_dir=${2:?}
here=$(dirname "${BASH_SOURCE[0]}")
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

for tool in Xvfb dbus-run-session gettext; do
    if ! command -v "$tool" >/dev/null; then
        echo "language_e2e: $tool is not installed; skipping" >&2
        exit 77
    fi
done
if [[ ! -x $launcher ]] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "language_e2e: the AT-SPI bus or pyatspi is not installed; skipping" >&2
    exit 77
fi
# Read whole first: grep -q would stop reading early, and pipefail take the broken pipe for a failure.
locales=$(locale -a)
for locale in de_DE.utf8 ar_EG.utf8; do
    if ! grep -qx "$locale" <<<"$locales"; then
        echo "language_e2e: the locale $locale is not installed (locales-all); skipping" >&2
        exit 77
    fi
done

source "$here/private_xvfb.sh"
work=$(mktemp -d)
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
shots=${BEXARO_SCREENSHOT_DIR:-$work/screenshots}
mkdir -p "$shots"
xvfb_pid=""
session_pid=""
cleanup() {
    local helper_pids=()
    if [[ -s $work/pids ]]; then mapfile -t helper_pids <"$work/pids"; fi
    stop_processes "${helper_pids[@]}" "$session_pid" "$xvfb_pid"
    if [[ -z ${KEEP_E2E:-} ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
    echo "language_e2e: FAIL: $*" >&2
    exit 1
}

start_private_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
unset AT_SPI_BUS_ADDRESS
export ATSPI_APP_ERR=$work/app.err ATSPI_PIDS=$work/pids

# translated LANGUAGE LOCALE TEXT [CONTEXT]: the catalogue's word for TEXT, which must be another.
translated() {
    local word
    word=$(LANGUAGE=$1 LC_ALL=$2 TEXTDOMAINDIR=$locale_dir gettext -d bexaro ${4:+-c "$4"} "$3")
    [[ $word != "$3" ]] || fail "the $1 catalogue in $locale_dir does not translate '$3'"
    printf '%s' "$word"
}

# Qt's own German for the About box's Close button, from Qt's translations
# (qt6-translations-l10n), which the window loads for the catalogue's language.
qt_close=()
[[ -f /usr/share/qt6/translations/qtbase_de.qm ]] && qt_close=("Schließen")

for case in "de de_DE.UTF-8 ltr" "ar ar_EG.UTF-8 rtl"; do
    read -r language locale direction <<<"$case"
    close=()
    [[ $language == de ]] && close=("${qt_close[@]}")
    # A menu's accessible name goes without the & that marks its access key.
    menu=$(translated "$language" "$locale" "&View")
    # A key's name is the page's word.
    key=$(translated "$language" "$locale" "Add" page)
    status=0
    dbus-run-session -- "$python" "$here/language_check.py" "$app" "$language" "$locale" "${menu//&/}" "$key" \
        "$direction" "$shots/window-$language.png" "${close[@]}" 2>"$work/session.err" &
    session_pid=$!
    wait "$session_pid" || status=$?
    session_pid=""
    rm -f "$work/pids"
    if ((status != 0)); then
        echo "--- D-Bus session (helper's errors included) ---" >&2
        cat "$work/session.err" >&2
        echo "--- application stderr ---" >&2
        cat "$work/app.err" >&2 || true
        exit 1
    fi
done
if grep -q '^bexaro:' "$work/app.err"; then
    cat "$work/app.err" >&2
    fail "the application reported an error"
fi
echo "language end to end: all steps passed"
