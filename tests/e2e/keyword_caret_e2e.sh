#!/usr/bin/env bash
# The keyword field's caret shows on the real screen and blinks: screenshots of the field
# taken over more than two blink periods differ in one narrow column of several pixels
# (the caret, there in some and gone in others), and nowhere else.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
start_x_server
open_main_window

click_at $((275 + 150)) $((236 + 9)) # the keyword field
xdotool type --delay 50 'ab'
wait_for_composed "$window" 275 236 10 18 # the typed text up to the caret
for i in $(seq 10); do
    xwd -root -silent >"$WORK/frame$i.xwd"
    sleep 0.15
done

# The field is 190 x 18 at (275, 236) in the window.
python3 - "$WORK" $((WX + 275)) $((WY + 236)) 190 18 <<'EOF' || fail "no blinking caret in the keyword field"
import struct, sys

work, left, top, width, height = sys.argv[1], *map(int, sys.argv[2:])

def field(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    pixels = header[0] + header[19] * 12
    bytes_per_line, bytes_per_pixel = header[12], header[11] // 8
    rows = []
    for y in range(top, top + height):
        line = data[pixels + y * bytes_per_line:pixels + (y + 1) * bytes_per_line]
        rows.append([line[x * bytes_per_pixel:x * bytes_per_pixel + 3] for x in range(left, left + width)])
    return rows

frames = [field(f"{work}/frame{i}.xwd") for i in range(1, 11)]
columns = set()
tallest = 0
for frame in frames[1:]:
    for x in range(width):
        changed = sum(1 for y in range(height) if frame[y][x] != frames[0][y][x])
        if changed:
            columns.add(x)
            tallest = max(tallest, changed)
print(f"columns that change: {sorted(columns)}, most pixels changed in one column: {tallest}")
sys.exit(0 if columns and max(columns) - min(columns) <= 2 and tallest >= 8 else 1)
EOF
