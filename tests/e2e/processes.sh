# Sourced by the end-to-end tests and the start-up benchmark: waiting on a
# condition, and stopping the processes a test started.

# wait_for TENTHS COMMAND... polls the command until it succeeds, for at most
# TENTHS tenths of a second; returns 1 if it never did.
wait_for() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

# stop_processes PID... ends the application and the server on every way out;
# empty PIDs (never started) are skipped.
stop_processes() {
    local pid
    for pid in "$@"; do
        if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
    done
    wait 2>/dev/null || true
}
