#!/bin/sh
# The warning window of the test build of the Windows program, started as a
# user starts it, on this X server with a window manager, driven from outside:
#  - a countdown of one minute brings the warning window a second after the
#    click: the action at its moment as a clock time, the seconds to go;
#  - 推迟10分钟 closes it and the next tick shows ten minutes more;
#  - stopped and started again, the warning comes again; 取消 closes it and
#    stops the schedule as 按钮1 does; no power request is ever made;
#  - 按钮2 ends the program with exit code 0.
#
#   warning_window.sh PROGRAM.exe DRIVE.exe WINE_PREFIX_SH LOCALE_DIR
set -eu
program=$1 drive=$2 helpers=$3 locales=$4
. "$helpers"
wine_require_pe32plus "$program"

wine_desktop_start "$locales"

script=warning_window
. "$(dirname "$0")/outside_program.sh"
# Bounded wait for the program's own timer; the test keeps no time itself.
until_text() {  # CONTROL PATTERN: 编辑框1 reads something matching PATTERN
    for _ in $(seq 100); do
        shown=$(drive text "$1")
        case "$shown" in $2) return 0 ;; esac
        sleep 0.1
    done
    fail "$1 reads $shown, not $2"
}

warning='岚舟'

start_program

drive select 组合框2 1  # 分钟后, with the template's 1
drive click 按钮1 >/dev/null
drive wait "$warning" 10 || fail "no warning window a minute before the action"
moment=$(drive read "$warning" 标签1)
case "$moment" in '将于 '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' 关机') ;;
    *) fail "the warning reads $moment" ;; esac
count=$(drive read "$warning" 标签2)
case "$count" in [0-9]*秒后执行) ;; *) fail "the count reads $count" ;; esac

drive press "$warning" 按钮2 || fail "no 推迟10分钟"
drive gone "$warning" 10 || fail "the warning window stayed after 推迟10分钟"
until_text 编辑框1 '剩余时间:0小时10分*'

drive click 按钮1 >/dev/null  # stop
drive click 按钮1 >/dev/null  # and start again: a minute to go
drive wait "$warning" 10 || fail "no warning window after starting again"
drive press "$warning" 按钮1 || fail "no 取消"
drive gone "$warning" 10 || fail "the warning window stayed after 取消"
until_text 编辑框1 '定时器已停止'
[ "$(drive text 按钮1)" = '启动定时器(&E)' ] || fail "按钮1 reads $(drive text 按钮1)"
[ ! -s "$record" ] || fail "a power request was made: $(cat "$record")"

drive click 按钮2 >/dev/null
wine_runner_wait || fail "the program ended with exit code $?"
echo "warning_window: pressed 推迟10分钟 and 取消, exit code 0"
