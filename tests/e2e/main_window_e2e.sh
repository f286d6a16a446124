#!/usr/bin/env bash
# The real program under a private X server: its main window is mapped at 50, 50 with the
# size 608 x 500 and the title "Quarvix"; closing it asks "是否退出程序 ？": "否" closes the
# question and keeps the program running, "是" ends it with exit code 0.
source "$(dirname "$0")/e2e_support.sh"

start_x_server
open_main_window

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y" = "50,50" ] || fail "window at $X,$Y, expected 50,50"
[ "${WIDTH}x${HEIGHT}" = "608x500" ] || fail "window is ${WIDTH}x${HEIGHT}, expected 608x500"

"$X_CLOSE_WINDOW" "$window"
answer_close_question 83
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended although the answer was 否"

# The program still answers: a second request asks again.
"$X_CLOSE_WINDOW" "$window"
answer_close_question 158
wait_for_exit
[ "$EXIT_CODE" = "0" ] || fail "exit code $EXIT_CODE after 是, expected 0"
echo "PASS"
