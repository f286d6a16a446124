# Shared pieces of the end-to-end tests: a private X server, the program under test, and
# waiting for its window. Sourced by the test scripts; QUARVIX and X_CLOSE_WINDOW are set by
# CTest.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# Every declared program is there, or the test fails at once and names the package to
# install (scripts/install-deps.sh installs them all).
require_programs() {
    local program package
    while read -r program package _; do
        case "$program" in '' | '#'*) continue ;; esac
        command -v "$program" >/dev/null || fail "$program is missing: install the Debian package $package (scripts/install-deps.sh)"
    done <"$(dirname "${BASH_SOURCE[0]}")/../../scripts/required-programs.txt"
}
require_programs

# Starts Xvfb on a free display and exports DISPLAY; the server ends with the script. The
# display number Xvfb reports is not proof that clients can connect yet (a server can still
# fail after choosing it), so the display is tried before it is used, and a server that
# does not answer is replaced, up to three times.
start_x_server() {
    local fd_file log_file attempt
    fd_file=$(mktemp)
    log_file=$(mktemp)
    trap 'kill "${APP_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true' EXIT
    for attempt in 1 2 3; do
        : >"$fd_file"
        # -noreset: a server whose last client leaves resets, and refuses connections
        # meanwhile; the readiness check below, or a program the test ended, would be that
        # last client just before the program under test connects.
        Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$fd_file" 2>"$log_file" &
        XVFB_PID=$!
        for _ in $(seq 100); do
            grep -q '^[0-9][0-9]*$' "$fd_file" 2>/dev/null && break
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        if grep -q '^[0-9][0-9]*$' "$fd_file" 2>/dev/null; then
            export DISPLAY=":$(head -n1 "$fd_file")"
            for _ in $(seq 100); do
                if xdotool getdisplaygeometry >/dev/null 2>&1; then
                    rm -f "$fd_file" "$log_file"
                    return 0
                fi
                kill -0 "$XVFB_PID" 2>/dev/null || break
                sleep 0.1
            done
        fi
        echo "Xvfb attempt $attempt did not answer:" >&2
        cat "$log_file" >&2 || true
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    done
    fail "Xvfb did not start"
}

# Starts the program in the background; its exit code is read with wait_for_exit.
start_quarvix() {
    # The tests around may run headless; the program under test needs the X server.
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$(mktemp -d) "$QUARVIX" &
    APP_PID=$!
}

# Prints the id of the first mapped window whose title is exactly $1, waiting up to 20 s.
wait_for_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no visible window titled '$1'"
}

# Waits up to 20 s for the program to end and sets EXIT_CODE. Not to be run in a
# subshell: only the shell that started the program can collect its exit code.
wait_for_exit() {
    for _ in $(seq 200); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            EXIT_CODE=0
            wait "$APP_PID" || EXIT_CODE=$?
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}

# Starts the program, waits for its main window to be composed and to have the keyboard,
# and sets `window`, WX and WY (the window's position on the screen) for click_at.
open_main_window() {
    start_quarvix
    window=$(wait_for_window "Quarvix")
    eval "$(xdotool getwindowgeometry --shell "$window")"
    WX=$X
    WY=$Y
    wait_for_composed "$window"
    wait_for_focus "$window" || fail "the main window did not take the keyboard"
}

# Waits up to 10 s for window $1 to be composed: its pixels in the region $2 $3 $4 $5 (x, y,
# width and height in the window; the whole window when left out) are the same in three
# captures 0.1 s apart, and not all of one colour (the background before anything is drawn).
wait_for_composed() {
    python3 - "$@" <<'END' || fail "window $1 was not composed within 10 s"
import struct, subprocess, sys, time

window = sys.argv[1]
region = [int(v) for v in sys.argv[2:6]]

def capture():
    data = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True).stdout
    if len(data) < 100:
        return None
    header = struct.unpack(">25I", data[:100])
    pixels = header[0] + header[19] * 12
    width, height = header[4], header[5]
    bytes_per_line, bytes_per_pixel = header[12], header[11] // 8
    left, top, w, h = region if region else (0, 0, width, height)
    if w <= 0 or h <= 0 or left + w > width or top + h > height:
        return None
    rows = [data[pixels + y * bytes_per_line + left * bytes_per_pixel:
                 pixels + y * bytes_per_line + (left + w) * bytes_per_pixel] for y in range(top, top + h)]
    return None if len(rows[-1]) < w * bytes_per_pixel else (rows, rows[0][:bytes_per_pixel] * w)

deadline = time.monotonic() + 10
previous, alike = None, 0
while time.monotonic() < deadline:
    captured = capture()
    rows = captured[0] if captured else None
    drawn = captured is not None and any(row != captured[1] for row in rows)
    alike = alike + 1 if drawn and rows == previous else 0
    if alike == 2:
        sys.exit(0)
    previous = rows
    time.sleep(0.1)
sys.exit(1)
END
}

# Waits up to 5 s for the keyboard focus to be on window $1.
wait_for_focus() {
    for _ in $(seq 50); do
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 5 s for window $1, titled $2, to be gone from the screen.
wait_until_gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 10 s for a line of file $1 to start with $2; prints the rest of that line.
wait_for_line() {
    local line
    for _ in $(seq 100); do
        line=$(grep -m1 "^$2" "$1" 2>/dev/null || true)
        if [ -n "$line" ]; then
            echo "${line#"$2"}"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to 5 s for a menu of the program to be open and composed, and prints its id. A
# menu is a window the program maps without the window manager (override-redirect); it
# takes the keyboard as it is shown, before it draws.
wait_for_popup() {
    local id
    for _ in $(seq 50); do
        for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
            if xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
                wait_for_composed "$id"
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Whether a client of the X display owns the selection named $1 (a window manager owns
# WM_S0, a compositing manager _NET_WM_CM_S0).
selection_owned() {
    python3 - "$1" <<'EOF'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
owner = x11.XGetSelectionOwner(display, x11.XInternAtom(display, sys.argv[1].encode(), 0))
sys.exit(0 if owner else 1)
EOF
}

# Runs the command $3... every 0.1 s until it succeeds; fails with "$2" after $1 seconds.
wait_until() {
    local limit=$1 what=$2
    shift 2
    for _ in $(seq $((limit * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "$what (waited ${limit} s)"
}

# Clicks at (x, y) in the main window's coordinates with button $3 (1 left, the default;
# 3 right), once the pointer is there. X delivers the click to the program before any input
# sent after it, so the next keys or clicks need no pause.
click_at() {
    xdotool mousemove --sync $((WX + $1)) $((WY + $2))
    xdotool click "${3:-1}"
}

# Answers the open question "是否退出程序 ？" with the button at $1 from the box's right
# edge ("是" at 158, "否" at 83; each 70 x 24, 36 above the bottom edge) once the box is
# composed, and waits for the box to go.
answer_close_question() {
    local box X Y WIDTH HEIGHT
    box=$(wait_for_window "温馨提示")
    eval "$(xdotool getwindowgeometry --shell "$box")"
    wait_for_composed "$box"
    xdotool mousemove --sync $((X + WIDTH - $1 + 35)) $((Y + HEIGHT - 36 + 12))
    xdotool click 1
    wait_until_gone "$box" "温馨提示" || fail "the question stayed open after a click on its button at $1"
}

# Waits up to $1 seconds for the clipboard to hold exactly the bytes of file $2 and prints
# the seconds it took. With keys after that ($3...), it puts a sentinel on the clipboard and
# presses them again every 0.2 s (copies sent while the program is busy wait in its queue);
# without, it only reads.
wait_for_clipboard_file() {
    local limit=$1 expected=$2 start now got
    shift 2
    got=$(mktemp)
    start=$(date +%s.%N)
    while :; do
        if [ $# -gt 0 ]; then
            printf 'nothing copied yet' | xclip -selection clipboard -i
            xdotool key "$@"
        fi
        # A slow copy (a big text, a sanitizer build) takes the clipboard later: a new
        # sentinel before then would be newer than the copy, and the X server would refuse
        # the copy its ownership. So keys are sent again only after 10 s without a copy.
        for _ in $(seq 50); do
            sleep 0.2
            timeout 10 xclip -selection clipboard -o >"$got" 2>/dev/null || true
            [ $# -gt 0 ] && [ "$(head -c 18 "$got")" = 'nothing copied yet' ] || break
        done
        now=$(date +%s.%N)
        if cmp -s "$got" "$expected"; then
            rm -f "$got"
            echo "$now - $start" | bc
            return 0
        fi
        if [ "$(echo "$now - $start > $limit" | bc)" = 1 ]; then
            echo "the clipboard holds $(stat -c %s "$got") bytes, expected $(stat -c %s "$expected"):" >&2
            diff <(od -c "$expected") <(od -c "$got") | head -20 >&2 || true
            rm -f "$got"
            return 1
        fi
    done
}

# Waits up to $1 seconds for the clipboard to hold exactly $2, copying with ctrl+c; prints
# the seconds it took.
wait_for_clipboard() {
    local expected status=0
    expected=$(mktemp)
    printf '%s' "$2" >"$expected"
    wait_for_clipboard_file "$1" "$expected" ctrl+c || status=$?
    rm -f "$expected"
    return $status
}

# Starts xclip in the background serving file $2 as selection $1 (clipboard or primary),
# sets XCLIP_PID, and waits up to 10 s until xclip owns the selection.
serve_selection() {
    local log
    log=$(mktemp)
    xclip -verbose -selection "$1" -i <"$2" >"$log" 2>&1 &
    XCLIP_PID=$!
    wait_for_line "$log" "Waiting for selection requests" >/dev/null || { cat "$log" >&2; fail "xclip did not take the $1 selection"; }
    rm -f "$log"
}
