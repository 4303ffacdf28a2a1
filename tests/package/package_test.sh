#!/usr/bin/env bash
# The Debian package as a user gets it: cpack builds the .deb, dpkg-deb unpacks
# it into a private root (nothing is installed on this machine), and the
# unpacked program runs from there: a key script, --version, its terminal module,
# its window on a private Xvfb (which proves that it finds its module in the unpacked tree),
# its manual page, its --help in German from the unpacked catalogue (one for
# every language of po/LINGUAS is packed). The desktop entry and the AppStream metadata are validated,
# and lintian must find neither errors nor warnings.
# Usage: package_test.sh path/to/CPackConfig.cmake path/to/bexaro_close_x11_window
#        (exit 77: a needed tool is missing)
set -uo pipefail
export LC_ALL=C.UTF-8

cpack_config=${1:?usage: package_test.sh CPackConfig.cmake close-window-tool}
close_window=${2:?}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian man desktop-file-validate appstreamcli Xvfb xdotool xprop xwininfo gettext; do
    if ! command -v "$tool" >/dev/null; then
        echo "package_test: $tool is not installed; skipping"
        exit 77
    fi
done
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/private_xvfb.sh"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
trap 'stop_processes "$app_pid" "$xvfb_pid"; rm -rf "$work"' EXIT
failures=0
check() {  # check NAME EXPECTED ACTUAL
    if [[ "$2" == "$3" ]]; then
        echo "ok: $1"
    else
        printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}
fail() {
    echo "package_test: FAIL: $*"
    exit 1
}

# --- Build and unpack ---
cpack --config "$cpack_config" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/package/bexaro_*.deb)
[[ -f ${debs[0]} ]] || fail "cpack wrote no bexaro_*.deb"
deb=${debs[0]}
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"
bexaro=$root/usr/bin/bexaro

# --- The package's control data ---
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libncursesw6* ]] ||
    fail "Depends lacks what dpkg-shlibdeps should have found: $depends"
check "recommends" "qt6-wayland" "$(dpkg-deb -f "$deb" Recommends)"
check "section" "math" "$(dpkg-deb -f "$deb" Section)"

# Info tags (I:) are allowed; see the report in cmake/Packaging.cmake.
lintian "$deb" >"$work/lintian" 2>&1
check "lintian: no errors or warnings" "" "$(grep -E '^[EW]:' "$work/lintian")"

# --- The program ---
check "key script" "15" "$("$bexaro" --keys "1 2 + 3 =" 2>&1)"
version=$("$bexaro" --version 2>&1)
[[ $version =~ ^bexaro\ [0-9]+\.[0-9]+\.[0-9]+$'\n'Licence:\ MIT$ ]] || fail "--version printed '$version'"
echo "ok: --version"
# The program links no user-interface library: the terminal UI is a module of
# its own, which the unpacked program finds and asks whether it can draw here.
ldd "$bexaro" | grep -qE 'ncurses|tinfo|Qt6' && fail "the program links a user-interface library: $(ldd "$bexaro")"
[[ -n $(find "$root/usr/lib" -name bexaro-terminal.so) ]] || fail "the package holds no terminal module"
check "the terminal module, asked without a terminal" "bexaro: cannot start the terminal UI: standard input is not a terminal" \
    "$("$bexaro" --ui terminal </dev/null 2>&1)"

# --- The message catalogues: every language's, and the program finds them from its own place ---
listing=$(dpkg-deb -c "$deb")
for language in $(grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/../../po/LINGUAS"); do
    grep -q " \./usr/share/locale/$language/LC_MESSAGES/bexaro\.mo$" <<<"$listing" ||
        fail "the package holds no catalogue for $language"
done
echo "ok: a catalogue for every language"
english="Show this help and exit"
german=$(LANGUAGE=de LC_ALL=de_DE.UTF-8 TEXTDOMAINDIR=$root/usr/share/locale gettext -d bexaro "$english")
[[ $german != "$english" ]] || fail "the German catalogue does not translate '$english'"
LANGUAGE=de LC_ALL=de_DE.UTF-8 "$bexaro" --help | grep -qF -- "$german" ||
    fail "--help under LANGUAGE=de does not say '$german'"
echo "ok: --help in German"

# --- The window: found through the unpacked module, with its class and icon ---
start_private_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
# A Qt option, for Qt: the window's place on the screen.
"$bexaro" --ui window -qwindowgeometry +7+9 >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
window=""
for ((i = 0; i < 150; i++)); do
    window=$(xdotool search --onlyvisible --name '^Bexaro$' 2>/dev/null | head -n1)
    [[ -n $window ]] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -n $window ]] || fail "no window titled Bexaro appeared: $(cat "$work/app.err")"
module=$(grep -o "$root/usr/lib/[^ ]*/bexaro-window.so" "/proc/$app_pid/maps" | head -n1)
[[ -n $module ]] || fail "the window is up, but not through the unpacked module"
echo "ok: window through $module"

desktop=$(find "$root/usr/share/applications" -name '*.desktop')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
check "WM_CLASS matches the desktop entry" "WM_CLASS(STRING) = \"bexaro\", \"$wm_class\"" "$(xprop -id "$window" WM_CLASS)"
# Qt hands X11 the icon's sizes up to 128 pixels.
check "window icon sizes" "16 32 48 64 128" "$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | xargs)"
check "Qt's -qwindowgeometry reached Qt" "7 9" "$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left [XY]: *//p' | xargs)"

# Closed as a person closes it: the program ends with status 0 and nothing on stderr.
"$close_window" "$window" || fail "cannot ask the window to close"
for ((i = 0; i < 100; i++)); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end when its window was closed"
wait "$app_pid"
check "closed window: exit status" 0 "$?"
app_pid=""
check "closed window: nothing on stderr" "" "$(cat "$work/app.err")"

# --- The manual page, the desktop entry, the metadata, the completion ---
man_page=$root/usr/share/man/man1/bexaro.1.gz
MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" >"$work/man.txt" 2>"$work/man.err"
check "man page: no warnings" "" "$(cat "$work/man.err")"
grep -q '^SYNOPSIS' "$work/man.txt" || fail "the manual page has no SYNOPSIS"
grep -q -- '--keys TOKENS' "$work/man.txt" || fail "the manual page does not describe --keys"
check "desktop-file-validate" "" "$(desktop-file-validate "$desktop" 2>&1)"
grep -q '^GenericName\[de\]=' "$desktop" || fail "the desktop entry has no German generic name"
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 ||
    { cat "$work/appstream"; fail "appstreamcli validate failed"; }
echo "ok: appstreamcli validate"
grep -q '<summary xml:lang="de">' "$metainfo" || fail "the AppStream metadata has no German summary"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
    [[ -f $root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png ]] || fail "no ${size}x${size} icon"
done
[[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg ]] || fail "no scalable icon"
check "completion: --ui values" "auto window terminal" "$(bash -c '
    source "$1"; COMP_WORDS=(bexaro --ui ""); COMP_CWORD=2; _bexaro; echo "${COMPREPLY[*]}"' _ \
    "$root/usr/share/bash-completion/completions/bexaro")"
[[ -f $root/usr/share/doc/bexaro/copyright ]] || fail "no copyright file"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package: all checks passed"
