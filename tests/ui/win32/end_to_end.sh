#!/bin/sh
# The test build of the Windows program, started as a user starts it (wine start
# /wait keeps its exit code), on this X server with a window manager and a
# notification area, driven from outside:
#  - pick "秒后", type 1, click 按钮1: the power request is recorded exactly
#    once, about 3 s after the click;
#  - a close request shows the notice and hides the window with exactly one
#    icon in the tray; a second one shows the notice again and adds none;
#  - the icon comes back when the shell starts again (TaskbarCreated);
#  - a double click on it shows the window again, and closing hides it anew;
#  - "退出(&X)" from the tray menu ends the program with exit code 0.
#
#   end_to_end.sh PROGRAM.exe DRIVE.exe WINE_PREFIX_SH LOCALE_DIR
set -eu
program=$1 drive=$2 helpers=$3 locales=$4
. "$helpers"
wine_require_pe32plus "$program"

wine_desktop_start "$locales" tray

script=end_to_end
. "$(dirname "$0")/outside_program.sh"
started=$(date +%s%3N)

notice='程序将会缩小到托盘'

start_program

drive select 组合框2 2
drive type 编辑框2 1
clicked=$(drive click 按钮1)
# Bounded wait for the program's own timer; the test keeps no time itself.
for _ in $(seq 100); do
    [ -s "$record" ] && break
    sleep 0.1
done
[ -s "$record" ] || fail "no power request was recorded"
requested=$(sed -n 's/.* at=\([0-9]*\).*/\1/p' "$record" | head -1)
delay=$((requested - clicked))
echo "end_to_end: request $(head -1 "$record") ${delay} ms after the click"
[ "$delay" -ge 2500 ] && [ "$delay" -le 4500 ] || fail "the request came $delay ms after the click"
grep -q '^ExitWindowsEx flags=0xC ' "$record" || fail "not a forced power-off: $(cat "$record")"
shown=$(drive text 编辑框1)
[ "$shown" = '剩余时间:0小时0分0秒' ] || fail "the remaining time reads $shown"
# The schedule has stopped: no second request follows.
sleep 2
[ "$(wc -l <"$record")" -eq 1 ] || fail "more than one request: $(cat "$record")"

for round in 1 2; do
    drive close "$title"
    shown=$(drive box) || fail "no notice on close request $round"
    printf '%s\n' "$shown" | grep -q "$notice" || fail "not the tray notice: $shown"
    drive gone "$title" 10 || fail "the main window stayed after close request $round"
    icons=$(drive tray-icons)
    [ "$icons" -eq 1 ] || fail "$icons tray icons after close request $round"
done

drive tray-restart || fail "the icon did not come back when the shell started again"
icons=$(drive tray-icons)
[ "$icons" -eq 1 ] || fail "$icons tray icons after the shell started again"

drive tray 2
drive wait "$title" 10 || fail "a double click on the icon did not bring the window back"
drive close "$title"
drive box >/dev/null || fail "no notice on the close request after the double click"
drive gone "$title" 10 || fail "the main window stayed after the close request"
[ "$(drive tray-icons)" -eq 1 ] || fail "not one tray icon after the double click and close"

drive tray 3
drive menu x || fail "the tray menu did not open"
wine_runner_wait || fail "the program ended with exit code $?"
echo "end_to_end: exit code 0, $(($(date +%s%3N) - started)) ms in all"
