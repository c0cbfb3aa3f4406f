#!/usr/bin/env bash
# The real program under a real window manager (Xvfb and openbox, as a user's
# desktop has them): the frame and the splash window come back where the user
# left them, start after start. Window frames exist only under a window
# manager; the offscreen platform cannot show this.
#
# Usage: places_under_window_manager.sh <kvendar executable>
set -euo pipefail
program="$1"
cycles=5
frame_title="Ветеринарная служба РФ"
source "$(dirname "$0")/window_manager_session.sh"

export XDG_CONFIG_HOME="$work/config"
ini="$XDG_CONFIG_HOME/Kvendar.INI"
mkdir -p "$XDG_CONFIG_HOME" "$work/data"

frame_id() { wmctrl -l | grep -F "$frame_title" | awk '{print $1}' | head -n1; }
frame_shown() { [[ -n "$(frame_id)" ]]; }
# Where the frame stands: its outer corner (x y), title bar included, and the
# size of its client area (width height); only once the window manager has framed it.
frame_rectangle() {
    local id="$1" x y w h left right top bottom
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',') || return 1
    [[ -n "${bottom:-}" ]] || return 1
    eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/{print "x="$4} /Absolute upper-left Y/{print "y="$4}
                                     /Width:/{print "w="$2} /Height:/{print "h="$2}')"
    echo "$((x - left)) $((y - top)) $w $h"
}
# The frame's rectangle once two readings agree: the window manager is done with it.
settled_rectangle() {
    local id="$1" before now
    before="$(frame_rectangle "$id")" || return 1
    sleep 0.2
    now="$(frame_rectangle "$id")" || return 1
    [[ "$before" == "$now" ]] && echo "$now"
}
section_values() {  # the four geometry keys of a section, one line
    awk -v section="[$1]" '$0 == section {on = 1; next} /^\[/ {on = 0}
        on && /^(XPos|YPos|Width|Height)=/ {printf "%s ", $0}' "$ini"
}

program_pid=""
start_program() {
    (cd "$work/data" && exec env QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$program" >>"$work/program.log" 2>&1) &
    program_pid=$!
    wait_for frame_shown || fail "the frame did not appear"
}
close_program() {
    wmctrl -i -c "$(frame_id)"
    wait_for bash -c "! kill -0 $program_pid 2>/dev/null" || fail "the program did not end after its frame was closed"
    wait "$program_pid" || fail "the program ended with an error:
$(tail -n 40 "$work/program.log")"
}
rectangle_now() {
    local id rectangle tries=50
    id="$(frame_id)"
    until rectangle="$(settled_rectangle "$id")"; do
        ((--tries)) || fail "the frame never settled"
    done
    echo "$rectangle"
}

# First start: no saved place. The user moves the frame and closes the program.
start_program
first_at="$(rectangle_now)"
wmctrl -i -r "$(frame_id)" -e 0,100,80,-1,-1
left_at="$(rectangle_now)"
[[ -n "$first_at" && "$left_at" != "$first_at" ]] || fail "the frame could not be moved from $first_at"
close_program
saved_main="$(section_values Main)"
saved_zast="$(section_values Zast)"
[[ -n "$saved_main" && -n "$saved_zast" ]] || fail "no place saved: $(cat "$ini")"

for ((cycle = 1; cycle <= cycles; ++cycle)); do
    start_program
    shown_at="$(rectangle_now)"
    [[ "$shown_at" == "$left_at" ]] || fail "start $cycle: the frame shows at $shown_at, the user left it at $left_at"
    close_program
    [[ "$(section_values Main)" == "$saved_main" ]] ||
        fail "start $cycle: [Main] $(section_values Main)instead of $saved_main"
    [[ "$(section_values Zast)" == "$saved_zast" ]] ||
        fail "start $cycle: [Zast] $(section_values Zast)instead of $saved_zast"
done
echo "the frame stayed at $left_at (x y width height) and [Main] $saved_main over $cycles starts"
