#!/bin/sh
# Two copies of the test build of the Windows program and its console companion
# under Wine, on this X server with a window manager and a notification area:
#  - the companion's answer (through the pipe, as a file and through cmd, which
#    must pick the .com) and its exit code;
#  - a second start without arguments ends at once and brings the first
#    copy's window back from the tray to the front;
#  - broken messages (oversized, a wrong tag, too many arguments, cut short)
#    are refused and the first copy goes on answering;
#  - two copies started at once end as one; a killed copy does not keep the
#    next from starting;
#  - with no copy running: status, cancel and postpone end with 7 and start
#    nothing (also in a console, where the text is written as UTF-16); quit
#    ends with 0;
#  - with no copy running, "--in 30m" returns once the schedule runs, in a
#    copy of its own in the tray; a second command adds the other schedule,
#    status (text and JSON) reports both, postpone moves both, cancel stops
#    both, status then ends with 3, and quit ends that copy.
#
#   command_pipe.sh PROGRAM.exe COMPANION.com DRIVE.exe WINE_PREFIX_SH LOCALE_DIR
set -eu
program=$1 companion=$2 drive=$3 helpers=$4 locales=$5
. "$helpers"
wine_require_pe32plus "$program"
wine_require_pe32plus "$companion"

wine_desktop_start "$locales" tray

script=command_pipe
. "$(dirname "$0")/outside_program.sh"
# In the prefix, which goes when the test ends.
out="$WINEPREFIX/answer.out" err="$WINEPREFIX/answer.err"

# The companion as a script runs it: its answer on both outputs (GBK, the
# prefix's code page 936) and its exit code in $code.
companion() {
    code=0
    wine "$companion" "$@" </dev/null >"$out" 2>"$err" || code=$?
    iconv -f GBK -t UTF-8 "$out" >"$out.u" && mv "$out.u" "$out"
    iconv -f GBK -t UTF-8 "$err" >"$err.u" && mv "$err.u" "$err"
}
expect_code() {
    [ "$code" -eq "$1" ] || fail "$2: exit code $code, not $1 (out: $(cat "$out"), err: $(cat "$err"))"
}

start_program
[ "$(drive copies)" -eq 1 ] || fail "not one copy at the start"

# Arguments the running copy does not take: 2 and a message naming them, on
# standard error; nothing on standard output.
companion --no-such-option
expect_code 2 "an unknown option"
grep -q -- '--no-such-option' "$err" || fail "the message does not name the option: $(cat "$err")"
[ ! -s "$out" ] || fail "something on standard output: $(cat "$out")"
# Lines end as Windows ends them.
[ "$(tail -c 2 "$err" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "not a CRLF line end"

# Typed in cmd: "lanzhou_recording" finds the .com before the .exe (only the
# .com prints), and %ERRORLEVEL% is the answer's code.
folder=$(winepath -w "$(dirname "$companion")")
name=$(basename "$companion" .com)
printf '@echo off\r\ncd /d "%s"\r\n%s --no-such-option\r\necho errorlevel=%%ERRORLEVEL%%\r\n' \
    "$folder" "$name" >"$WINEPREFIX/drive_c/typed.bat"
wine cmd /c 'C:\typed.bat' </dev/null >"$out" 2>&1 || true
typed=$(iconv -f GBK -t UTF-8 "$out")
printf '%s\n' "$typed" | grep -q -- '--no-such-option' || fail "cmd did not run the companion: $typed"
printf '%s\n' "$typed" | grep -q 'errorlevel=2' || fail "cmd's ERRORLEVEL is not 2: $typed"

# Broken messages are refused; the copy keeps answering.
for kind in oversized bad-tag too-many truncated; do
    answer=$(drive pipe-send "$kind") || fail "the pipe could not be reached for $kind"
    case "$kind" in
        truncated) [ "$answer" = closed ] || fail "a cut-short message was answered: $answer" ;;
        *) case "$answer" in
               "1 lanzhou: 岚舟拒绝了一条无效的消息。") ;;
               *) fail "$kind was not refused: $answer" ;;
           esac ;;
    esac
    companion --no-such-option
    expect_code 2 "the copy after a $kind message"
done
answer=$(drive pipe-send well-formed --no-such-option)
[ "${answer%% *}" = 2 ] || fail "a well-formed message from the driver: $answer"

# A second start without arguments: the first copy's window comes back from
# the tray, in front; the second ends with 0 and leaves no copy of its own.
drive close "$title"
drive box >/dev/null || fail "no notice on the close request"
drive gone "$title" 10 || fail "the main window stayed after the close request"
code=0
wine "$program" </dev/null || code=$?
expect_code 0 "a second start"
drive wait "$title" 10 || fail "a second start did not bring the window back"
front=$(drive foreground)
[ "$front" = "$title" ] || fail "the window came back behind another: the foreground is '$front'"
[ "$(drive copies)" -eq 1 ] || fail "a second start left a second copy"
[ "$(drive tray-icons)" -eq 1 ] || fail "not one tray icon after the second start"

# The first copy ends as a user ends it.
drive tray 3
drive menu x || fail "the tray menu did not open"
wine_runner_wait || fail "the first copy ended with exit code $?"

# No copy runs now.
for command in --status --cancel --postpone; do
    companion "$command"
    expect_code 7 "$command with no copy running"
    grep -q '没有运行中的岚舟' "$err" || fail "$command: not told that no copy runs: $(cat "$err")"
done
# In a console (Wine makes one on a terminal) the text is written as UTF-16
# and reaches the terminal right, whatever the code page; the code stays.
code=0
script -qec "wine '$companion' --status" /dev/null </dev/null >"$out" 2>&1 || code=$?
expect_code 7 "--status in a console"
grep -q '没有运行中的岚舟' "$out" || fail "the console shows: $(od -c "$out" | head -5)"
companion --quit
expect_code 7 "--quit with no copy running"
drive gone "$title" 0 || fail "a command with no copy running started one"
[ "$(drive copies)" -eq 0 ] || fail "a copy runs after the commands without one"

# A schedule with no copy running: the companion starts one in the tray and
# returns as soon as the schedule runs.
# Its output read through a pipe, as a script's `lanzhou --in 30m | tee`: the
# copy it starts is detached, so that nothing of it reaches the caller (Wine
# ended the calling shell when the copy shared the companion's console).
{
    code=0
    wine "$companion" --in 30m </dev/null || code=$?
    echo "$code" >"$WINEPREFIX/code"
} | iconv -f GBK -t UTF-8 >"$out"
code=$(cat "$WINEPREFIX/code")
expect_code 0 "--in 30m with no copy running"
grep -q '^已安排：将于 [0-9:]* 关机（倒计时）' "$out" || fail "--in 30m printed: $(cat "$out")"
[ "$(drive copies)" -eq 1 ] || fail "--in 30m left $(drive copies) copies"
drive gone "$title" 0 || fail "the copy started for --in 30m shows its window"
[ "$(drive tray-icons)" -eq 1 ] || fail "the copy started for --in 30m is not in the tray"
# Hidden in the tray, the window's boxes wait for it to show; shown, the box
# has the remaining time from the schedule's first tick on.
companion --show
expect_code 0 "--show with the copy in the tray"
drive wait "$title" || fail "--show did not bring the window back"
shown=""
for _ in $(seq 50); do
    shown=$(drive text 编辑框1)
    case "$shown" in 剩余时间:*) break ;; esac
    sleep 0.1
done
case "$shown" in
    剩余时间:*) ;;
    *) fail "the window shows no countdown: $shown" ;;
esac
companion --at 23:59 --action reboot
expect_code 0 "--at with a copy running"
grep -q '^已安排：将于 23:59:00 重启（按时刻）' "$out" || fail "--at printed: $(cat "$out")"
companion --status
expect_code 0 "--status with two schedules"
[ "$(grep -c '剩余' "$out")" -eq 2 ] || fail "--status does not report both: $(cat "$out")"
companion --status --json
expect_code 0 "--status --json"
grep -q '"mode":"countdown"' "$out" && grep -q '"mode":"at"' "$out" ||
    fail "--status --json does not report both: $(cat "$out")"
companion --postpone 5m
expect_code 0 "--postpone 5m"
[ "$(grep -c '^已推迟' "$out")" -eq 2 ] || fail "--postpone printed: $(cat "$out")"
companion --cancel
expect_code 0 "--cancel"
companion --status
expect_code 3 "--status after --cancel"
[ "$(drive tray-icons)" -eq 1 ] || fail "the tray icon went with the schedules"
companion --quit
expect_code 0 "--quit"
for _ in $(seq 100); do
    [ "$(drive copies)" -eq 0 ] && break
    sleep 0.1
done
[ "$(drive copies)" -eq 0 ] || fail "--quit left the copy running"
[ ! -s "$record" ] || fail "a power request was made: $(cat "$record")"

# Two copies at once end as one: either may win the name; the other hands
# over its start and ends with 0.
wine "$program" </dev/null &
one=$!
wine "$program" </dev/null &
other=$!
drive wait "$title" 30 || fail "no window after two starts at once"
ended=""
for _ in $(seq 200); do
    if ! kill -0 "$one" 2>/dev/null; then ended=$one; break; fi
    if ! kill -0 "$other" 2>/dev/null; then ended=$other; break; fi
    sleep 0.1
done
[ -n "$ended" ] || fail "neither of two copies started at once ended"
code=0
wait "$ended" || code=$?
expect_code 0 "the copy started beside another"
[ "$(drive copies)" -eq 1 ] || fail "two starts at once left $(drive copies) copies"

# A copy killed without letting go of its name: the next start runs.
wine taskkill /f /im "$(basename "$program")" </dev/null >/dev/null 2>&1 || true
wait "$one" "$other" 2>/dev/null || true
drive gone "$title" 10 || fail "the killed copy's window stayed"
wine_runner_start start /wait /unix "$program"
drive wait "$title" 30 || fail "no copy started after one was killed"
[ "$(drive copies)" -eq 1 ] || fail "not one copy after the killed one"
companion --no-such-option
expect_code 2 "the copy after the killed one"
drive tray 3
drive menu x || fail "the tray menu of the new copy did not open"
wine_runner_wait || fail "the new copy ended with exit code $?"
echo "command_pipe: all passed"
