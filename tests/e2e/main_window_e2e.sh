#!/usr/bin/env bash
# The real program under a private X server: its main window is mapped at 50, 50 with the
# size 608 x 500 and the title "Quarvix", and closing it ends the process with code 0.
source "$(dirname "$0")/e2e_support.sh"

start_x_server
start_quarvix
window=$(wait_for_window "Quarvix")

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y" = "50,50" ] || fail "window at $X,$Y, expected 50,50"
[ "${WIDTH}x${HEIGHT}" = "608x500" ] || fail "window is ${WIDTH}x${HEIGHT}, expected 608x500"

"$X_CLOSE_WINDOW" "$window"
wait_for_exit
[ "$EXIT_CODE" = "0" ] || fail "exit code $EXIT_CODE after closing, expected 0"
echo "PASS"
