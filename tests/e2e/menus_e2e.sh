#!/usr/bin/env bash
# The real program under a private X server, driven by real X input and read through the real
# clipboard: a pattern with two groups and a test text typed in, "正则匹配" clicked, the
# result table's menu opened by a right click and "复制全部" chosen with the keyboard puts
# every row on the clipboard (TAB before each cell, CR LF after each row); then "退出" from
# the tray menu, opened by its caption button (Xvfb has no system tray), ends the program
# with exit code 0.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
start_x_server
open_main_window

# The pattern and the test text (tab "欲测试文本" is the start tab), typed.
click_at $((231 + 180)) $((116 + 40))
xdotool type --delay 60 '([a-z]+)(\d+)'
click_at $((231 + 180)) $((260 + 70))
xdotool type --delay 60 'ab12 cd34 ef5'

# "正则匹配"; the result table (231,230, 359 x 230) comes to the front and fills with three
# rows of 18 pixels below its header: the third is drawn once the run has put in all three.
click_at $((100 + 30)) $((30 + 28))
wait_for_composed "$window" $((231 + 2)) $((232 + 20 + 2 * 18)) 200 18

# A right click on the first row opens the table's menu at the pointer. Its third item
# (after two separators) is "复制全部".
click_at $((231 + 120)) $((232 + 35)) 3
menu=$(wait_for_popup) || fail "no menu opened on a right click on the result table"
xdotool key Down Down Down Return
printf '\t1\tab12\tab\t12\r\n\t2\tcd34\tcd\t34\r\n\t3\tef5\tef\t5\r\n' >"$WORK/expected"
wait_for_clipboard_file 10 "$WORK/expected" >/dev/null || fail "复制全部 did not put the whole table on the clipboard"
wait_until_gone "$menu" quarvix || fail "the table's menu stayed open after 复制全部"

# The tray menu's caption button: the fifth from the right (close 39 wide at 561, then
# maximise, minimise, the skin menu and the tray menu, 28 wide each), 19 high at y 6.
click_at $((449 + 14)) $((6 + 9))
wait_for_popup >/dev/null || fail "no menu opened on a click on the tray menu's caption button"
# "显示主界面", "主窗口置顶", "关于", "退出".
xdotool key Down Down Down Down Return
wait_for_exit
[ "$EXIT_CODE" = "0" ] || fail "exit code $EXIT_CODE after 退出, expected 0"

rm -rf "$WORK"
echo "PASS"
