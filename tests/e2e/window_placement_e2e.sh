#!/usr/bin/env bash
# The main window's place on the desktop, under a private X server, first without a window
# manager (the program moves the window itself) and then under a real one (openbox, which
# moves the window on the program's request and keeps the stacking bands):
# - a drag of the caption band moves the window; a double click on it maximises the window
#   (also where the window manager would take the pointer for a move started at the press);
#   maximised, the window does not move when its caption is dragged, and a second double
#   click restores it to where it was;
# - "主窗口置顶" sets and clears _NET_WM_STATE_ABOVE on the same X window: the window's id
#   stays the same across both toggles.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${WM_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

geometry_of() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X,$Y ${WIDTH}x${HEIGHT}"
}

has_geometry() { [ "$(geometry_of "$1")" = "$2" ]; }
moved_from() { ! has_geometry "$1" "$2"; }
covers_the_screen() {
    local screen_width screen_height
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X,$Y" = "0,0" ] && [ "$WIDTH" -ge "$screen_width" ] && [ "$HEIGHT" -ge $((screen_height - 1)) ]
}

# An empty spot of the caption band, left of the caption buttons and right of the title.
CAPTION_X=330
CAPTION_Y=14

double_click_caption() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + CAPTION_X)) $((Y + CAPTION_Y)) click --repeat 2 --delay 60 1
}

# Drags the caption band by (+200, +150) in small steps, as a hand would.
drag_caption() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local x=$((X + CAPTION_X)) y=$((Y + CAPTION_Y))
    xdotool mousemove "$x" "$y" mousedown 1
    for step in $(seq 1 10); do
        xdotool mousemove $((x + 20 * step)) $((y + 15 * step))
        sleep 0.05
    done
    xdotool mouseup 1
}

check_maximised_window_stays() {
    local normal maximised
    normal=$(geometry_of "$window")

    # A drag of the normal window moves it (the drag itself works here) ...
    drag_caption
    wait_until 5 "the caption drag did not move the normal window ($1)" moved_from "$window" "$normal"
    normal=$(geometry_of "$window")

    # ... and a double click on the caption band maximises it over the whole screen.
    double_click_caption
    wait_until 5 "the double click did not maximise the window ($1)" covers_the_screen "$window"
    maximised=$(geometry_of "$window")

    # Dragged, the maximised window stays put. The fall-back move follows the pointer while the
    # button is down; a window manager's move does the same: either would have moved it by now.
    drag_caption
    xdotool mousemove 5 5
    sleep 0.5 # nothing to wait for: the window must not change
    has_geometry "$window" "$maximised" || fail "the maximised window moved to $(geometry_of "$window") ($1)"

    # A double click on the caption band still restores it, to where it was.
    double_click_caption
    wait_until 5 "the double click did not restore the window to $normal, it is at $(geometry_of "$window") ($1)" \
        has_geometry "$window" "$normal"
}

net_wm_state() { xprop -id "$1" _NET_WM_STATE; }
state_has_above() { net_wm_state "$1" | grep -q '_NET_WM_STATE_ABOVE'; }
state_lacks_above() { net_wm_state "$1" >"$WORK/state" && ! grep -q '_NET_WM_STATE_ABOVE' "$WORK/state"; }

# "主窗口置顶" from the tray menu, opened by its caption button (the fifth from the right).
toggle_topmost() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 449 + 14)) $((Y + 6 + 9)) click 1
    wait_until 5 "the tray menu did not open" another_window_shows
    # "显示主界面", "主窗口置顶".
    xdotool key Down Down Return
}

another_window_shows() { xdotool search --onlyvisible --pid "$APP_PID" | grep -vqx "$window"; }

the_only_main_window_is() {
    [ "$(xdotool search --onlyvisible --name '^Quarvix$' | tr '\n' ' ')" = "$1 " ]
}

start_x_server

# Without a window manager.
open_main_window
check_maximised_window_stays "without a window manager"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# Under openbox.
openbox --sm-disable --config-file /dev/null >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
wait_until 10 "openbox did not take over the screen" \
    bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
open_main_window
check_maximised_window_stays "under openbox"

before=$window
state_lacks_above "$window" || fail "the window starts above the others: $(net_wm_state "$window")"
toggle_topmost
wait_until 5 "主窗口置顶 did not set _NET_WM_STATE_ABOVE on window $before: $(net_wm_state "$before" 2>&1)" \
    state_has_above "$before"
the_only_main_window_is "$before" || fail "the main window is now $(xdotool search --onlyvisible --name '^Quarvix$'), was $before"
echo "window id before 主窗口置顶: $before, after: $(xdotool search --onlyvisible --name '^Quarvix$')"

toggle_topmost
wait_until 5 "a second 主窗口置顶 did not clear _NET_WM_STATE_ABOVE on window $before: $(net_wm_state "$before" 2>&1)" \
    state_lacks_above "$before"
the_only_main_window_is "$before" || fail "the main window is now $(xdotool search --onlyvisible --name '^Quarvix$'), was $before"
echo "window id after the second toggle: $(xdotool search --onlyvisible --name '^Quarvix$')"

kill -0 "$APP_PID" || fail "the program ended"
echo "PASS"
