#!/usr/bin/env bash
# The machine interfaces say the same bytes in every language: every golden
# key script (tests/scripts) with and without --trace, and --eval in text and
# JSON, run under German, Arabic and Japanese (LANGUAGE, LC_ALL and LANG all
# set, as a desktop sets them) print exactly what they print under the C locale,
# on stdout and on stderr, with the same exit status.
#
# Why this would catch a catalogue applied to them: the program's catalogues,
# built from po/, are where the program finds them, and the German one
# translates "Divide by zero" (checked first, with gettext(1) on the very
# catalogue the program reads); divide_by_zero.keys shows that text in its
# trace. A script host or page that looked its texts up would print the German.
# Usage: locale_invariance_test.sh path/to/bexaro path/to/locale-dir   (exit 77: a locale is missing)
set -u
bexaro=${1:?usage: locale_invariance_test.sh path/to/bexaro path/to/locale-dir}
locale_dir=${2:?}
scripts=$(dirname "$0")/../scripts

languages=("de:de_DE.UTF-8" "ar:ar_EG.UTF-8" "ja:ja_JP.UTF-8")
available=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
for language in "${languages[@]}"; do
    wanted=$(tr '[:upper:]' '[:lower:]' <<<"${language#*:}" | sed 's/utf-8/utf8/')
    if ! grep -qx "$wanted" <<<"$available"; then
        echo "locale_invariance_test: the locale ${language#*:} is not installed (locales-all); skipping"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The proof that a translation is at hand: the German catalogue translates a trace's text.
english="Divide by zero"
# The page's words are in the context "page", as hosts look them up.
german=$(LANGUAGE=de LC_ALL=de_DE.UTF-8 TEXTDOMAINDIR=$locale_dir gettext -d bexaro -c page "$english")
[[ $german != "$english" ]] || fail "the German catalogue in $locale_dir does not translate '$english'"
grep -qF "\"display\":\"$english\"" "$scripts/divide_by_zero.expected.jsonl" ||
    fail "divide_by_zero.expected.jsonl no longer shows '$english'"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME ENV... -- ARGS...: runs the program with standard input from $input,
# into $work/NAME.{out,err,status}.
run() {
    local name=$1
    shift
    local environment=()
    while [[ $1 != -- ]]; do
        environment+=("$1")
        shift
    done
    shift
    env -i PATH="$PATH" HOME="$work" "${environment[@]}" "$bexaro" "$@" <"$input" >"$work/$name.out" 2>"$work/$name.err"
    echo $? >"$work/$name.status"
}

# same DESCRIPTION ARGS...: every language against the C locale.
same() {
    local what=$1
    shift
    run c LC_ALL=C -- "$@"
    for language in "${languages[@]}"; do
        local code=${language%%:*} locale=${language#*:}
        run "$code" LANGUAGE="$code" LC_ALL="$locale" LANG="$locale" LC_MESSAGES="$locale" -- "$@"
        for part in out err status; do
            cmp -s "$work/c.$part" "$work/$code.$part" || {
                fail "$what under $locale: the $part differs from the C locale's"
                diff "$work/c.$part" "$work/$code.$part" | head -n 6
            }
        done
    done
    checked=$((checked + 1))
}

checked=0
for keys in "$scripts"/*.keys; do
    input=$keys
    same "$(basename "$keys") --trace" --keys - --trace
    same "$(basename "$keys")" --keys -
done

input=/dev/null
while IFS='#' read -r expression options; do
    read -ra words <<<"$options"
    same "--eval '$expression' $options" --eval "$expression" "${words[@]}"
    same "--eval '$expression' $options --json" --eval "$expression" "${words[@]}" --json
done <<'CASES'
(0x1F << 3) | 7#
-1#--base hex
255#--word 8 --unsigned --base bin
1 / 0#
(1 + 2#
zz + 1#--base hex
x#
300#--word 8
CASES
input=$work/lines
printf '1 + 1\nff\n(\n0x80 >> 1\n' >"$input"
same "--eval - (lines from standard input)" --eval - --base hex
same "--eval - --json (lines from standard input)" --eval - --json

echo "$checked runs compared under ${#languages[@]} languages"
((failures == 0)) || exit 1
echo "locale_invariance_test: all the same"
