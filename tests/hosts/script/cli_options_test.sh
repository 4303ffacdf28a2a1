#!/usr/bin/env bash
# The command line beyond key scripts, run as a user would: --help as a Linux
# tool's help within 80 columns, --help and --version standing alone, and Qt's
# own options left for the window instead of being rejected.
set -u
bexaro=$1
source "$(dirname "$0")/cli_checks.sh"

# --- --help ---
run --help
check "help: status and stderr" "0|" "$status|$err"
help=$out
check "help: usage first" "Usage: bexaro " "${help:0:14}"
check "help: no line over 80 columns" "" "$(awk 'length > 80' <<<"$help")"
options=$(sed -n '/^Options:$/,/^$/p' <<<"$help")
for internal in "Excludes:" "Needs:" "TEXT" ":{" "REQUIRED"; do
    [[ $options != *"$internal"* ]] || { echo "FAIL help shows CLI11's '$internal'"; failures=$((failures + 1)); }
done
for option in "--keys TOKENS" "--trace" "--ui WHERE" "-h, --help" "--version" "Examples:"; do
    [[ $help == *"$option"* ]] || { echo "FAIL help lacks '$option'"; failures=$((failures + 1)); }
done
# Each option's description starts in one column: the option lines between
# "Options:" and the next blank line, names and description apart by 2+ spaces.
columns=$(grep -E '^  +-' <<<"$options" |
    awk '{ match($0, /^ +-[^ ]+(, --[^ ]+)?( [A-Z]+)?  +/); print RLENGTH }' | sort -u)
check "help: descriptions aligned" 1 "$(wc -l <<<"$columns" | tr -d ' ')"
run -h
check "-h is --help" "0|$help" "$status|$out"

# --- Flags that stand alone ---
while IFS='|' read -r arguments message; do
    read -ra words <<<"$arguments"
    run "${words[@]}"
    check "$arguments" "2||bexaro: $message" "$status|$out|$err"
done <<'CASES'
--version foo|unexpected argument 'foo' after --version
--version --version|unexpected argument '--version' after --version
--help foo|unexpected argument 'foo' after --help
-h --trace|unexpected argument '--trace' after -h
--help --version|unexpected argument '--version' after --help
--version -h|unexpected argument '-h' after --version
CASES

# --- Qt's options are the window's: a key script runs past them ---
while IFS='|' read -r arguments; do
    read -ra words <<<"$arguments"
    run "${words[@]}" --keys "1 2 + 3 ="
    check "Qt options: $arguments" "0|15|" "$status|$out|$err"
done <<'CASES'
-style fusion
-style=fusion
--style fusion
-stylesheet my.qss -reverse
-platform offscreen -platformtheme gtk3
-qmljsdebugger=port:1234 -widgetcount
-display :1 -geometry 300x400 -name calc -title Calc
-qwindowgeometry 300x400+0+0 -qwindowtitle Calc -qwindowicon x.png
-session abc -sync -nograb -dograb -plugin evdevkeyboard -platformpluginpath /nowhere
CASES

while IFS='|' read -r arguments message; do
    read -ra words <<<"$arguments"
    run "${words[@]}"
    check "$arguments" "2||bexaro: $message" "$status|$out|$err"
done <<'CASES'
--keys 1 -style|Qt's option -style needs a value
--keys 1 -qmljsdebugger port:1|unexpected argument '-qmljsdebugger' (see --help)
CASES

# After "--", nothing is Qt's.
run --keys 1 -- -reverse
check "-- ends Qt's options: status" 2 "$status"

# --- Errors in the program's own words, never the option library's ---
while IFS='|' read -r arguments message; do
    read -ra words <<<"$arguments"
    run "${words[@]}"
    check "$arguments" "2||bexaro: $message" "$status|$out|$err"
done <<'CASES'
--keys 1 --keys 2|--keys is given more than once
--ui|--ui needs WHERE: auto, window or terminal
--ui foo|--ui takes auto, window or terminal, not 'foo'
--page x|--page takes basic, programmer or float, not 'x'
--eval 1 --word 65|--word takes a whole number from 1 to 64, not '65'
--trace|--trace works only with --keys
--keys 1 --ui window|--keys and --ui cannot be used together
--eval|--eval needs EXPR
--eval 1 --word|--word needs N
--eval 1 --word 0x10|--word takes a whole number from 1 to 64, not '0x10'
--eval 1 --base hex --base dec|--base is given more than once
--keys 1 --keys 2 --ui|--ui needs WHERE: auto, window or terminal
--ui Foo|--ui takes auto, window or terminal, not 'Foo'
--page BASIC --keys w8|key token 'w8' (token 1) is not on the basic page (see --help)
--keys 1 --eval 2|--keys and --eval cannot be used together
CASES

# --- Option values in any case (and --base, --word: tests/app/eval_test.sh) ---
run --page Programmer --keys w8
check "--page Programmer" "0|0|" "$status|$out|$err"
run --ui Terminal
check "--ui Terminal" "1||bexaro: cannot start the terminal UI: standard input is not a terminal" "$status|$out|$err"

# --- The key tokens: --help reads them from the pages, and the bash completion
# and the manual page, written by hand, must name every one of them. ---
data=$(cd "$(dirname "$0")/../../../data" && pwd)
token_lines=$(sed -n '/^Key tokens/,/^Qt/p' <<<"$help" | sed '1,2d;$d')
check "help: lists every page" "basic programmer float" "$(grep -oE '^  [a-z]+:' <<<"$token_lines" | tr -d ' :' | xargs)"
listed=$(sed -E 's/^  [a-z]+://' <<<"$token_lines" | tr ' ' '\n' | sed '/^$/d' | sort -u)
# shellcheck source=/dev/null
source "$data/bexaro.bash-completion"
completion=" $(_bexaro_key_tokens) "
manual=$(cat "$data/bexaro.1.scd.in")
expand() {  # a listed token, ranges expanded, text inputs as their prefix
    case $1 in
    0-9) printf '%s\n' {0..9} ;;
    A-F) printf '%s\n' A B C D E F ;;
    [a-z]*[0-9]-[a-z]*[0-9])
        local prefix=${1%%[0-9]*} range=${1//[a-z]/}
        eval "printf '$prefix%s\n' {${range%-*}..${range#*-}}" ;;
    *:[A-Z]*) echo "${1%%:*}:" ;;
    [a-z]*N) echo "${1%N}1" ;;
    # A whole token of one's own (a number, a layout): nothing to complete.
    [A-Z]* | *NmM) ;;
    *) echo "$1" ;;
    esac
}
while read -r listed_token; do
    while read -r token; do
        [[ $completion == *" $token "* ]] || { echo "FAIL completion lacks '$token'"; failures=$((failures + 1)); }
    done < <(expand "$listed_token")
    case $listed_token in
    0-9) wanted='*0*-*9*' ;;
    A-F) wanted='*A*-*F*' ;;
    [a-z]*[0-9]-[a-z]*[0-9]) wanted="*${listed_token%-*}* ... *${listed_token#*-}*" ;;
    *:[A-Z]*) wanted="*${listed_token%%:*}:*_${listed_token#*:}_" ;;
    [a-z]*N) wanted="*${listed_token%N}*_N_" ;;
    [A-Z]*) wanted="_${listed_token}_" ;;
    *NmM) wanted="*${listed_token%NmM}*_N_*m*_M_" ;;
    [a-z]*) wanted="*$listed_token*" ;;
    *) wanted=$listed_token ;;
    esac
    [[ $manual == *"$wanted"* ]] || { echo "FAIL manual lacks '$wanted'"; failures=$((failures + 1)); }
done <<<"$listed"

finish
