#!/usr/bin/env bash
# The element tree of every page, as the native build and the web build under node build it from
# the same markup and the same page code: every element's type, name and properties, compared.
# Usage: node_element_trees.sh NATIVE-DUMP COMMAND...   e.g. ... native/dump node dump.js
set -u
native=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" >"$work/native" || { echo "FAIL the native dump ended with status $?"; exit 1; }
"$@" >"$work/web" || { echo "FAIL the web dump ended with status $?"; exit 1; }
pages=$(grep -c '^page ' "$work/native")
elements=$(grep -vc '^page ' "$work/native")
((pages >= 3 && elements > 100)) || { echo "FAIL the native dump holds $pages pages, $elements elements"; exit 1; }
diff -u "$work/native" "$work/web" || { echo "FAIL the trees differ"; exit 1; }
echo "$pages pages, $elements elements: the same"
