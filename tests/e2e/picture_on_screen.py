"""Whether the picture of one window is what a screenshot shows at a given place.

    picture_on_screen.py SCREEN.xwd WINDOW.xwd X Y

SCREEN.xwd is a dump of the screen as the user sees it (under a compositor, the composed
output), WINDOW.xwd a dump of the window's own contents, X, Y where the window's top-left
corner should be on that screen. The window's inner part (10 pixels in from each edge, where
a skinned window may draw translucent corners and shadows) is compared row by row, every
fourth row: the picture is there when at least 99 % of those pixels agree within 4 in each
colour (the compositor may round a colour by one; a caret may blink between the two dumps).
Exits 0 when it is there, 1 when not, and says how many pixels agreed.
"""
import sys

from xwd_image import XwdImage

MARGIN = 10
ROW_STEP = 4
REQUIRED_SHARE = 0.99
TOLERANCE = 4


def rgb_row(image, x, y, width):
    """The red, green and blue bytes of `width` pixels from (x, y), as three byte strings."""
    if image.bits_per_pixel != 32:
        raise ValueError(f"{image.bits_per_pixel} bits a pixel; only 32 are read here")
    start = y * image.bytes_per_line + x * 4
    row = image.pixels[start:start + width * 4]
    # The alpha or padding byte is left out: a window of depth 32 and the screen disagree on it.
    alpha_index = 3 if image.byte_order == 0 else 0
    return tuple(row[i::4] for i in range(4) if i != alpha_index)


def agreeing_pixels(screen_row, window_row):
    if screen_row == window_row:
        return len(window_row[0])
    close = [all(abs(a - b) <= TOLERANCE for a, b in zip(s, w)) for s, w in
             zip(zip(*screen_row), zip(*window_row))]
    return sum(close)


def matching_pixels(screen, window, left, top):
    width = window.width - 2 * MARGIN
    rows = range(MARGIN, window.height - MARGIN, ROW_STEP)
    total = width * len(rows)
    if left + MARGIN < 0 or top + MARGIN < 0 or left + window.width - MARGIN > screen.width \
            or top + window.height - MARGIN > screen.height:
        return 0, total
    same = sum(agreeing_pixels(rgb_row(screen, left + MARGIN, top + y, width), rgb_row(window, MARGIN, y, width))
               for y in rows)
    return same, total


def main():
    screen, window = XwdImage(sys.argv[1]), XwdImage(sys.argv[2])
    left, top = int(sys.argv[3]), int(sys.argv[4])
    same, total = matching_pixels(screen, window, left, top)
    print(f"{same} of {total} pixels of the window's picture at {left},{top} on the screen")
    sys.exit(0 if total and same >= REQUIRED_SHARE * total else 1)


if __name__ == "__main__":
    main()
