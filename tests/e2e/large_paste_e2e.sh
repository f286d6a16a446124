#!/usr/bin/env bash
# A big test text through the real clipboard: 50 MB of mixed ASCII and Chinese lines pasted
# into the test text of the real program under a private X server, then one typed character,
# which must show in the text after the paste. The characters are read back by selecting
# them alone and copying them, so the check does not copy 50 MB again. The times it prints
# are for the record; how long these steps take is measured by large_text_bench.
source "$(dirname "$0")/e2e_support.sh"

start_x_server
# After start_x_server, whose own clean-up this one replaces.
WORK=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${XVFB_PID:-}" "${XCLIP_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# About 50 MB in GBK (the program's text); the clipboard carries it as UTF-8.
line='user42@example.com 正则表达式 12345 测试文本 word_ok; 2026-12-12 12:00:00 INFO request served'
python3 - "$WORK/big.txt" "$line" <<'EOF'
import sys
path, line = sys.argv[1], sys.argv[2]
row = (line + "\n").encode("utf-8")
gbk_row = len((line + "\r\n").encode("gbk"))
with open(path, "wb") as out:
    out.write(row * (50 * 1024 * 1024 // gbk_row + 1))
EOF

open_main_window

# The whole file on the clipboard, served by xclip in the background.
serve_selection clipboard "$WORK/big.txt"

# Paste into the test text (the start tab shows it), then mark the end of the pasted text
# with one character selected: the paste is in once that character can be copied.
click_at 410 330
paste_start=$(date +%s.%N)
xdotool key ctrl+v
xdotool type --delay 50 'P'
xdotool key shift+Left
paste_seconds=$(wait_for_clipboard 120 'P') || fail "the pasted text never took the typed character"
echo "paste of $(stat -c %s "$WORK/big.txt") bytes through the clipboard: ${paste_seconds} s" \
     "(since ctrl+v: $(echo "$(date +%s.%N) - $paste_start" | bc) s)"

# The view still takes typing: a character typed now shows.
xdotool key End
xdotool type 'Q'
xdotool key shift+Left
typed_seconds=$(wait_for_clipboard 60 'Q') || fail "a character typed after the paste did not show"
echo "typed character shown after ${typed_seconds} s"

# What was pasted came in whole: its first line, read back with the keys a user would use.
xdotool key ctrl+Home shift+End
wait_for_clipboard 10 "$line" >/dev/null || fail "the first pasted line is not the file's first line"
