#!/usr/bin/env bash
# The tray icon under a private X server with a minimal tray: its menu opens on a right
# click, and "退出" chosen there ends the program with exit code 0 (the command removes the
# icon while the icon's own click is still being handled).
source "$(dirname "$0")/e2e_support.sh"

start_x_server
WORK=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${TRAY_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

"$X_TRAY_HOST" >"$WORK/tray.log" &
TRAY_PID=$!
wait_for_line "$WORK/tray.log" ready >/dev/null || fail "the tray did not start"
open_main_window
icon=$(wait_for_line "$WORK/tray.log" "docked ") || fail "the program put no icon in the tray"
wait_for_composed "$icon"

# The tray menu: "显示主界面", "主窗口置顶", "关于", "退出". Up from no item selects the last.
xdotool mousemove --sync --window "$icon" 16 16
xdotool click 3
wait_for_popup >/dev/null || fail "no menu opened on a right click on the tray icon"
xdotool key Up Return
wait_for_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after 退出 from the tray icon's menu, expected 0"
