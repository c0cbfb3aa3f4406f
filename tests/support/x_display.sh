# Sourced by the test scripts that run the real program under X: a scratch
# folder $work and the processes in $pids, both gone when the script ends;
# fail, wait_for, and an X display of the script's own.

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# Polls a command (up to 15 s) until it succeeds.
wait_for() {
    local tries=150
    until "$@"; do
        ((--tries)) || return 1
        sleep 0.1
    done
}

# Starts Xvfb on a display number it picks itself and exports DISPLAY.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
}
