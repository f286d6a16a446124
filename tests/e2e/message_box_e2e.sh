#!/usr/bin/env bash
# The toolkit's message box under a private X server, answered by real X input: a click on
# "是" returns 5, the Esc key returns 1, and the owner is enabled again either way.
# MESSAGE_BOX_DEMO names the demo program; MESSAGE_BOX_SCREENSHOT may name where the first
# run keeps its screenshot (a temporary file otherwise).
source "$(dirname "$0")/e2e_support.sh"

work=$(mktemp -d)
export MESSAGE_BOX_SCREENSHOT="${MESSAGE_BOX_SCREENSHOT:-$work/message_box.png}"

start_x_server

# Starts the demo and waits for its box; sets BOX and the box's X, Y, WIDTH, HEIGHT.
start_demo() {
    output="$work/output-$1.txt"
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$(mktemp -d) "$MESSAGE_BOX_DEMO" >"$output" &
    APP_PID=$!
    BOX=$(wait_for_window "温馨提示")
    eval "$(xdotool getwindowgeometry --shell "$BOX")"
    wait_for_composed "$BOX"
    wait_for_line "$output" "screenshot " >/dev/null || fail "the demo took no screenshot: $(cat "$output")"
}

expect_result() {
    wait_for_exit
    [ "$EXIT_CODE" = "$1" ] || fail "exit code $EXIT_CODE, expected $1: $(cat "$output")"
    grep -q "^result $1 owner enabled$" "$output" || fail "unexpected output: $(cat "$output")"
}

# "是" is the left of the two buttons: 70 x 24 at (width - 158, height - 36).
start_demo yes
[ "${WIDTH}x${HEIGHT}" = "320x150" ] || fail "box is ${WIDTH}x${HEIGHT}, expected 320x150"
xdotool mousemove --sync $((X + WIDTH - 158 + 35)) $((Y + HEIGHT - 36 + 12))
xdotool click 1
expect_result 5
grep -q "screenshot saved" "$output" || fail "no screenshot: $(cat "$output")"

# The box has the keyboard as it opens: no click, and the pointer away from it.
start_demo esc
xdotool mousemove --sync 5 1000
wait_for_focus "$BOX" || fail "the box did not take the keyboard as it opened"
xdotool key Escape
expect_result 1
echo "PASS"
