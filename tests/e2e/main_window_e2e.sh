#!/usr/bin/env bash
# The real program under a private X server: its main window is mapped at 50, 50 with the
# size 608 x 500 and the title "Quarvix"; closing it asks "是否退出程序 ？": "否" keeps the
# program running, "是" ends it with exit code 0.
source "$(dirname "$0")/e2e_support.sh"

start_x_server
start_quarvix
window=$(wait_for_window "Quarvix")

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y" = "50,50" ] || fail "window at $X,$Y, expected 50,50"
[ "${WIDTH}x${HEIGHT}" = "608x500" ] || fail "window is ${WIDTH}x${HEIGHT}, expected 608x500"

# Clicks the button of the close question at `offset` from the box's right edge ("是" at
# 158, "否" at 83; each 70 x 24, 36 above the bottom edge).
answer_close_question() {
    "$X_CLOSE_WINDOW" "$window"
    local box
    box=$(wait_for_window "温馨提示")
    sleep 0.5 # the box is composed
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH - $1 + 35)) $((Y + HEIGHT - 36 + 12))
    sleep 0.2
    xdotool click 1
}

answer_close_question 83
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended although the answer was 否"

answer_close_question 158
wait_for_exit
[ "$EXIT_CODE" = "0" ] || fail "exit code $EXIT_CODE after 是, expected 0"
echo "PASS"
