#!/usr/bin/env bash
# The window's start-up time and memory beside a bare Qt 6 Widgets window (one
# label, 25 buttons), in one run on a private Xvfb: time from process start to
# the window first mapped (median of the runs), and the resident memory of the
# shown window (median). The basic page (--page basic) against the bare window:
# goals time ratio <= 1.2, memory ratio <= 1.2. The programmer page's start
# (--page programmer), measured in the same interleaved run, against the basic
# page's: goal <= 1.15. Every start reads an empty state of its own, so that no
# run inherits the page or window size another saved.
# Usage: bench/window_startup.sh [path/to/bexaro] [path/to/bexaro_bare_window] [runs]
# BENCH_LOG=file collects the programs' standard error.
set -euo pipefail
bexaro=${1:-build/release/app/bexaro}
bare=${2:-build/release/bench/window/bexaro_bare_window}
runs=${3:-10}

source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/private_xvfb.sh"
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
xev_pid=""
cleanup() {
    stop_processes "$app_pid" "$xev_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb "$work" || { echo "Xvfb did not start" >&2; exit 1; }
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

# One start: prints "microseconds-to-mapped rss-kib". The map is heard, not
# looked for: xev listens on the root window for the first MapNotify, so no
# polling process competes with the program for the two cores or the server.
measure() {
    local title=$1
    shift
    local start now line mapped=""
    rm -rf "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
    coproc XEV { exec stdbuf -oL xev -root -event substructure; }
    xev_pid=$XEV_PID
    # Time for xev to start listening, outside the interval measured.
    sleep 0.2
    start=$(date +%s%N)
    "$@" >/dev/null 2>>"${BENCH_LOG:-/dev/null}" &
    app_pid=$!
    while read -r -t 20 line <&"${XEV[0]}"; do
        if [[ $line == MapNotify* ]]; then
            now=$(date +%s%N)
            mapped=1
            break
        fi
    done
    kill "$xev_pid" 2>/dev/null || true
    wait "$xev_pid" 2>/dev/null || true
    xev_pid=""
    if [[ -z $mapped ]]; then
        echo "window_startup: no window '$title' mapped within 20 s" >&2
        exit 1
    fi
    # Let the first paint settle before reading the memory it took.
    sleep 0.5
    xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 ||
        { echo "window_startup: the window mapped is not '$title'" >&2; exit 1; }
    local rss
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "$(((now - start) / 1000)) $rss"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Warm the caches for both, then alternate so that drift hits both alike.
measure Bexaro "$bexaro" --ui window --page basic >/dev/null
measure BareQt "$bare" >/dev/null
measure Bexaro "$bexaro" --ui window --page programmer >/dev/null
for ((run = 0; run < runs; run++)); do
    measure Bexaro "$bexaro" --ui window --page basic >>"$work/bexaro"
    measure BareQt "$bare" >>"$work/bare"
    measure Bexaro "$bexaro" --ui window --page programmer >>"$work/programmer"
done
ms_programmer=$(cut -d' ' -f1 "$work/programmer" | median | awk '{print $1 / 1000}')

ms_app=$(cut -d' ' -f1 "$work/bexaro" | median | awk '{print $1 / 1000}')
ms_bare=$(cut -d' ' -f1 "$work/bare" | median | awk '{print $1 / 1000}')
rss_app=$(cut -d' ' -f2 "$work/bexaro" | median)
rss_bare=$(cut -d' ' -f2 "$work/bare" | median)

awk -v ma="$ms_app" -v mb="$ms_bare" -v ra="$rss_app" -v rb="$rss_bare" -v mp="$ms_programmer" -v runs="$runs" 'BEGIN {
    tr = ma / mb; rr = ra / rb; pr = mp / ma
    printf "window start-up, median of %d runs on Xvfb\n", runs
    printf "%-28s %10s %10s %7s %6s\n", "", "bexaro", "bare Qt", "ratio", "goal"
    printf "%-28s %10.1f %10.1f %7.2f %6s %s\n", "start to window shown, ms", ma, mb, tr, "1.2", (tr <= 1.2 ? "ok" : "MISSED")
    printf "%-28s %10.1f %10.1f %7.2f %6s %s\n", "resident memory, MiB", ra / 1024, rb / 1024, rr, "1.2", (rr <= 1.2 ? "ok" : "MISSED")
    printf "%-28s %10.1f %10.1f %7.2f %6s %s\n", "programmer page vs basic, ms", mp, ma, pr, "1.15", (pr <= 1.15 ? "ok" : "MISSED")
    exit (tr <= 1.2 && rr <= 1.2 && pr <= 1.15) ? 0 : 1
}'
