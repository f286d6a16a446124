#!/usr/bin/env bash
# The open-file dialog of the real program under a private X server, watched by inotify:
# listing a folder opens none of its files (types come from the names alone, so a file whose
# read never returns, such as /proc/kmsg, cannot hang the program), and a pipe or a device
# chosen in the dialog or named on the command line is refused at once with the "打开文件"
# box, the program answering all along.
source "$(dirname "$0")/e2e_support.sh"

WORK=$(mktemp -d)
trap 'kill "${APP_PID:-}" "${WATCH_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# Files whose type only their bytes tell (no extension), one with a known extension, and a pipe.
FILES="$WORK/files"
mkdir "$FILES"
printf '#!/bin/sh\necho hello\n' >"$FILES/README"
printf '%%PDF-1.4\n' >"$FILES/data"
printf 'hello\r\n' >"$FILES/notes.txt"
mkfifo "$FILES/pipe"

inotifywait -m -e open -e close_nowrite --format '%e %f' "$FILES" >"$WORK/events" 2>"$WORK/watch.log" &
WATCH_PID=$!
wait_until 10 "inotifywait did not start: $(cat "$WORK/watch.log")" grep -q "Watches established" "$WORK/watch.log"

opened_files() { grep -E '^OPEN [^,]' "$WORK/events" | grep -v ',ISDIR' || true; }
folder_listed_and_closed() { grep -q '^CLOSE_NOWRITE,CLOSE,ISDIR' "$WORK/events"; }
no_window_titled() { [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }
focus_is_titled() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }

# The "打开文件" box comes up with the keyboard; Return closes it.
answer_refusal() {
    wait_for_window "打开文件" >/dev/null
    wait_until 5 "the 打开文件 box did not take the keyboard" focus_is_titled "打开文件"
    xdotool key Return
    wait_until 5 "the 打开文件 box did not close on Return" no_window_titled "打开文件"
}

start_x_server
open_main_window

# "打开文件", then a name typed into the dialog's file name field and Return.
choose_in_dialog() {
    click_at $((28 + 30)) $((30 + 28))
    dialog=$(wait_for_window "请选择要打开的文件")
    # Keys typed before the dialog has the keyboard and has drawn itself are lost (a
    # sanitizer build is slow to get there).
    wait_until 30 "the file dialog did not take the keyboard" focus_is_titled "请选择要打开的文件"
    wait_for_composed "$dialog"
    xdotool type --delay 20 "$1"
    xdotool key Return
}

# The dialog goes to the folder and lists it.
choose_in_dialog "$FILES/"
wait_until 60 "the dialog did not list $FILES" folder_listed_and_closed
# Its list asks the type and icon of every entry right after the listing; a read for that
# would show by now.
sleep 1
[ -z "$(opened_files)" ] || fail "listing the folder opened files: $(opened_files | tr '\n' ' ')"

# The pipe, chosen in the dialog: refused at once, nothing waits for a writer.
xdotool type --delay 20 "pipe"
xdotool key Return
wait_until 5 "the dialog did not close after choosing the pipe" no_window_titled "请选择要打开的文件"
answer_refusal

# A character device, by its whole path in the dialog.
choose_in_dialog /dev/zero
answer_refusal

[ -z "$(opened_files | grep -v ' pipe$')" ] || fail "the dialog opened files: $(opened_files | tr '\n' ' ')"
kill -0 "$APP_PID" || fail "the program ended"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# The pipe named on the command line.
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$(mktemp -d) "$QUARVIX" "$FILES/pipe" &
APP_PID=$!
answer_refusal
kill -0 "$APP_PID" || fail "the program ended"
echo "PASS"
