#!/usr/bin/env bash
# CPU time of the program while a countdown ("1" "小时后") runs, first with the
# main window shown, then hidden in the notification area, under Xvfb with
# openbox and trayer (an XEmbed tray), and python-dbusmock's logind on a private
# system bus. Each phase lasts a few minutes and is extrapolated to an hour;
# goals: at most 3 s per hour shown, 1 s hidden.
# utime + stime come from /proc/PID/stat (all threads, in clock ticks), and
# the threads' run time from /proc/PID/task/*/schedstat (in nanoseconds).
#   LANZHOU_BUILD=build/default  LANZHOU_PROGRAM=...  LANZHOU_BENCH_CPU_SECONDS=180
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib.sh"
bench_start idle_cpu "$@"

seconds=${LANZHOU_BENCH_CPU_SECONDS:-180}
shown_goal=3 hidden_goal=1

# 按钮1 (start) in the main window's client area, at its middle.
start_button_x=198 start_button_y=327

ensure_program
start_x
# The countdown is real: should a run outlast its hour (phases of half an hour
# or more), the shut-down request goes to the mock, not to this machine.
start_logind_mock
start_openbox
trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
started_pids+=($!)
wait_for "the tray" 10 sh -c 'xdotool search --class trayer >/dev/null 2>&1'

run_ms() {  # the first field of every thread's schedstat, summed
    cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%.1f", ns / 1e6}'
}

# phase NAME GOAL: CPU over $seconds; prints the figures and the hourly rate.
phase() {
    local name=$1 goal=$2 stat0 run0 t0 stat1 run1 t1
    stat0=$(cpu_ms_of "$launched_pid") run0=$(run_ms "$launched_pid") t0=$(now_us)
    sleep "$seconds"
    stat1=$(cpu_ms_of "$launched_pid") run1=$(run_ms "$launched_pid") t1=$(now_us)
    awk -v name="$name" -v goal="$goal" -v s=$((stat1 - stat0)) -v r0="$run0" -v r1="$run1" \
        -v us=$((t1 - t0)) 'BEGIN {
            h = 3600e6 / us; r = r1 - r0
            printf "  %-7s %6.0f ms (stat), %8.1f ms (schedstat) in %.1f s: %5.2f s/h (stat), %5.2f s/h (schedstat); goal <= %d s/h: %s\n",
                name, s, r, us / 1e6, s * h / 1000, r * h / 1000, goal, (r * h / 1000 <= goal ? "met" : "MISSED")
        }'
}

echo "CPU time of a running countdown, ${seconds} s shown then ${seconds} s hidden ($(date -Is))"
"$program" >>"$work/program.log" 2>&1 &
launched_pid=$!
started_pids+=("$launched_pid")
wait_for "the main window" 30 sh -c "xdotool search --onlyvisible --pid $launched_pid >/dev/null 2>&1"
window=$(visible_window_of "$launched_pid")
xdotool mousemove --window "$window" $start_button_x $start_button_y click 1
sleep 2  # the click's own work and the first ticks
phase shown $shown_goal

# The close box hides the window in the tray, after the first close's notice
# is acknowledged (openbox gives the notice the focus).
python3 "$bench_root/bench/xclose.py" "$window"
notice_of() { xdotool search --onlyvisible --pid "$launched_pid" --name '^信息：$' 2>/dev/null | head -n1; }
has_notice() { [ -n "$(notice_of)" ]; }
hidden() { ! xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
wait_for "the notice" 10 has_notice
xdotool key Return
wait_for "the window to hide" 10 hidden
tray_icons=$(xdotool search --onlyvisible --pid "$launched_pid" 2>/dev/null | wc -l)
[ "$tray_icons" -ge 1 ] || { echo "no tray icon after hiding" >&2; exit 1; }
kill -0 "$launched_pid"
sleep 2
phase hidden $hidden_goal
