#!/usr/bin/env bash
# One line of 5 MB with no line break, into the test text of the real program under a
# private X server: once through the clipboard (ctrl+v) and once through the desktop
# selection (the middle button). After each paste a character typed on the line shows, and
# the whole text copied back is exactly what went in. The times it prints are for the
# record; how long these steps take is measured by large_text_bench.
source "$(dirname "$0")/e2e_support.sh"

start_x_server
# After start_x_server, whose own clean-up this one replaces.
WORK=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${XVFB_PID:-}" "${XCLIP_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# Two different lines of about 5 MB in UTF-8, mixed ASCII and Chinese, no two places alike.
python3 - "$WORK" <<'EOF'
import sys
work = sys.argv[1]
for name, mark in (("first", "a"), ("second", "b")):
    parts, size, i = [], 0, 0
    while size < 5 * 1024 * 1024:
        piece = f"{mark}{i} 正则表达式 user{i}@example.com; "
        parts.append(piece)
        size += len(piece.encode("utf-8"))
        i += 1
    with open(f"{work}/{name}.txt", "wb") as out:
        out.write("".join(parts).rstrip().encode("utf-8"))
EOF

# Selects the whole text, copies it and waits up to $1 seconds for the clipboard to hold
# exactly the bytes of file $2.
wait_for_whole_text() {
    wait_for_clipboard_file "$1" "$2" ctrl+a ctrl+c >/dev/null
}

# Types character $2 where the caret is, selects it, and waits up to $1 seconds for it to
# be copied back. Prints the seconds it took.
type_and_see() {
    xdotool type --delay 50 "$2"
    xdotool key shift+Left
    wait_for_clipboard "$1" "$2"
}

open_main_window
click_at 410 330 # the test text, on the start tab

# Through the clipboard: paste, then mark the end of the line with one typed character.
serve_selection clipboard "$WORK/first.txt"
xdotool key ctrl+v
seconds=$(type_and_see 60 P) || fail "the line pasted with ctrl+v never took the typed character"
echo "5 MB line pasted with ctrl+v, character after it shown: ${seconds} s"
xdotool key End
seconds=$(type_and_see 60 Q) || fail "a character typed on the long line did not show"
echo "character typed on the line shown after ${seconds} s"
{ cat "$WORK/first.txt"; printf 'PQ'; } >"$WORK/expected.txt"
wait_for_whole_text 30 "$WORK/expected.txt" || fail "the text copied back is not the pasted line and the typed characters"

# Through the desktop selection, into the emptied text.
xdotool key ctrl+a Delete
serve_selection primary "$WORK/second.txt"
click_at 410 330 2
seconds=$(type_and_see 60 R) || fail "the line pasted with the middle button never took the typed character"
echo "5 MB line pasted with the middle button, character after it shown: ${seconds} s"
xdotool key End
seconds=$(type_and_see 60 S) || fail "a character typed on the line did not show"
echo "character typed on the line shown after ${seconds} s"
{ cat "$WORK/second.txt"; printf 'RS'; } >"$WORK/expected.txt"
wait_for_whole_text 30 "$WORK/expected.txt" || fail "the text copied back is not the line pasted with the middle button"
