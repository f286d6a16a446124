#!/usr/bin/env bash
# The tray icon under a private X server with a minimal tray: its menu opens on a right
# click, and "退出" chosen there ends the program with exit code 0 (the command removes the
# icon while the icon's own click is still being handled).
source "$(dirname "$0")/e2e_support.sh"

start_x_server
WORK=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${TRAY_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# Waits up to 10 s for line $2 to start a line of file $1; prints the rest of that line.
wait_for_line() {
    for _ in $(seq 100); do
        local line
        line=$(grep -m1 "^$2" "$1" 2>/dev/null || true)
        if [ -n "$line" ]; then
            echo "${line#"$2"}"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

"$X_TRAY_HOST" >"$WORK/tray.log" &
TRAY_PID=$!
wait_for_line "$WORK/tray.log" ready >/dev/null || fail "the tray did not start"
open_main_window
icon=$(wait_for_line "$WORK/tray.log" "docked ") || fail "the program put no icon in the tray"
sleep 0.5

# The tray menu: "显示主界面", "主窗口置顶", "关于", "退出". Up from no item selects the last.
xdotool mousemove --window "$icon" 16 16
sleep 0.2
xdotool click 3
sleep 0.7
xdotool key Up Return
wait_for_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after 退出 from the tray icon's menu, expected 0"
