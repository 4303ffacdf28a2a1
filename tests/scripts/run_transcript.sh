#!/usr/bin/env bash
# Runs one key script through the real binary with --trace and diffs the output
# against the transcript beside it. BEXARO_BLESS=1 rewrites the transcript.
set -eu
bexaro=$1
keys=$2
expected=${keys%.keys}.expected.jsonl
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$bexaro" --keys - --trace <"$keys" >"$actual"
if [[ "${BEXARO_BLESS:-}" == 1 ]]; then
    cp "$actual" "$expected"
fi
diff -u "$expected" "$actual"
