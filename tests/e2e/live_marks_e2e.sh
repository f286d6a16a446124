#!/usr/bin/env bash
# Live marks and result rows on the real screen, with real X input:
# - typing a pattern marks its matches in the test-text view: the view's pixels change on the
#   lines where the matches stand, left of where the text after them begins, and nowhere else;
# - after "正则匹配", a double click on result row 2 shows the test text with match 2
#   selected, and Shift+Right then Ctrl+C copies that match and one character more.
source "$(dirname "$0")/e2e_support.sh"
HERE=$(cd "$(dirname "$0")" && pwd)

WORK=$(mktemp -d)
start_x_server
open_main_window

# Captures window $window into $1 once the region $2 $3 $4 $5 (x, y, width, height in the
# window) has stayed the same for 0.6 s (the marks come a moment after the last key; the
# pattern edit's caret blinks outside it), waiting up to 20 s.
capture_settled() {
    python3 - "$HERE" "$window" "$@" <<'END' || fail "the window did not settle within 20 s"
import subprocess, sys, time
sys.path.insert(0, sys.argv[1])
from xwd_image import XwdImage
window, out = sys.argv[2], sys.argv[3]
left, top, width, height = map(int, sys.argv[4:8])
deadline = time.monotonic() + 20
previous, alike = None, 0
while time.monotonic() < deadline:
    data = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True).stdout
    open(out, "wb").write(data)
    image = XwdImage(out)
    region = [image.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)]
    alike = alike + 1 if region == previous else 0
    if alike == 4:
        sys.exit(0)
    previous = region
    time.sleep(0.15)
sys.exit(1)
END
}

# Test text view 231,260 (359 x 200), the test-text tab shown at start; pattern edit
# 231,116 (359 x 85). Line 1 has a match and text well to its right, line 2 none, line 3 a
# match followed by "d".
click_at 400 360
xdotool type --delay 20 -- 'abc                zzz'
xdotool key Return
xdotool type --delay 20 -- 'zzz'
xdotool key Return
xdotool type --delay 20 -- 'abcd'
click_at 400 150 # the pattern edit takes the keyboard; the view's caret goes
capture_settled "$WORK/before.xwd" 231 260 359 200
xdotool type --delay 20 -- 'abc'
capture_settled "$WORK/after.xwd" 231 260 359 200

python3 - "$HERE" "$WORK" <<'END' || fail "the marks did not change the view where the matches stand, and only there"
import sys
sys.path.insert(0, sys.argv[1])
from xwd_image import XwdImage

before, after = XwdImage(sys.argv[2] + "/before.xwd"), XwdImage(sys.argv[2] + "/after.xwd")
left, top, width, height = 231 + 3, 260 + 3, 359 - 20, 200 - 20  # inside the frame and scroll bars
background = before.pixel(left + width - 5, top + height - 5)

def ink_rows(image):
    return [y for y in range(top, top + height)
            if any(image.pixel(x, y) != background for x in range(left, left + width))]

# Lines of text as bands of rows with ink, in the view before the marks.
bands = []
for y in ink_rows(before):
    if bands and y - bands[-1][1] <= 2:
        bands[-1][1] = y
    else:
        bands.append([y, y])
assert len(bands) == 3, f"expected three lines of text, found bands {bands}"
# Where "zzz" starts on line 1: the first ink column after a gap of blank columns.
line1_columns = [x for x in range(left, left + width)
                 if any(before.pixel(x, y) != background for y in range(bands[0][0], bands[0][1] + 1))]
gaps = [(a, b) for a, b in zip(line1_columns, line1_columns[1:]) if b - a > 20]
assert gaps, f"no gap between the match and the text after it on line 1"
zzz_start = gaps[0][1]

changed = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
           if before.pixel(x, y) != after.pixel(x, y)]
assert changed, "typing the pattern changed nothing in the view"
# A line's rows reach half-way to the next line.
edges = [top] + [(bands[i][1] + bands[i + 1][0]) // 2 for i in range(2)] + [top + height]
def line_of(y):
    return next(i for i in range(3) if edges[i] <= y <= edges[i + 1])
lines = {line_of(y) for _, y in changed}
stray = [(x, y) for x, y in changed if line_of(y) == 1 or x >= zzz_start]
print(f"bands {bands}, zzz at {zzz_start}, {len(changed)} pixels changed on lines {sorted(lines)}, "
      f"{len(stray)} elsewhere")
assert lines == {0, 2}, "the changes are not on the two lines with a match"
assert not stray, f"pixels changed where no match stands, e.g. {stray[:5]}"
END

# --- a result row leads to its match ---
click_at 130 58 # 正则匹配; the result table (231,232, 359 x 228) comes to the front
capture_settled "$WORK/table.xwd" 231 232 359 228
# Rows of ink in the first column ("序号"): the header, then row 1, then row 2.
row2_y=$(python3 - "$HERE" "$WORK/table.xwd" <<'END'
import sys
sys.path.insert(0, sys.argv[1])
from xwd_image import XwdImage
image = XwdImage(sys.argv[2])
left, top = 231 + 4, 232 + 2
background = image.pixel(231 + 200, 232 + 200)
bands = []
for y in range(top, top + 120):
    if any(image.pixel(x, y) != background and sum(image.pixel(x, y)) < 500 for x in range(left, left + 30)):
        if bands and y - bands[-1][1] <= 5:
            bands[-1][1] = y
        else:
            bands.append([y, y])
if len(bands) < 3:
    sys.exit(f"found only the text bands {bands} in the first column")
print(f"text bands in the first column: {bands}", file=sys.stderr)
print((bands[2][0] + bands[2][1]) // 2 - 232)
END
) || fail "result row 2 not found on the screen: $row2_y"
xdotool mousemove --sync $((WX + 300)) $((WY + 232 + row2_y)) click --repeat 2 --delay 80 1
# The test text is shown with match 2 ("abc" on line 3) selected and has the keyboard; X
# delivers the keys after the double click.
xdotool key shift+Right
wait_for_clipboard 10 'abcd' >/dev/null || fail "Shift+Right, Ctrl+C after the double click did not copy match 2 and one more character"
