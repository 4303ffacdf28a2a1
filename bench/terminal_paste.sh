#!/usr/bin/env bash
# How long the terminal UI takes to apply a large paste: the real binary in a
# private tmux server, timed from the paste to the screen showing its result.
# Pasted bracketed (the terminal marks the paste, as tmux does when the program
# asks for it) and unbracketed (the keys arrive as if typed very fast).
# Usage: bench/terminal_paste.sh [path/to/bexaro] [keys] [runs]
set -eu
export LC_ALL=C.UTF-8
bexaro=$(realpath "${1:-build/release/app/bexaro}")
keys=${2:-100000}
runs=${3:-3}
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

socket="bexaro-bench-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
socket_path="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
work=$(mktemp -d)
trap 'tm kill-server 2>/dev/null || true; rm -f "$socket_path"; rm -rf "$work"' EXIT

# "12+3=" over and over shows 15; only the last five keys, "40+2=", show 42.
printf '12+3=%.0s' $(seq $((keys / 5 - 1))) >"$work/paste"
printf '40+2=' >>"$work/paste"
display_shows() { tm capture-pane -p -t bench | grep -m1 '│' | grep -qE "[│[:space:]]$1│"; }
wait_display() {
    until display_shows "$1"; do sleep 0.01; done
}

tm new-session -d -s bench -x 80 -y 30 "'$bexaro' --ui terminal"
until tm capture-pane -p -t bench | grep -qF "q:quit"; do sleep 0.05; done
tm load-buffer -b keys "$work/paste"

echo "paste of $(wc -c <"$work/paste") keys, $runs runs each, seconds from the paste to its result on screen:"
for mode in bracketed unbracketed; do
    flag=-p
    [[ $mode == unbracketed ]] && flag=
    times=()
    for _ in $(seq "$runs"); do
        tm send-keys -t bench Escape
        until tm capture-pane -p -t bench | grep -m1 '│' | grep -qE '│ +│'; do sleep 0.01; done
        start=$(date +%s%N)
        # shellcheck disable=SC2086 # an empty flag is no argument
        tm paste-buffer $flag -b keys -t bench
        wait_display 42
        elapsed_ms=$((($(date +%s%N) - start) / 1000000))
        times+=("$((elapsed_ms / 1000)).$(printf %03d $((elapsed_ms % 1000)))")
    done
    printf '%-12s %s\n' "$mode" "$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')"
done
