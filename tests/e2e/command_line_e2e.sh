#!/usr/bin/env bash
# The real program's command line: --help and --version without any display, an unknown
# option and two files (exit code 2, a message, no window), no display at all and a display
# where no X server answers (a clear message, exit code 1), and under Xvfb a GBK file and a missing file named on the command
# line (the window opens; for the missing file a message box says why).
source "$(dirname "$0")/e2e_support.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the program with no display of any kind; sets RC, OUT and ERR.
run_without_display() {
    RC=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$QUARVIX" "$@" >"$work/out" 2>"$work/err" || RC=$?
    OUT=$(cat "$work/out")
    ERR=$(cat "$work/err")
}

run_without_display --help
[ "$RC" = 0 ] || fail "--help: exit code $RC ($ERR)"
[[ "$OUT" == "Usage: quarvix [OPTION]... [FILE]"* ]] || fail "--help printed: $OUT"
[ -z "$ERR" ] || fail "--help wrote to standard error: $ERR"

run_without_display --version
[ "$RC" = 0 ] || fail "--version: exit code $RC"
[[ "$OUT" =~ ^Quarvix\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $OUT"

run_without_display --frobnicate
[ "$RC" = 2 ] || fail "unknown option: exit code $RC"
[ -z "$OUT" ] || fail "unknown option printed to standard output: $OUT"
grep -q "^quarvix: unknown option '--frobnicate'$" <<<"$ERR" || fail "unknown option said: $ERR"

run_without_display a.txt b.txt
[ "$RC" = 2 ] || fail "two files: exit code $RC"

run_without_display
[ "$RC" = 1 ] || fail "no display: exit code $RC"
grep -q "needs a graphical display" <<<"$ERR" || fail "no display said: $ERR"
grep -qi "qt.qpa\|abort" <<<"$ERR" && fail "no display: Qt's own text came through: $ERR"

# A display that is named but has no X server behind it: one line, not Qt's abort.
RC=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 timeout 20 "$QUARVIX" >"$work/out" 2>"$work/err" || RC=$?
[ "$RC" = 1 ] || fail "unreachable display: exit code $RC ($(cat "$work/err"))"
[ "$(wc -l <"$work/err")" = 1 ] || fail "unreachable display said more than one line: $(cat "$work/err")"
grep -q "cannot open the display ':987'" "$work/err" || fail "unreachable display said: $(cat "$work/err")"

start_x_server
trap 'kill "${APP_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Starts the program with `file` as its argument, waits for the window, and ends it.
start_with() {
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "$QUARVIX" "$1" &
    APP_PID=$!
    wait_for_window "Quarvix" >/dev/null
}
stop() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
}

printf '\xd5\xfd\xd4\xf2 abc\r\n' >"$work/gbk.txt" # 正则 abc in GBK
start_with "$work/gbk.txt"
# The text is in its view once it copies back whole; a box about the file would have come
# up by then.
window=$(wait_for_window "Quarvix")
WX=50 WY=50
wait_for_composed "$window"
click_at 410 330 # the test text, on the start tab
printf '正则 abc\n' >"$work/expected.txt"
wait_for_clipboard_file 10 "$work/expected.txt" ctrl+a ctrl+c >/dev/null || fail "the file's text is not in the test text"
[ -z "$(xdotool search --onlyvisible --name '^打开文件$' 2>/dev/null)" ] || fail "a message box came up for a readable file"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after loading a file"
stop

start_with "$work/missing.txt"
wait_for_window "打开文件" >/dev/null
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended over a missing file"
stop
echo "PASS"
