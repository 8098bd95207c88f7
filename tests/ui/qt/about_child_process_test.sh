#!/usr/bin/env bash
# The about window of the real program in its own child process, on an X
# server: it opens in a child, the close box's Esc ends the child and leaves
# the program running, a child that is killed leaves the program working (the
# window opens again), and a killed program takes its child with it.
#   about_child_process_test.sh LANZHOU LANZHOU_ABOUT
set -euo pipefail

# A folder of its own without the band library: the band's plain stand-in,
# quick to start.
folder=$(mktemp -d "${TMPDIR:-/tmp}/lanzhou-about-test.XXXXXX")
program_pid=""
cleanup() {
    [ -z "$program_pid" ] || kill -9 "$program_pid" 2>/dev/null || true
    rm -rf "$folder"
}
trap cleanup EXIT
cp "$1" "$2" "$folder/"

. "$(dirname "$0")/polling.sh"

about_child() {
    local child
    for child in $(cat /proc/"$program_pid"/task/*/children 2>/dev/null); do
        [ "$(cat /proc/"$child"/comm 2>/dev/null)" != lanzhou-about ] || echo "$child"
    done
}
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1; }
child_window_shown() { child=$(about_child) && [ -n "$child" ] && [ -n "$(window_of "$child")" ]; }
gone() { ! kill -0 "$1" 2>/dev/null; }
# The X server drops a dead client's windows only when it notices the hang-up;
# until then the about window still covers the main window and takes clicks.
window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }
main_shown() { [ -n "$(window_of "$program_pid")" ]; }

open_about() {
    # 按钮5, the about button, at its middle in the main window's client area.
    xdotool mousemove --window "$main_window" 72 304 click 1
    wait_for "the about window in a child process" child_window_shown
    [ "$(about_child | wc -l)" -eq 1 ] || fail "more than one child"
}

# Esc in the about window ends its child, and the window leaves the X server.
close_with_escape() {
    local window
    window=$(window_of "$child")
    xdotool windowfocus --sync "$window" key Escape
    wait_for "the child to end after Esc" gone "$child"
    wait_for "the about window to be gone after Esc" window_gone "$window"
}

"$folder/lanzhou" &
program_pid=$!
wait_for "the main window" main_shown
main_window=$(window_of "$program_pid")

open_about
about_window=$(window_of "$child")
xprop -id "$about_window" WM_TRANSIENT_FOR | grep -q "window id" ||
    fail "the about window has an owner, so no taskbar button of its own"
close_with_escape
main_shown || fail "the main window went with the about window"

open_about
killed_window=$(window_of "$child")
kill -9 "$child"
wait_for "the killed child to be gone" gone "$child"
wait_for "the killed child's window to be gone" window_gone "$killed_window"
main_shown || fail "the program went with its child"
open_about  # the program still opens it
close_with_escape

open_about
kill -9 "$program_pid"
wait_for "the child to die with the program" gone "$child"
program_pid=""
echo "PASS"
