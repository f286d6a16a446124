#!/usr/bin/env bash
# Two close requests in a row, as a window manager's close button pressed twice sends them:
# one question "是否退出程序 ？" comes up, the main window keeps its native window, "否"
# keeps the program running, and the same window still answers a later request ("是" then
# ends the program with exit code 0).
source "$(dirname "$0")/e2e_support.sh"

start_x_server
start_quarvix
window=$(wait_for_window "Quarvix")
sleep 0.5

"$X_CLOSE_WINDOW" "$window"
sleep 0.1
"$X_CLOSE_WINDOW" "$window"
box=$(wait_for_window "温馨提示")
sleep 0.7 # the box is composed, and the second request has arrived
boxes=$(xdotool search --onlyvisible --name "^温馨提示\$" 2>/dev/null | wc -l)
[ "$boxes" = "1" ] || fail "$boxes questions open after two requests, expected 1"
xwininfo -id "$window" >/dev/null 2>&1 || fail "the main window was destroyed while the question was open"

# Answers the open question with the button at `offset` from the box's right edge ("是" at
# 158, "否" at 83; 36 above the bottom edge).
answer() {
    local box
    box=$(wait_for_window "温馨提示")
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH - $1 + 35)) $((Y + HEIGHT - 36 + 12))
    sleep 0.2
    xdotool click 1
}

answer 83
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended although the answer was 否"
xwininfo -id "$window" >/dev/null 2>&1 || fail "no main window left after 否"
[ -z "$(xdotool search --onlyvisible --name "^温馨提示\$" 2>/dev/null)" ] || fail "a question is still open after 否"

"$X_CLOSE_WINDOW" "$window"
answer 158
wait_for_exit
[ "$EXIT_CODE" = "0" ] || fail "exit code $EXIT_CODE after 是, expected 0"
echo "PASS"
