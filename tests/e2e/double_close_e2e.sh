#!/usr/bin/env bash
# Two close requests in a row, as a window manager's close button pressed twice sends them:
# one question "是否退出程序 ？" comes up, the main window keeps its native window, "否"
# keeps the program running, and the same window still answers a later request ("是" then
# ends the program with exit code 0).
source "$(dirname "$0")/e2e_support.sh"

start_x_server
open_main_window

"$X_CLOSE_WINDOW" "$window"
"$X_CLOSE_WINDOW" "$window"
box=$(wait_for_window "温馨提示")
wait_for_composed "$box"
boxes=$(xdotool search --onlyvisible --name "^温馨提示\$" 2>/dev/null | wc -l)
[ "$boxes" = "1" ] || fail "$boxes questions open after two requests, expected 1"
xwininfo -id "$window" >/dev/null 2>&1 || fail "the main window was destroyed while the question was open"

# X hands the program the second request before the click on "否", so a second question
# would still be open once the first has gone.
answer_close_question 83
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended although the answer was 否"
xwininfo -id "$window" >/dev/null 2>&1 || fail "no main window left after 否"
[ -z "$(xdotool search --onlyvisible --name "^温馨提示\$" 2>/dev/null)" ] || fail "a question is still open after 否"

"$X_CLOSE_WINDOW" "$window"
answer_close_question 158
wait_for_exit
[ "$EXIT_CODE" = "0" ] || fail "exit code $EXIT_CODE after 是, expected 0"
echo "PASS"
