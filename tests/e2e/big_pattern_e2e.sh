#!/usr/bin/env bash
# A pattern of a megabyte on one line, into the pattern box of the real program under a
# private X server through the real clipboard: a character typed after it shows, the whole
# pattern copied back from the box is what went in, and "生成代码" then "复制代码" carry it
# whole into the clipboard inside the generated routine. The times it prints are for the
# record; how long these steps take is measured by pattern_paste_bench.
source "$(dirname "$0")/e2e_support.sh"

start_x_server
# After start_x_server, whose own clean-up this one replaces.
WORK=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${XVFB_PID:-}" "${XCLIP_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# An alternation of about 1 MiB in UTF-8, ASCII and Chinese, no two words alike.
python3 - "$WORK/pattern.txt" <<'END'
import sys
words, size, i = [], 0, 0
while size < 1024 * 1024:
    word = f"w{i}正则"
    words.append(word)
    size += len(word.encode("utf-8")) + 1
    i += 1
with open(sys.argv[1], "wb") as out:
    out.write("|".join(words).encode("utf-8"))
END

open_main_window
click_at 400 150 # the pattern box (231,116, 359 x 85)

serve_selection clipboard "$WORK/pattern.txt"
start=$(date +%s.%N)
xdotool key ctrl+v
# The character typed after the paste, selected alone and copied back.
xdotool type --delay 50 Z
xdotool key shift+Left
wait_for_clipboard 60 Z >/dev/null || fail "a character typed after the pasted pattern did not show"
echo "1 MiB pattern pasted, character after it shown: $(echo "$(date +%s.%N) - $start" | bc) s"

{ cat "$WORK/pattern.txt"; printf 'Z'; } >"$WORK/expected.txt"
wait_for_clipboard_file 30 "$WORK/expected.txt" ctrl+a ctrl+c >/dev/null \
    || fail "the pattern copied back from the box is not the pasted one and the typed character"

# The generated routine holds the whole pattern, on one line of the copied code.
routine_holds_pattern() {
    timeout 10 xclip -selection clipboard -o >"$WORK/code.txt" 2>/dev/null || return 1
    python3 - "$WORK/code.txt" "$WORK/expected.txt" <<'END'
import sys
code = open(sys.argv[1], "rb").read()
pattern = open(sys.argv[2], "rb").read()
sys.exit(0 if b"\r\n" in code and any(pattern in line for line in code.split(b"\r\n")) else 1)
END
}
printf 'nothing copied yet' | xclip -selection clipboard -i
click_at 270 58  # 生成代码
click_at 445 241 # 复制代码, shown with the code tab
wait_until 30 "the copied routine does not hold the whole pattern on one line" routine_holds_pattern

kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
echo "PASS"
