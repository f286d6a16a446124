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

# Starts the program, waits for its main window and sets `window`, WX and WY (the window's
# position on the screen) for click_at.
open_main_window() {
    start_quarvix
    window=$(wait_for_window "Quarvix")
    eval "$(xdotool getwindowgeometry --shell "$window")"
    WX=$X
    WY=$Y
    sleep 1 # the window is composed
}

# Clicks at (x, y) in the main window's coordinates with button $3 (1 left, the default;
# 3 right).
click_at() {
    xdotool mousemove $((WX + $1)) $((WY + $2))
    sleep 0.2
    xdotool click "${3:-1}"
    sleep 0.3
}

# Waits up to $1 seconds for the clipboard to hold exactly $2, copying again every 0.2 s
# (copies sent while the program is busy wait in its queue). Prints the seconds it took.
wait_for_clipboard() {
    local limit=$1 expected=$2 start now got
    start=$(date +%s.%N)
    while :; do
        printf 'nothing copied yet' | xclip -selection clipboard -i
        xdotool key ctrl+c
        sleep 0.2
        got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
        now=$(date +%s.%N)
        if [ "$got" = "$expected" ]; then
            echo "$now - $start" | bc
            return 0
        fi
        if [ "$(echo "$now - $start > $limit" | bc)" = 1 ]; then
            echo "clipboard holds '$got'" >&2
            return 1
        fi
    done
}
