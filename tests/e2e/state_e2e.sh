#!/usr/bin/env bash
# End to end: what the user set up survives a restart. The real bexaro binary
# in its terminal UI, in a private tmux server, with its XDG directories in a
# directory of the test's own. An evaluation is still there after a SIGKILL one
# second later; two instances at once leave a whole file, with the later change; a
# damaged file is moved aside with one warning; --fresh and --keys neither read
# nor write what is saved; files of the first version open as they were left and
# are written back as version 2; a file of a later version is left untouched.
# Usage: state_e2e.sh path/to/bexaro
set -euo pipefail
export LC_ALL=C.UTF-8

bexaro=$(realpath "${1:?usage: state_e2e.sh path/to/bexaro}")
fixtures="$(dirname "$(realpath "$0")")/../fixtures"
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.sh"
needs tmux jq
state="$XDG_STATE_HOME/bexaro/state.json"

pane=state
# Runs the program in a pane as a person would, its status shown when it ends.
start() {
    local target=$1
    shift
    # On a line of its own: a killed program leaves the terminal as it had it.
    tm respawn-pane -k -t "$target" \
        "sh -c '\"$bexaro\" $* --ui terminal 2>>\"$work/stderr\"; status=\$?; stty sane; echo; echo EXITED-\$status; exec sleep 600'"
}
program_of() { pgrep -P "$(tm display-message -p -t "$1" '#{pane_pid}')" | head -n1; }
valid_json() { jq -e '.format == "bexaro-state" and .version == 2' "$state" >/dev/null; }

tm new-session -d -s "$pane" -x 80 -y 30 "exec sleep 600"
pane="$pane:0"

echo "an evaluation is still there after a SIGKILL one second later"
start "$pane" --page programmer
wait_for "Alt+1:basic"
# 16 bits, hexadecimal: FF + 1 = 100.
tm send-keys -t "$pane" F3 F5 F F + 1 Enter
expect_display 100
wait_for "FF + 1 = 100"
sleep 1
kill -KILL "$(program_of "$pane")"
wait_for "EXITED-137"
valid_json || fail "no whole state file after the kill: $(cat "$state" 2>&1)"
start "$pane"
wait_for "Alt+1:basic"  # the page on screen came back, though none was asked for
expect_display 100
wait_for "FF + 1 = 100"
screen | grep -qE '^ HEX +100$' || fail "the hex row does not show 100"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
[[ $(jq -r '.sections.Programmer.WordSize' "$state") == 16 ]] || fail "the word size was not saved: $(cat "$state")"

for signal in TERM HUP; do
    echo "SIG$signal writes what changed at once"
    start "$pane"
    tm send-keys -t "$pane" M-2
    wait_for "Alt+1:basic"
    tm send-keys -t "$pane" 2 + 2 Enter
    expect_display 4
    tm send-keys -t "$pane" M-1
    wait_for "Alt+2:programmer"
    kill -"$signal" "$(program_of "$pane")"
    wait_for "EXITED-$((128 + $(kill -l "$signal")))"
    [[ $(jq -r '.sections.App.Page' "$state") == basic ]] || fail "the page on screen was not saved at SIG$signal: $(cat "$state")"
done

echo "two instances at once: a whole file, with the later change"
other="state:other"
tm new-window -d -n other "exec sleep 600"
tm resize-window -t "$other" -x 80 -y 30
start "$pane" --page programmer
start "$other" --page programmer
wait_for "Alt+1:basic"
pane=$other wait_for "Alt+1:basic"
# Each writes what it changed, and only that: the later change is the one kept,
# and an instance that changed nothing since does not undo it when it quits.
tm send-keys -t "$pane" 7 + 1 Enter
expect_display 8
sleep 1
tm send-keys -t "$other" 9 + 1 Enter
pane=$other expect_display A
sleep 1
valid_json || fail "two instances left a broken file: $(cat "$state")"
[[ $(jq -r '.sections.Programmer.Value' "$state") == 10 ]] || fail "the later change was not kept: $(cat "$state")"
tm send-keys -t "$other" q
pane=$other wait_for "EXITED-0"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
valid_json || fail "two instances left a broken file: $(cat "$state")"
[[ $(find "$XDG_STATE_HOME/bexaro" -type f | wc -l) == 1 ]] || fail "files left beside the state: $(ls -a "$XDG_STATE_HOME/bexaro")"
tm kill-window -t "$other"
start "$pane"
expect_display A
tm send-keys -t "$pane" q
wait_for "EXITED-0"

echo "--keys and --fresh neither read nor write what is saved"
before=$(sha256sum "$state")
for script in "1 2 + 3 =" "programmer w8 hex 8 1 rol 1 ="; do
    saved=$("$bexaro" --keys "$script" --trace)
    none=$(XDG_STATE_HOME="$work/none" XDG_CONFIG_HOME="$work/none" "$bexaro" --keys "$script" --trace)
    [[ "$saved" == "$none" ]] || fail "--keys '$script' depends on the saved state"
done
[[ ! -e "$work/none" ]] || fail "--keys created the XDG directories"
start "$pane" --fresh
wait_for "Alt+2:programmer"  # the basic page, though the programmer page was saved
expect_display 0
tm send-keys -t "$pane" 5 Enter M-2
wait_for "Alt+1:basic"
expect_display 0
tm send-keys -t "$pane" q
wait_for "EXITED-0"
[[ $(sha256sum "$state") == "$before" ]] || fail "a run with --fresh or --keys changed the state file"

echo "a damaged file is moved aside with one warning, and the program starts"
: >"$work/stderr"
printf '{"format": "bexaro-state", "version": 1, "values": {"Pa' >"$state"
start "$pane"
wait_for "Alt+2:programmer"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
aside=$(find "$XDG_STATE_HOME/bexaro" -name 'state.json.damaged-*')
[[ -n $aside && $(cat "$aside") == '{"format": "bexaro-state", "version": 1, "values": {"Pa' ]] ||
    fail "the damaged file was not kept aside: $(ls -a "$XDG_STATE_HOME/bexaro")"
[[ $(cat "$work/stderr") == "bexaro: warning: $state is damaged (JSON cut short): moved to $aside; starting from the defaults" ]] ||
    fail "stderr: $(cat "$work/stderr")"

echo "files of the first version open as they were left and are written back as version 2"
rm -f "$aside"
settings="$XDG_CONFIG_HOME/bexaro/settings.json"
mkdir -p "$XDG_CONFIG_HOME/bexaro"
cp "$fixtures/state-version-1/state.json" "$state"
cp "$fixtures/state-version-1/settings.json" "$settings"
: >"$work/stderr"
start "$pane"
wait_for "Alt+1:basic"  # the programmer page, left on screen
expect_display 15
wait_for "7 × 3 = 15"
wait_for "200 + 55 = 255"
screen | grep -qE '^ HEX +15$' || fail "the hex row does not show 15"
screen | grep -qE '^ BIN +10101$' || fail "the bits are grouped, though grouping was off"
tm send-keys -t "$pane" q
wait_for "EXITED-0"
[[ ! -s "$work/stderr" ]] || fail "stderr: $(cat "$work/stderr")"
jq -e '.version == 2 and .sections.App.Page == "programmer" and .sections.Programmer.WordSize == 16 and
       .sections.Programmer.Signed == false and .sections.Programmer.Base == "hex" and
       .sections.Programmer.Value == 21 and (.sections.Programmer | has("HistoryTexts") | not) and
       ([.sections.Programmer.History[] | [.text, .pattern, .base, .word, .signed, .narrowed]] ==
        [["7 × 3", "15", "hex", 16, false, null], ["F0 + 1", "f1", "hex", 16, false, null],
         ["200 + 55", "ff", "dec", 16, false, true]]) and
       .sections.Window["programmer.Width"] == 700 and .sections.Window["basic.Height"] == 420' "$state" >/dev/null ||
    fail "the state was not written back as version 2: $(cat "$state")"
jq -e '.version == 2 and .values.GroupDigits == false and .sections.Window.KeepOnTop == true and
       .sections.Window["programmer.Shows.grdBits"] == false' "$settings" >/dev/null ||
    fail "the settings were not written back as version 2: $(cat "$settings")"

echo "a file of a later version is left untouched with one warning"
later='{"format": "bexaro-state", "version": 3, "sections": {"Programmer": {"WordSize": 8}}}'
printf '%s' "$later" >"$state"
: >"$work/stderr"
start "$pane" --page programmer
wait_for "Alt+1:basic"
tm send-keys -t "$pane" 4 + 4 Enter
expect_display 8
sleep 1
tm send-keys -t "$pane" q
wait_for "EXITED-0"
[[ $(cat "$state") == "$later" ]] || fail "the later version's file was changed: $(cat "$state")"
[[ $(find "$XDG_STATE_HOME/bexaro" -type f | wc -l) == 1 ]] || fail "files left beside the state: $(ls -a "$XDG_STATE_HOME/bexaro")"
[[ $(cat "$work/stderr") == "bexaro: warning: $state is of version 3, written by a later version of the program: left as it is and not written to; starting from the defaults" ]] ||
    fail "stderr: $(cat "$work/stderr")"
echo "PASS"
