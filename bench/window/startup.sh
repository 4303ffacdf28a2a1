#!/bin/bash
# startup.sh - time-to-first-window and RSS of desktop programs, side by side.
#
# Usage: startup.sh [-n RUNS] [-w WARMUP] [-s SETTLE_MS] [-d DISPLAYNUM] [-o RAWFILE]
#                   [-N] [-B] [-g] COMMAND...
#   COMMAND "LABEL=[VAR=VAL ...] command args..."    timed to first top-level map
#           "LABEL@exit=[VAR=VAL ...] command args"  timed to process exit
#                                                    (e.g. QT_QPA_PLATFORM=offscreen)
#   -n RUNS     measured runs per command (default 7), interleaved A B C A B C ...
#   -w WARMUP   unmeasured warm-up rounds first (default 1; page cache etc.)
#   -s MS       delay after the map before reading VmRSS/VmHWM (default 1000)
#   -d NUM      private Xvfb display number (default 77)
#   -o FILE     also append raw RESULT lines + summary to FILE
#               (default: $WORK/tmp/last-run.txt, overwritten)
#   -N          do NOT isolate in a fresh network namespace (default: isolate, so
#               no program can reach the network; X and D-Bus use unix sockets)
#   -B          do NOT give each run a private D-Bus session bus (default: give one,
#               started before t0 and not timed, with the AT-SPI bus + registry
#               pre-activated, as in a running desktop session)
#   -g          do NOT gate on an idle machine.  Default: before each run wait
#               (up to IDLE_MAX s, default 900) until the whole machine is idle
#               (< IDLE_PCT %, default 15, CPU busy over 0.4 s); right after the run
#               check again, and if other load showed up, keep the run's line
#               with discarded=contended (excluded from the summary) and redo it
#               (up to RETRY times, default 5).  Needed when other work shares
#               the machine.
#
# Each run gets a fresh HOME and XDG_{CONFIG,CACHE,DATA,STATE}_HOME/XDG_RUNTIME_DIR
# in a temp dir under this directory, removed afterwards.  No window manager runs.
# Timing/memory are done by ./xstart (xstart.c, built on demand): it forks+execs
# the command, waits for MapNotify of the first top-level window on the root
# (event driven, sub-ms), logs XDamage (paint) activity, reads /proc/PID/status
# after the settle delay, then ends the process tree it started, by PID.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# Built helpers and per-run homes go to a writable place (this folder may be read-only).
WORK=${STARTUP_WORK:-/tmp/bexaro-startup}; mkdir -p "$WORK"
ORIG_ARGS=("$@")
RUNS=7 WARMUP=1 SETTLE=1000 DNUM=77 RAW="" NETNS=1 BUS=1 GATE=1
IDLE_MAX=${IDLE_MAX:-900} IDLE_PCT=${IDLE_PCT:-15} RETRY=${RETRY:-5}
while getopts "n:w:s:d:o:NBg" o; do
  case $o in
    n) RUNS=$OPTARG ;; w) WARMUP=$OPTARG ;; s) SETTLE=$OPTARG ;; d) DNUM=$OPTARG ;;
    o) RAW=$OPTARG ;; N) NETNS=0 ;; B) BUS=0 ;; g) GATE=0 ;; *) sed -n '2,33p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '2,33p' "$0"; exit 2; }

if [ "$NETNS" = 1 ] && [ -z "${_STARTUP_IN_NETNS:-}" ]; then
  export _STARTUP_IN_NETNS=1
  exec unshare --net -- "$0" "${ORIG_ARGS[@]}"
fi
[ -n "${_STARTUP_IN_NETNS:-}" ] && { ip link set lo up 2>/dev/null || true; }

# build the helper if needed
if [ ! -x "$WORK/xstart" ] || [ "$HERE/xstart.c" -nt "$WORK/xstart" ]; then
  gcc -O2 -Wall -o "$WORK/xstart" "$HERE/xstart.c" $(pkg-config --cflags --libs x11 xdamage xfixes)
fi
if [ ! -x "$WORK/noise" ] || [ "$HERE/noise.c" -nt "$WORK/noise" ]; then
  gcc -O1 -o "$WORK/noise" "$HERE/noise.c"
fi

TMPROOT="$WORK/tmp"; mkdir -p "$TMPROOT"
if [ -z "$RAW" ]; then RAW="$TMPROOT/last-run.txt"; : >"$RAW"; fi
out() { tee -a "$RAW"; }

# private X server
[ -e "/tmp/.X${DNUM}-lock" ] && { echo "display :$DNUM is in use (/tmp/.X${DNUM}-lock)" >&2; exit 1; }
Xvfb ":$DNUM" -screen 0 1280x1024x24 -nolisten tcp >"$TMPROOT/xvfb-$DNUM.log" 2>&1 &
XVFB_PID=$!
cleanup() { kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT
export DISPLAY=":$DNUM"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not come up" >&2; exit 1; }

busy_pct() { # whole-machine CPU busy % over 0.4 s
  local a b; read -ra a < <(head -1 /proc/stat); sleep 0.4; read -ra b < <(head -1 /proc/stat)
  local tot=0 idle i
  for i in 1 2 3 4 5 6 7 8; do tot=$((tot + b[i] - a[i])); done
  idle=$((b[4] - a[4] + b[5] - a[5]))
  [ "$tot" -gt 0 ] && echo $((100 * (tot - idle) / tot)) || echo 0
}
wait_idle() { # returns 0 when idle, 1 when IDLE_MAX passed
  local start=$SECONDS p
  while :; do
    p=$(busy_pct); [ "$p" -lt "$IDLE_PCT" ] && return 0
    [ $((SECONDS - start)) -ge "$IDLE_MAX" ] && return 1
    sleep 0.5
  done
}

{
  echo "# startup.sh $(date -u +%FT%TZ) runs=$RUNS warmup=$WARMUP settle_ms=$SETTLE netns=$NETNS private_bus=$BUS idle_gate=$GATE(<${IDLE_PCT}%)"
  echo "# host: $(nproc) cpus, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), kernel $(uname -r), loadavg $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "# X: Xvfb :$DNUM 1280x1024x24, no window manager"
  [ "$GATE" = 1 ] && { wait_idle || true; }
  echo "# before: $("$WORK/noise")"
} | out

run_one() { # $1=round-tag $2=command  (with idle gating / retries)
  local try post
  for try in $(seq 0 "$RETRY"); do
    if [ "$GATE" = 1 ] && ! wait_idle; then
      echo "# warning: machine not idle after ${IDLE_MAX}s; measuring anyway" | out
    fi
    run_once "$@"
    [ "$GATE" = 1 ] || return 0
    post=$(busy_pct)
    if [ "$post" -lt "$IDLE_PCT" ] || [ "$try" = "$RETRY" ]; then
      echo "$LAST_RESULT post_busy_pct=$post" | out; return 0
    fi
    echo "$LAST_RESULT post_busy_pct=$post discarded=contended" | out
  done
}

run_once() { # $1=round-tag $2=command
  local label=${2%%=*} rest=${2#*=} mode=map
  if [[ $label == *@exit ]]; then mode=exit; label=${label%@exit}; fi
  local -a words envopts=()
  read -ra words <<<"$rest"
  while [ ${#words[@]} -gt 0 ] && [[ ${words[0]} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
    envopts+=(-e "${words[0]}"); words=("${words[@]:1}")
  done
  local busopt=(); [ "$BUS" = 1 ] && busopt=(-b)
  local H; H=$(mktemp -d -p "$TMPROOT"); chmod 700 "$H"
  mkdir -p "$H/.config" "$H/.cache" "$H/.local/share" "$H/.local/state" "$H/runtime"
  chmod 700 "$H/runtime"
  local res
  res=$(cd "$H" && HOME=$H XDG_CONFIG_HOME=$H/.config XDG_CACHE_HOME=$H/.cache \
        XDG_DATA_HOME=$H/.local/share XDG_STATE_HOME=$H/.local/state XDG_RUNTIME_DIR=$H/runtime \
        "$WORK/xstart" "${busopt[@]}" -m "$mode" -s "$SETTLE" -l "$label" "${envopts[@]}" -- \
        "${words[@]}" 2>>"$TMPROOT/stderr-$label.log" | grep '^RESULT' || true)
  [ -n "$res" ] || res="RESULT label=$label status=noresult"
  LAST_RESULT=$(echo "$res" | sed "s/^RESULT /RESULT round=$1 /")
  [ "$GATE" = 1 ] || echo "$LAST_RESULT" | out
  rm -rf "$H"
  # nothing may be left on screen
  local left; left=$(xwininfo -root -children 2>/dev/null | grep -c '^ *0x' || true)
  [ "$left" = 0 ] || echo "# warning: $left windows still on screen after $label" | out
  sleep 0.3
}

for w in $(seq 1 "$WARMUP"); do for s in "$@"; do run_one "w$w" "$s"; done; done
for r in $(seq 1 "$RUNS"); do for s in "$@"; do run_one "$r" "$s"; done; done

{ [ "$GATE" = 1 ] && { wait_idle || true; }; echo "# after:  $("$WORK/noise")"; } | out
# summary (measured rounds only)
python3 "$HERE/summarize.py" "$RAW" | out
