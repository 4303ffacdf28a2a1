#!/usr/bin/env bash
# Every catalogue of po/LINGUAS is whole: it holds every message of the
# template (msgcmp), and msgfmt --check finds it well-formed with no message
# untranslated or fuzzy. Until the translators have filled a catalogue, this
# fails and names what is missing, language by language.
# Usage: catalogue_complete.sh path/to/po
set -u
po=${1:?usage: catalogue_complete.sh path/to/po}
failures=0
for language in $(grep -v '^#' "$po/LINGUAS"); do
    file=$po/$language.po
    if [[ ! -f $file ]]; then
        echo "FAIL $language: no $file (msginit --input=bexaro.pot --locale=$language.UTF-8)"
        failures=$((failures + 1))
        continue
    fi
    if ! missing=$(msgcmp --use-untranslated "$file" "$po/bexaro.pot" 2>&1); then
        echo "FAIL $language: messages of the template are missing (cmake --build <dir> --target bexaro-update-po):"
        head -n 5 <<<"$missing"
        failures=$((failures + 1))
    fi
    # msgfmt says "N translated messages, M fuzzy translations, K untranslated messages."
    if ! statistics=$(LC_ALL=C msgfmt --check --statistics --output-file=/dev/null "$file" 2>&1); then
        echo "FAIL $language: msgfmt --check: $statistics"
        failures=$((failures + 1))
    elif [[ $statistics == *fuzzy* || $statistics == *untranslated* ]]; then
        echo "FAIL $language: $statistics"
        failures=$((failures + 1))
    else
        echo "ok $language: $statistics"
    fi
done
((failures == 0))
