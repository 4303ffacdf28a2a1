#!/usr/bin/env bash
# Runs every golden transcript (tests/scripts/<name>.keys) through the web build under node and
# diffs its trace with <name>.expected.jsonl, the very file the native program is held to; the
# run must also end with status 0.
# Usage: node_transcripts.sh COMMAND...   e.g. node_transcripts.sh node build/web/bexaro-web.js
set -u
scripts=$(cd "$(dirname "$0")/../scripts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
failures=0
for keys in "$scripts"/*.keys; do
    count=$((count + 1))
    name=$(basename "$keys" .keys)
    "$@" --keys - --trace <"$keys" >"$work/actual" 2>"$work/err"
    status=$?
    if ! diff -u "${keys%.keys}.expected.jsonl" "$work/actual" >"$work/diff" || ((status != 0)); then
        echo "FAIL $name (status $status)"
        head -n 40 "$work/diff" "$work/err"
        failures=$((failures + 1))
    fi
done
((count > 0)) || { echo "FAIL no transcripts in $scripts"; exit 1; }
echo "$count transcripts, $failures differ"
((failures == 0))
