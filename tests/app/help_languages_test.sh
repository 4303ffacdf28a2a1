#!/usr/bin/env bash
# --help in every language of po/LINGUAS: translated (it differs from the
# English one), no line wider than 80 terminal columns, wide characters
# counting two, and lines filled to near that width (a wrap that counted bytes
# broke Cyrillic, Arabic and Chinese lines at half of it).
# Usage: help_languages_test.sh path/to/bexaro path/to/po/LINGUAS
set -euo pipefail
bexaro=$1
linguas=$2
declare -A locales=([de]=de_DE [fr]=fr_FR [es]=es_ES [pt_BR]=pt_BR [ru]=ru_RU [ja]=ja_JP [zh_CN]=zh_CN [ar]=ar_EG)
english=$(LANGUAGE= LC_ALL=C.UTF-8 "$bexaro" --help)
status=0
for language in $(grep -v '^#' "$linguas"); do
    locale=${locales[$language]:-}
    [[ -n $locale ]] || { echo "FAIL: no locale known for $language" >&2; status=1; continue; }
    help=$(LANGUAGE=$language LC_ALL=$locale.UTF-8 "$bexaro" --help)
    [[ $help != "$english" ]] || { echo "FAIL: $language: --help is the English one" >&2; status=1; continue; }
    read -r widest first < <(python3 -c '
import sys, unicodedata
def columns(line):
    return sum(0 if unicodedata.combining(c) else 2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)
lines = sys.stdin.read().split("\n")
# The description: the lines after the usage lines, up to the first empty one.
description = [line for line in lines[:lines.index("")] if "bexaro" not in line]
print(max(columns(line) for line in lines), columns(description[0]) if len(description) > 1 else 80)' <<<"$help")
    if ((widest > 80)); then
        echo "FAIL: $language: --help has a line of $widest columns" >&2
        status=1
    elif ((first < 60)); then
        echo "FAIL: $language: the description wraps after $first columns" >&2
        status=1
    else
        echo "ok: $language: --help translated, at most $widest columns"
    fi
done
exit $status
