#!/usr/bin/env bash
# The real program under a private X server, driven by real X input: a replace through the
# real input dialog, read back from the replace-result view through the clipboard; then a
# pattern and check boxes turned into two generated routines, each copied with "复制代码" and
# compared with the expected bytes (the golden files of the generator's tests, GBK, CR LF).
source "$(dirname "$0")/e2e_support.sh"

golden="$(dirname "$0")/../codegen/golden"
work=$(mktemp -d)

start_x_server
open_main_window

# Replaces the whole text of the edit at (x, y) with the typed text $3.
type_into() {
    click_at "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 20 -- "$3"
}

# Waits up to 10 s for the clipboard to hold exactly the bytes of file $1, copying with the
# keys $3... when given.
expect_clipboard() {
    local expected=$1 what=$2
    shift 2
    wait_for_clipboard_file 10 "$expected" "$@" >/dev/null || fail "the clipboard does not hold $what"
}

# --- replace through the real dialog ---
# Test text view 231,260 (359 x 200) and pattern edit 231,116 (359 x 85), tab 1 at start.
type_into 400 360 "ab-cd ef-gh"
type_into 400 150 '(\w+)-(\w+)'
click_at 200 58 # "正则替换 "
dialog=$(wait_for_window "替换信息")
wait_for_focus "$dialog" || fail "the replace dialog did not take the keyboard"
xdotool key ctrl+a
xdotool type --delay 20 -- '$2+$1'
xdotool key Return
wait_until_gone "$dialog" "替换信息" || fail "Return did not close the replace dialog"
wait_for_focus "$window" || fail "the keyboard did not go back to the main window"

# The replace-result view (231,230, 359 x 230) is on top now: copy its whole text, again
# until the replace has put it there.
printf 'cd+ab gh+ef' >"$work/replaced"
click_at 400 330
expect_clipboard "$work/replaced" "the replaced text" ctrl+a ctrl+c

# --- generated routines ---
type_into 400 150 '^(\d+)"a"||$$@@\s*'
# Start states: case-sensitive off, multi-line on, batch on, new library on. Case-sensitive
# on, multi-line off and new library off make the RegEx batch routine.
click_at 360 80  # 是否区分大小写
click_at 450 80  # 多行模式
click_at 545 80  # 新版支持库模式
click_at 270 58  # 生成代码
click_at 445 241 # 复制代码, shown with the code tab
iconv -f GBK -t UTF-8 "$golden/regex_batch.txt" >"$work/regex_batch"
expect_clipboard "$work/regex_batch" "the RegEx batch routine"

# Batch off, new library on: the DeelxRegEx single-match routine, mode 3 (case-sensitive).
click_at 330 242 # 是否批量匹配
click_at 545 80  # 新版支持库模式
click_at 270 58
click_at 445 241
iconv -f GBK -t UTF-8 "$golden/deelx_single.txt" >"$work/deelx_single"
expect_clipboard "$work/deelx_single" "the DeelxRegEx single-match routine"

kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
echo "PASS"
