#!/usr/bin/env bash
# Characters from every Unicode plane (emoji, Hangul, Arabic with its marks, Devanagari,
# accented Latin and Greek, CJK extensions B to G, private use) come back unchanged through
# the real program: a UTF-8 file named on the command line, a paste into the test text and
# a copy back, the keyword field's search, a replace that matches nothing, and the result
# table's cells, each read through the real clipboard.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
# One line each, so that a match of ".+" is the whole text.
# The last two are private use: U+E000 and U+F0000.
SAMPLE="表情😀 한국어 مَرْحَبًا नमस्ते Ελληνικά ü ő ā ç ǖ 𠀀 𪜀 𫝀 𫠠 𬺰 𰀀 € $(printf '\xee\x80\x80\xf3\xb0\x80\x80')"
PASTED='粘贴 '"$SAMPLE"' 🚀 ㈠ ﹐ 𝄞'
printf '%s' "$SAMPLE" >"$WORK/file.txt"
printf '%s' "$PASTED" >"$WORK/pasted"

start_x_server
trap 'kill "${APP_PID:-}" "${XCLIP_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# --- a UTF-8 file named on the command line ---
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK" "$QUARVIX" "$WORK/file.txt" &
APP_PID=$!
window=$(wait_for_window "Quarvix")
eval "$(xdotool getwindowgeometry --shell "$window")"
WX=$X
WY=$Y
wait_for_composed "$window"
click_at 410 330 # the test text, on the start tab
wait_for_clipboard_file 10 "$WORK/file.txt" ctrl+a ctrl+c >/dev/null || fail "the UTF-8 file did not load whole"

# --- paste into the test text, then copy back ---
serve_selection clipboard "$WORK/pasted"
click_at 410 330
xdotool key ctrl+a ctrl+v
kill "$XCLIP_PID" 2>/dev/null || true
wait_for_clipboard_file 10 "$WORK/pasted" ctrl+a ctrl+c >/dev/null || fail "the pasted text did not copy back unchanged"

# --- the keyword field: typed, searched, the occurrence selected in the test text ---
click_at $((275 + 150)) $((236 + 9))
xdotool type --delay 120 '😀 한'
click_at $((475 + 30)) $((234 + 10))
# A right click gives the test text the keyboard focus without moving its selection.
click_at 410 430 3
menu=$(wait_for_popup) || fail "no menu opened on a right click on the test text"
xdotool key Escape
wait_until_gone "$menu" quarvix || fail "Esc did not close the test text's menu"
printf '%s' '😀 한' >"$WORK/keyword"
wait_for_clipboard_file 10 "$WORK/keyword" ctrl+c >/dev/null || fail "the keyword search did not select exactly the keyword"

# --- a replace that matches nothing ---
click_at $((231 + 180)) $((116 + 40)) # the pattern
xdotool key ctrl+a
xdotool type --delay 20 -- 'zzz'
click_at 200 58 # "正则替换 "
dialog=$(wait_for_window "替换信息")
wait_for_focus "$dialog" || fail "the replace dialog did not take the keyboard"
xdotool key Return
wait_until_gone "$dialog" "替换信息" || fail "Return did not close the replace dialog"
wait_for_focus "$window" || fail "the keyboard did not go back to the main window"
click_at 400 330 # the replace-result view
wait_for_clipboard_file 10 "$WORK/pasted" ctrl+a ctrl+c >/dev/null || fail "a replace that matches nothing changed the text"

# --- the result table's cells ---
click_at $((231 + 180)) $((116 + 40))
xdotool key ctrl+a
xdotool type --delay 20 -- '.+'
click_at $((100 + 30)) $((30 + 28)) # "正则匹配"
wait_for_composed "$window" $((231 + 2)) $((232 + 20)) 200 18
click_at $((231 + 120)) $((232 + 35)) 3
menu=$(wait_for_popup) || fail "no menu opened on a right click on the result table"
xdotool key Down Down Down Return # "复制全部"
printf '\t1\t%s\r\n' "$PASTED" >"$WORK/rows"
wait_for_clipboard_file 10 "$WORK/rows" >/dev/null || fail "the result table's cell does not hold the text unchanged"

kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
echo "PASS"
