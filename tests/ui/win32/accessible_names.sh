#!/bin/sh
# The names a screen reader reads for the main window's controls, asked for from
# another process as a screen reader asks (AccessibleObjectFromWindow): the
# test build of the program under Wine on this X server, read by the driver.
#
#   accessible_names.sh PROGRAM.exe DRIVE.exe WINE_PREFIX_SH LOCALE_DIR
set -eu
program=$1 drive=$2 helpers=$3 locales=$4
. "$helpers"
wine_require_pe32plus "$program"
wine_desktop_start "$locales"

script=accessible_names
. "$(dirname "$0")/outside_program.sh"

start_program
for entry in 组合框1:动作 编辑框2:在…后 组合框2:小时后/分钟后/秒后 编辑框3:时 编辑框4:分 \
        组合框3:上午/下午 编辑框6:当前时间 编辑框1:剩余时间 调节器1:在…后增减 \
        单选框1:在 按钮1:启动定时器\(E\) 按钮2:直接退出软件; do
    control=${entry%%:*} expected=${entry#*:}
    name=$(drive name "$control") || fail "no accessible name for $control"
    [ "$name" = "$expected" ] || fail "$control is read as '$name', not '$expected'"
    echo "$control: $name"
done
drive close "$title"
drive box >/dev/null || fail "no notice on the close request"
drive tray 3
drive menu x || fail "the tray menu did not open"
wine_runner_wait || fail "the program ended with exit code $?"
