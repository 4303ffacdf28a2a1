#!/usr/bin/env bash
# A page that only the tests have: the script host, its vocabulary and --help
# know its key and its text input from the page's markup alone.
set -u
bexaro=$1
source "$(dirname "$0")/cli_checks.sh"

run --keys "ping ping say:hi"
check "its key and its text input run" "0|hi|" "$status|$out|$err"
run --keys "ping say:nothing" --trace
check "a refusal is ignored input" '0|{"display":"0","key":"","pings":0}
{"display":"1","key":"ping","pings":1,"recorded":"ping 1"}
{"display":"1","ignored":true,"key":"say:nothing","pings":1}|' "$status|$out|$err"
run --keys "ping mod"
check "a token of no page" "2||bexaro: unknown key token 'mod' (token 2) (see --help)" "$status|$out|$err"
run --help
check "--help lists the page's tokens" "  gadget: ping wide say:TEXT" "$(grep '^  gadget:' <<<"$out")"
finish
