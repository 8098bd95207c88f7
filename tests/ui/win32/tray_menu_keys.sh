#!/bin/sh
# The tray menu of the test build of the Windows program by keyboard alone, as
# the X server's keys reach Wine (xdotool), with openbox and a notification
# area (trayer):
#  - with the main window hidden in the tray, Esc closes the menu, and Down,
#    Down, Enter choose 关于(&A): the about window opens;
#  - the window brought back by a double click on the icon has the focus on
#    the control that had it before it was hidden, and keeps it after a menu
#    closed with Esc;
#  - Down, Enter choose 退出(&X): the program ends with exit code 0.
#
#   tray_menu_keys.sh PROGRAM.exe DRIVE.exe WINE_PREFIX_SH LOCALE_DIR
set -eu
program=$1 drive=$2 helpers=$3 locales=$4
. "$helpers"
wine_require_pe32plus "$program"

wine_desktop_start "$locales" tray

script=tray_menu_keys
. "$(dirname "$0")/outside_program.sh"

about_title='关于本软件和作者'

# Bounded polling: each check is retried for at most about ten seconds.
until_true() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
menus_are() { [ "$(drive menus | tr -d '\r')" = "$1" ]; }
focus_is() { [ "$(drive focus | tr -d '\r')" = "$1" ]; }
open_menu() {
    drive tray 3
    until_true menus_are 1 || fail "the tray menu did not open ($1)"
}

start_program
until_true sh -c '[ -n "$(xdotool getactivewindow 2>/dev/null)" ]' || fail "no active window"
xdotool key Tab Tab
focused=$(drive focus | tr -d '\r')
[ -n "$focused" ] || fail "Tab left no control focused"

drive close "$title"
drive box >/dev/null || fail "no notice on the close request"
drive gone "$title" 10 || fail "the main window stayed after the close request"

open_menu "hidden"
xdotool key Escape
until_true menus_are 0 || fail "Esc did not close the tray menu of the hidden window"

open_menu "hidden, again"
xdotool key Down Down Return
drive wait "$about_title" 10 || fail "Down, Down, Enter in the tray menu did not open the about window"
until_true menus_are 0 || fail "the tray menu stayed after Enter"
drive close "$about_title"
drive gone "$about_title" 10 || fail "the about window stayed"

drive tray 2
drive wait "$title" 10 || fail "a double click on the icon did not bring the window back"
until_true focus_is "$focused" ||
    fail "the window came back with the focus on '$(drive focus)', not on $focused"

open_menu "shown"
xdotool key Escape
until_true menus_are 0 || fail "Esc did not close the tray menu of the shown window"
until_true focus_is "$focused" ||
    fail "after the menu the focus is on '$(drive focus)', not on $focused"

open_menu "to end"
xdotool key Down Return
wine_runner_wait || fail "the program ended with exit code $?"
echo "tray_menu_keys: Esc, Down and Enter reach the menu; the focus stays on $focused"
