#!/usr/bin/env bash
# The skinned-window demo under a private X server: the window is composed (its screenshot
# shows the skin, not an empty surface), dragging its skin with the real pointer moves it,
# and its close button closes it after the fade-out animation with exit code 0.
# QUARVIX names the demo program here; SKIN_DEMO_SCREENSHOT may name where the screenshot
# is kept (a temporary file otherwise).
source "$(dirname "$0")/e2e_support.sh"

work=$(mktemp -d)
export SKIN_DEMO_SCREENSHOT="${SKIN_DEMO_SCREENSHOT:-$work/skin_demo.png}"
output="$work/output.txt"

start_x_server
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$(mktemp -d) "$QUARVIX" >"$output" &
APP_PID=$!
window=$(wait_for_window "Skin Demo")
wait_for_composed "$window"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x${HEIGHT}" = "420x300" ] || fail "window is ${WIDTH}x${HEIGHT}, expected 420x300"
start_x=$X
start_y=$Y

# The screenshot: a composed skin has many colours; an empty surface has one.
xdotool mousemove $((X + 200)) $((Y + 200)) click 3
wait_for_line "$output" "screenshot" >/dev/null || fail "no screenshot: $(cat "$output")"
grep -q "screenshot saved" "$output" || fail "no screenshot: $(cat "$output")"
colours=$(sed -n 's/^screenshot saved with \([0-9]*\) colours$/\1/p' "$output")
[ -n "$colours" ] && [ "$colours" -gt 50 ] || fail "the screenshot has only $colours colours: the window is not composed"

# Drag the skin (empty area in the caption band) with the real pointer.
xdotool mousemove --sync $((X + 200)) $((Y + 14))
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove --sync $((X + 200 + step * 10)) $((Y + 14 + step * 5))
done
xdotool mouseup 1
for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$X,$Y" = "$((start_x + 60)),$((start_y + 30))" ] && break
    sleep 0.1
done
[ "$X,$Y" = "$((start_x + 60)),$((start_y + 30))" ] ||
    fail "window at $X,$Y after the drag, expected $((start_x + 60)),$((start_y + 30))"

# The close button: 39 x 19 at (width - 47, 6).
xdotool mousemove --sync $((X + WIDTH - 47 + 20)) $((Y + 6 + 9))
xdotool click 1
wait_for_exit
[ "$EXIT_CODE" = "0" ] || fail "exit code $EXIT_CODE after closing, expected 0"
grep -q "clicked close" "$output" || fail "the close button was not clicked: $(cat "$output")"
closed_after=$(sed -n 's/^closed after \([0-9-]*\) ms$/\1/p' "$output")
[ -n "$closed_after" ] && [ "$closed_after" -ge 150 ] ||
    fail "the window closed after '${closed_after}' ms: no fade-out animation"
echo "PASS (closed ${closed_after} ms after the click)"
