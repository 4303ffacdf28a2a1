# Sourced by the window's end-to-end test and its start-up benchmark: starts a
# private Xvfb on a free display, points DISPLAY at it, and stops it again.
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# start_private_xvfb WORKDIR [WIDTHxHEIGHT] sets xvfb_pid; returns 1 if the server did not come up.
start_private_xvfb() {
    local work=$1 screen=${2:-1024x768}
    # -noreset: as on a desktop, the server stays up as clients come and go.
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    for ((i = 0; i < 100; i++)); do
        if [[ -s $work/display ]]; then break; fi
        sleep 0.1
    done
    [[ -s $work/display ]] || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}
