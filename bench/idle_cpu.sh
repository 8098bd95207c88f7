#!/usr/bin/env bash
# CPU time of the program while a countdown ("1" "小时后") runs, first with the
# main window shown, then hidden in the notification area, under Xvfb with
# openbox and trayer (an XEmbed tray), and python-dbusmock's logind on a private
# system bus. Each phase lasts a few minutes and is extrapolated to an hour.
# Beside the program, in the same run and on the same display, runs the floor
# bare-tick (bench/floor/bare_tick.cpp: a naive Qt window that rewrites two line
# edits once a second); the shown phase measures both over the same seconds.
# Goals: at most 1 s per hour shown and at most 0.45 times bare-tick; 0.1 s
# hidden.
# utime + stime come from /proc/PID/stat (all threads, in clock ticks), and
# the threads' run time from /proc/PID/task/*/schedstat (in nanoseconds).
#   LANZHOU_BUILD=build/default  LANZHOU_PROGRAM=...  LANZHOU_BENCH_CPU_SECONDS=180
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib.sh"
bench_start idle_cpu "$@"

seconds=${LANZHOU_BENCH_CPU_SECONDS:-180}
shown_goal=1 hidden_goal=0.1 floor_ratio_goal=0.45

# 按钮1 (start) in the main window's client area, at its middle.
start_button_x=198 start_button_y=327

ensure_program
bare_tick=$work/bare_tick
# Built like the default preset builds the program.
g++ -std=c++20 -O2 -fPIC "$bench_root/bench/floor/bare_tick.cpp" -o "$bare_tick" \
    $(pkg-config --cflags --libs Qt6Widgets)
start_x
# The countdown is real: should a run outlast its hour (phases of half an hour
# or more), the shut-down request goes to the mock, not to this machine.
start_logind_mock
start_openbox
trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
started_pids+=($!)
wait_for "the tray" 10 sh -c 'xdotool search --class trayer >/dev/null 2>&1'

# phase NAME GOAL [FLOOR_PID]: CPU over $seconds; prints the figures and the
# hourly rate, and the floor's over the same seconds when it runs.
phase() {
    local name=$1 goal=$2 floor=${3:-} stat0 run0 t0 stat1 run1 t1 fstat0=0 frun0=0 fstat1=0 frun1=0
    stat0=$(cpu_ms_of "$launched_pid") run0=$(run_ms "$launched_pid") t0=$(now_us)
    [ -z "$floor" ] || { fstat0=$(cpu_ms_of "$floor"); frun0=$(run_ms "$floor"); }
    sleep "$seconds"
    stat1=$(cpu_ms_of "$launched_pid") run1=$(run_ms "$launched_pid") t1=$(now_us)
    [ -z "$floor" ] || { fstat1=$(cpu_ms_of "$floor"); frun1=$(run_ms "$floor"); }
    awk -v name="$name" -v goal="$goal" -v s=$((stat1 - stat0)) -v r0="$run0" -v r1="$run1" \
        -v us=$((t1 - t0)) -v floor="$floor" -v fs=$((fstat1 - fstat0)) -v fr0="$frun0" \
        -v fr1="$frun1" -v ratio_goal="$floor_ratio_goal" 'BEGIN {
            h = 3600e6 / us; r = r1 - r0
            printf "  %-7s %6.0f ms (stat), %8.1f ms (schedstat) in %.1f s: %5.2f s/h (stat), %5.2f s/h (schedstat); goal <= %s s/h: %s\n",
                name, s, r, us / 1e6, s * h / 1000, r * h / 1000, goal, (r * h / 1000 <= goal ? "met" : "MISSED")
            if (floor != "") {
                fr = fr1 - fr0
                printf "  %-7s %6.0f ms (stat), %8.1f ms (schedstat) in %.1f s: %5.2f s/h (stat), %5.2f s/h (schedstat)\n",
                    "floor", fs, fr, us / 1e6, fs * h / 1000, fr * h / 1000
                printf "  %-7s %.2f x bare-tick (schedstat); goal <= %s: %s\n", name, r / fr, ratio_goal,
                    (r / fr <= ratio_goal ? "met" : "MISSED")
            }
        }'
}

echo "CPU time of a running countdown, ${seconds} s shown then ${seconds} s hidden ($(date -Is))"
"$program" >>"$work/program.log" 2>&1 &
launched_pid=$!
started_pids+=("$launched_pid")
wait_for "the main window" 30 sh -c "xdotool search --onlyvisible --pid $launched_pid >/dev/null 2>&1"
window=$(visible_window_of "$launched_pid")
xdotool mousemove --window "$window" $start_button_x $start_button_y click 1
# The floor beside the program's window, not over it.
"$bare_tick" -qwindowgeometry 295x427+700+40 >>"$work/bare_tick.log" 2>&1 &
floor_pid=$!
started_pids+=("$floor_pid")
wait_for "the floor's window" 30 sh -c "xdotool search --onlyvisible --pid $floor_pid >/dev/null 2>&1"
sleep 2  # the click's own work and the first ticks
phase shown $shown_goal "$floor_pid"
kill "$floor_pid"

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
