# Sourced by the tests that run under a real window manager: a display of
# their own (Xvfb, which picks a free number) with openbox on it, as a user's
# desktop has them, taken down again when the test ends. The screen is
# 1280x1024 unless screen (WIDTHxHEIGHT) is set before. Sets DISPLAY and
# work (a temporary folder, removed at the end), and gives fail and
# wait_for.
set -euo pipefail

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../support/wait_for.sh"

Xvfb -displayfd 3 -screen 0 "${screen:-1280x1024}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for wm_running || fail "openbox did not start"
