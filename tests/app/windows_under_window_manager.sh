#!/usr/bin/env bash
# Runs a GoogleTest program that drives the program's windows under a real
# window manager (Xvfb and openbox, as a user's desktop has them): what a
# window manager offers for a window and which window it keeps above which
# exist only there; the offscreen platform cannot show them.
#
# Usage: windows_under_window_manager.sh [--screen WIDTHxHEIGHT] <test executable> [its arguments]
set -euo pipefail
if [[ "$1" == --screen ]]; then
    screen="$2"
    shift 2
fi
tests="$1"
shift
source "$(dirname "$0")/window_manager_session.sh"
cd "$work"
QT_QPA_PLATFORM=xcb "$tests" "$@"
