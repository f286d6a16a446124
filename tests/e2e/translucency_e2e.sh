#!/usr/bin/env bash
# The translucent about box over the main window, on a desktop without a compositing manager
# and on one with xcompmgr. With a compositor, the box keeps its translucent pixels (its
# shadow band has an alpha below 255) and leaves the blending to the compositor; its own
# pixels and the main window's are then read from their redirected windows. Without one, the
# screen must show exactly what translucency would have shown: those box pixels blended over
# those main-window pixels, wherever the box and its shadow lie over the main window. (A
# program that does not blend itself shows a black band there: the X server takes the pixels
# as they are.) TRANSLUCENCY_SCREENSHOTS may name a folder that keeps both screenshots as PNG
# files.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${COMPOSITOR_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT
HERE=$(cd "$(dirname "$0")" && pwd)

# Two screenshots in a row that are the same: the screen has settled.
screen_settled() {
    xwd -root -silent >"$WORK/a.xwd"
    sleep 0.2
    xwd -root -silent >"$WORK/b.xwd"
    cmp -s "$WORK/a.xwd" "$WORK/b.xwd"
}

# Starts the program, opens "关于" from the tray menu (its caption button is the fifth from
# the right), waits for the box and keeps a settled screenshot as $1.xwd and the box window's
# own picture as $1-box.xwd; sets BOX_GEOMETRY and MAIN_GEOMETRY.
open_about_box() {
    open_main_window
    click_at $((449 + 14)) $((6 + 9))
    # "显示主界面", "主窗口置顶", "关于".
    xdotool key Down Down Down Return
    box=$(wait_for_window "关于信息")
    xdotool mousemove 5 1000
    wait_until 10 "the screen did not settle with the about box up ($1)" screen_settled
    cp "$WORK/b.xwd" "$WORK/$1.xwd"
    xwd -id "$box" -silent >"$WORK/$1-box.xwd"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    BOX_GEOMETRY="$X $Y $WIDTH $HEIGHT"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    MAIN_GEOMETRY="$X $Y $WIDTH $HEIGHT"
}

close_program() {
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
}

box_moved_to() {
    eval "$(xdotool getwindowgeometry --shell "$box")"
    [ "$X,$Y" = "$1" ]
}

start_x_server

# Without a compositor: the box over the main window, then dragged by its caption off the
# main window, which shows the part the box covered ($1-moved.xwd); the box is blended over
# what it covers at its new place too.
! selection_owned _NET_WM_CM_S0 || fail "a compositing manager runs on the fresh server"
open_about_box plain
plain_box=$BOX_GEOMETRY
main=$MAIN_GEOMETRY
read -r bx by _ _ <<<"$BOX_GEOMETRY"
xdotool mousemove $((bx + 150)) $((by + 14)) mousedown 1
for step in $(seq 1 10); do
    xdotool mousemove $((bx + 150 + 40 * step)) $((by + 14 + 30 * step))
    sleep 0.05
done
xdotool mouseup 1 mousemove 5 1000
wait_until 5 "the box did not follow its caption" box_moved_to "$((bx + 400)),$((by + 300))"
wait_until 10 "the screen did not settle after the box moved" screen_settled
cp "$WORK/b.xwd" "$WORK/plain-moved.xwd"
close_program

# With a compositor: the box leaves its translucent pixels to it.
xcompmgr >"$WORK/xcompmgr.log" 2>&1 &
COMPOSITOR_PID=$!
wait_until 10 "xcompmgr did not take the compositing selection: $(cat "$WORK/xcompmgr.log")" selection_owned _NET_WM_CM_S0
open_about_box composited
close_program
[ "$BOX_GEOMETRY" = "$plain_box" ] || fail "the box opened elsewhere: $plain_box, then $BOX_GEOMETRY"

if [ -n "${TRANSLUCENCY_SCREENSHOTS:-}" ]; then
    mkdir -p "$TRANSLUCENCY_SCREENSHOTS"
    for shot in plain plain-moved composited; do
        python3 "$HERE/xwd_image.py" "$WORK/$shot.xwd" "$TRANSLUCENCY_SCREENSHOTS/$shot.png"
    done
fi

python3 - "$HERE" "$WORK" $plain_box $main <<'EOF' ||
import sys
sys.path.insert(0, sys.argv[1])
from xwd_image import XwdImage

work = sys.argv[2]
bx, by, bw, bh, mx, my, mw, mh = map(int, sys.argv[3:11])
screen = XwdImage(f"{work}/plain.xwd")
moved = XwdImage(f"{work}/plain-moved.xwd")
box = XwdImage(f"{work}/composited-box.xwd")
if box.bits_per_pixel != 32 or (box.width, box.height) != (bw, bh):
    sys.exit(f"the box's own picture is {box.width}x{box.height}, {box.bits_per_pixel} bits a pixel")

# With a compositor the shadow band, the box window's outer 5 pixels, stays translucent.
band = [(x, y) for y in range(bh) for x in range(bw) if min(x, y, bw - 1 - x, bh - 1 - y) < 5]
if max(box.alpha(x, y) for x, y in band) >= 255:
    sys.exit("with a compositor the box's shadow band is opaque")

# The main window's outer 5 pixels lie outside its shape; the overlap is taken within.
left, top = max(bx, mx + 5), max(by, my + 5)
right, bottom = min(bx + bw, mx + mw - 5), min(by + bh, my + mh - 5)
if right - left < 10 or bottom - top < 10:
    sys.exit(f"the box ({bx},{by} {bw}x{bh}) hardly overlaps the main window ({mx},{my} {mw}x{mh})")

def compare(what, points, beneath, shown):
    """The largest difference between the screen and the box blended over `beneath`."""
    worst, where = 0, None
    for x, y in points:
        source, alpha = box.pixel(x - bx, y - by), box.alpha(x - bx, y - by)
        expected = tuple(s + round(b * (255 - alpha) / 255) for s, b in zip(source, beneath(x, y)))
        difference = max(abs(p - q) for p, q in zip(shown(x, y), expected))
        if difference > worst:
            worst, where = difference, (x, y, shown(x, y), expected)
    print(f"{what}: largest difference from the blend {worst} at {where}")
    return worst

# Over the main window: the main window's pixels come from the screen after the box moved away.
overlap = [(x, y) for y in range(top, bottom) for x in range(left, right)]
over_main = compare("over the main window", overlap, moved.pixel, screen.pixel)
band = [(x, y) for x, y in overlap if min(x - bx, y - by) < 5]
print(f"mean brightness of the shadow band: {sum(sum(screen.pixel(x, y)) / 3 for x, y in band) / len(band):.0f}")
# At its new place, 400 right and 300 down, over the empty (black) screen.
dx, dy = 400, 300
inside = [(x, y) for y in range(by, by + bh) for x in range(bx, bx + bw) if x + dx < moved.width]
over_screen = compare("moved, over the empty screen", inside, lambda x, y: (0, 0, 0),
                      lambda x, y: moved.pixel(x + dx, y + dy))
# The blends of the program and of this check round differently by a step.
sys.exit(1 if max(over_main, over_screen) > 3 else 0)
EOF
    fail "the screen without a compositor does not show the box blended over the main window"
echo "PASS"
