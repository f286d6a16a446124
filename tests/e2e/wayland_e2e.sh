#!/usr/bin/env bash
# The real program on a Wayland desktop: weston with XWayland, weston's output shown in a
# window of a private X server, which is where the real input comes from (weston's headless
# back end has no input devices, and XWayland ends when it is sent synthetic input without
# one). The session looks like a Wayland desktop's (WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland,
# DISPLAY naming XWayland, no QT_QPA_PLATFORM) and Qt's Wayland plugin is installed, so Qt
# would take Wayland if the program left the choice to it. Checked, on what weston composes:
# - the main window is an X window of XWayland at 50,50, and the output shows its picture;
# - a drag of the caption band moves it and a drag of its bottom-right edge resizes it, both
#   through the compositor (weston ignores positions a client sets itself), and the output
#   shows the picture at the new place and size;
# - a right click opens the test text's menu at the pointer;
# - the close button asks the question over the main window, with the keyboard: Esc answers
#   it and the window stays;
# - with no tray on this desktop, the tray menu opens from its caption button, at the pointer;
# - a close request from the desktop asks again, and "是" ends the program with exit code 0.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
RUNTIME=$(mktemp -d)
chmod 700 "$RUNTIME"
PICTURE_ON_SCREEN="$(dirname "$0")/picture_on_screen.py"
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so" >/dev/null \
    || fail "Qt's Wayland plugin is missing: install the Debian package qt6-wayland (scripts/install-deps.sh)"

# The outer X server carries weston's output window and takes the input.
start_x_server
OUTER=$DISPLAY
# (After start_x_server, which sets a trap of its own.)
trap 'kill "${APP_PID:-}" "${WESTON_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$WORK" "$RUNTIME"' EXIT
outer() { DISPLAY=$OUTER "$@"; }

# weston with XWayland, drawing its output into a window of the outer server. It names the
# X display it opened for XWayland in its log.
WAYLAND_SOCKET=quarvix-e2e
XDG_RUNTIME_DIR=$RUNTIME weston --backend=x11-backend.so --use-pixman --xwayland --no-config --idle-time=0 \
    --socket="$WAYLAND_SOCKET" --width=1024 --height=768 --log="$WORK/weston.log" >/dev/null 2>&1 &
WESTON_PID=$!
INNER=
for _ in $(seq 100); do
    # (The log may not exist yet: with pipefail the failed read must not end the script.)
    INNER=$(sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$WORK/weston.log" 2>/dev/null | head -n1 || true)
    [ -n "$INNER" ] && break
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
done
[ -n "$INNER" ] || {
    cat "$WORK/weston.log" >&2 || true
    fail "weston did not open an X display for XWayland"
}
# xdotool does not find this window by its name (weston sets only the UTF-8 one); xwininfo does.
output_window=
for _ in $(seq 100); do
    output_window=$(outer xwininfo -root -children | awk '/"Weston Compositor - screen0"/ {print $1; exit}' || true)
    [ -n "$output_window" ] && break
    sleep 0.1
done
[ -n "$output_window" ] || fail "weston's output window did not open"
eval "$(outer xdotool getwindowgeometry --shell "$output_window")"
OUTPUT_X=$X
OUTPUT_Y=$Y
# From here on the test's X clients look at XWayland; input goes through the outer server.
export DISPLAY=$INNER
# weston starts XWayland and then its X window manager for the first X client; a window
# mapped before that manager is up is never managed by it (no move, no resize), and one
# shown before the compositing selection is taken blends itself and moves itself, which
# weston ignores. The program starts once the manager owns both selections, as on a desktop
# whose session is up.
wait_until 20 "weston's X window manager did not start" selection_owned WM_S0
wait_until 20 "weston did not take the compositing selection" selection_owned _NET_WM_CM_S0
supports_move_request() { xprop -root _NET_SUPPORTED | grep -q _NET_WM_MOVERESIZE; }
wait_until 20 "weston's window manager does not offer moves on request" supports_move_request

# Puts the pointer at (x, y) of the compositor's output.
pointer_to() { outer xdotool mousemove --sync $((OUTPUT_X + $1)) $((OUTPUT_Y + $2)); }
# Whether XWayland has the pointer at (x, y) (the output's place on XWayland's screen too).
inner_pointer_at() { [ "$(xdotool getmouselocation | awk '{print $1 " " $2}')" = "x:$1 y:$2" ]; }
# Hands the pointer to weston at (x, y) of its output. weston's x11 back end sometimes does
# not follow the outer pointer at all until the pointer has entered its output window anew
# (seen in about one run of three on a busy machine: XWayland's pointer stays where weston
# started it, and the program sees no input). So the pointer leaves the output window (to
# the outer screen's corner, which the output does not reach) and comes back, until XWayland
# has it where it was put.
enter_output() {
    local attempt
    for attempt in $(seq 1 10); do
        outer xdotool mousemove --sync 1279 1023
        pointer_to "$1" "$2"
        for _ in $(seq 1 10); do
            inner_pointer_at "$1" "$2" && return 0
            sleep 0.05
        done
    done
    return 1
}
# Drags with the left button from (x, y) by (dx, dy) of the output in ten steps, as a hand
# would, and then, while "${@:5}" does not hold yet (a busy machine may start the
# compositor's move late), on by a pixel a step for up to 5 s before letting go.
drag() {
    local x=$1 y=$2 dx=$3 dy=$4
    shift 4
    pointer_to "$x" "$y"
    outer xdotool mousedown 1
    for step in $(seq 1 10); do
        pointer_to $((x + dx * step / 10)) $((y + dy * step / 10))
        sleep 0.05
    done
    for extra in $(seq 1 50); do
        "$@" && break
        pointer_to $((x + dx + extra)) $((y + dy + extra))
        sleep 0.1
    done
    outer xdotool mouseup 1
}

# The window's place and size on XWayland's screen, as "x,y widthxheight".
geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x "," y " " w "x" h}'
}
# Whether the compositor's output shows window $1's picture at its place on XWayland's screen.
shown_on_output() {
    local place
    place=$(geometry_of "$1")
    xwd -silent -id "$1" >"$WORK/window.xwd" || return 1
    outer xwd -silent -id "$output_window" >"$WORK/output.xwd" || return 1
    python3 "$PICTURE_ON_SCREEN" "$WORK/output.xwd" "$WORK/window.xwd" "${place%%,*}" "$(echo "$place" | cut -d, -f2 | cut -d' ' -f1)"
}
# Whether a menu of the program is open with its top-left corner at the pointer.
menu_at_pointer() {
    local menu pointer
    menu=$(wait_for_popup) || return 1
    eval "$(xdotool getmouselocation --shell)"
    pointer="$X,$Y"
    [ "$(geometry_of "$menu" | cut -d' ' -f1)" = "$pointer" ] || {
        echo "menu at $(geometry_of "$menu"), pointer at $pointer" >&2
        return 1
    }
    echo "$menu"
}

# The program with the environment of a Wayland desktop session and no platform chosen for it.
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$WAYLAND_SOCKET" XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$RUNTIME" \
    "$QUARVIX" 2>"$WORK/quarvix.log" &
APP_PID=$!
window=$(wait_for_window "Quarvix") || true
[ -n "$window" ] || fail "no X window titled Quarvix on XWayland: the program did not take X11"
wait_for_composed "$window"
[ "$(geometry_of "$window")" = "50,50 608x500" ] || fail "the main window opened at $(geometry_of "$window")"
wait_until 10 "weston's output does not show the main window's picture at 50,50" shown_on_output "$window"

# The window's place and size as shell variables: WX, WY, WW, WH.
read_geometry() {
    eval "$(geometry_of "$window" | awk '{split($1, p, ","); split($2, s, "x");
        print "WX=" p[1] " WY=" p[2] " WW=" s[1] " WH=" s[2]}')"
}

# A drag of the caption band (an empty spot right of the title) moves the window with the
# pointer, right and down; the output shows it at its new place.
moved() {
    read_geometry
    [ "$WX" -gt 50 ] && [ "$WY" -gt 50 ] && [ "${WW}x$WH" = "608x500" ]
}
active_is_window() { [ "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')" = "$(printf '0x%x' "$window")" ]; }
enter_output $((50 + 330)) $((50 + 14)) || fail "weston does not take the pointer into its output"

wait_until 10 "the main window did not become the active window" active_is_window
drag $((50 + 330)) $((50 + 14)) 200 150 moved
wait_until 5 "the caption drag did not move the window" moved
wait_until 10 "weston's output does not show the moved window at its new place" shown_on_output "$window"

# A drag of the bottom-right edge (inside the picture: its outer 5 pixels are its shadow)
# makes it larger where it is, and the output shows the larger picture. (weston also adds
# the margin of its own frame to the new size.)
read_geometry
before=("$WX" "$WY" "$WW" "$WH")
larger() {
    read_geometry
    [ "$WX" = "${before[0]}" ] && [ "$WY" = "${before[1]}" ] && [ "$WW" -gt "${before[2]}" ] && [ "$WH" -gt "${before[3]}" ]
}
drag $((WX + WW - 8)) $((WY + WH - 6)) 60 40 larger
wait_until 5 "the edge drag did not resize the window" larger
wait_for_composed "$window"
wait_until 10 "weston's output does not show the resized window" shown_on_output "$window"

# The test text's edit menu opens at the pointer on a right click; Esc closes it.
read_geometry
pointer_to $((WX + 400)) $((WY + 330))
outer xdotool click 3
menu=$(menu_at_pointer) || fail "the test text's menu did not open at the pointer"
outer xdotool key Escape
wait_until_gone "$menu" quarvix || fail "Esc did not close the test text's menu"

# The close button asks the question over the main window, which has the keyboard: Esc
# answers it and the window stays.
close_button_x=$((WX + WW - 8 - 19))
close_button_y=$((WY + 6 + 9))
ask_to_close() {
    pointer_to "$close_button_x" "$close_button_y"
    outer xdotool click 1
    box=$(wait_for_window "温馨提示")
    wait_for_composed "$box"
}
ask_to_close
read -r box_place box_size < <(geometry_of "$box")
box_center_x=$((${box_place%%,*} + ${box_size%x*} / 2))
box_center_y=$((${box_place#*,} + ${box_size#*x} / 2))
main_place=$(geometry_of "$window")
read -r MX MY MW MH < <(echo "$main_place" | tr ',x' '  ')
[ "$box_center_x" -gt "$MX" ] && [ "$box_center_x" -lt $((MX + MW)) ] && [ "$box_center_y" -gt "$MY" ] \
    && [ "$box_center_y" -lt $((MY + MH)) ] || fail "the question at $box_place $box_size is not over the main window at $main_place"
wait_for_focus "$box" || fail "the question did not take the keyboard"
outer xdotool key Escape
wait_until_gone "$box" "温馨提示" || fail "Esc did not answer the question"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended on Esc"

# No tray on this desktop: the tray menu opens from its caption button (the fifth from the
# right edge: close 39 wide, then maximise, minimise, the skin menu and the tray menu, 28
# wide each; 19 high at y 6), at the pointer.
pointer_to $((WX + WW - 8 - 39 - 3 * 28 - 14)) $((WY + 6 + 9))
outer xdotool click 1
menu=$(menu_at_pointer) || fail "the tray menu's caption button did not open the menu at the pointer"
outer xdotool key Escape
wait_until_gone "$menu" quarvix || fail "Esc did not close the tray menu"

# A close request from the desktop (WM_DELETE_WINDOW, as weston's close sends it) asks again,
# and "是" (the button 158 pixels left of the box's right edge, 36 above its bottom) ends the
# program with exit code 0. (Not the close button: when a click follows at once on a menu
# opened by a left click closing, XWayland under weston may hand it to the program at the
# place where the pointer was while the menu was open; a second later it arrives right.)
"$X_CLOSE_WINDOW" "$window"
box=$(wait_for_window "温馨提示")
wait_for_composed "$box"
read -r box_place box_size < <(geometry_of "$box")
pointer_to $((${box_place%%,*} + ${box_size%x*} - 158 + 35)) $((${box_place#*,} + ${box_size#*x} - 36 + 12))
outer xdotool click 1
wait_for_exit
[ "$EXIT_CODE" = "0" ] || fail "exit code $EXIT_CODE after 是, expected 0"

echo "PASS"
