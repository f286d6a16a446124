#!/usr/bin/env bash
# A message box of the real program takes the keyboard as it opens, with no click and no
# window manager to hand it the focus, and keeps it when the disabled main window is
# clicked: Enter and Esc answer it, and the keyboard then goes back to the main window.
# The box is the one a match run with an empty pattern brings up.
source "$(dirname "$0")/e2e_support.sh"

start_x_server
open_main_window

for key in Return Escape; do
    click_at 130 58 # "正则匹配" with the pattern empty
    box=$(wait_for_window "匹配信息:")
    xdotool mousemove 5 1000 # away from every window: the pointer does not pick the focus
    wait_for_focus "$box" || fail "the box did not take the keyboard as it opened"
    if [ "$key" = Escape ]; then
        # A click on the main window, which the box has disabled, leaves the keyboard with
        # the box.
        click_at 100 300
        xdotool mousemove 5 1000
        wait_for_focus "$box" || fail "a click on the disabled main window took the keyboard from the box"
    fi
    xdotool key "$key"
    wait_until_gone "$box" "匹配信息:" || fail "$key did not answer the box"
    wait_for_focus "$window" || fail "the keyboard did not go back to the main window after $key"
done
