#!/usr/bin/env bash
# CPU time of the Windows program under Wine on Xvfb (with openbox) while a
# countdown ("1" "小时后") runs, first with the main window shown, then hidden
# in the notification area; each phase lasts a few minutes and is extrapolated
# to an hour. The program's own process is measured (utime + stime of
# /proc/PID/stat, all threads); the wineserver's share is printed beside it.
# Beside the program, in the same prefix and over the same seconds, runs the
# floor (bench/floor/win32_floor.cpp with the program's manifest, icons and
# version resources: two edit boxes rewritten by one SetTimer while shown); it
# hides when closed, as the program goes to the tray. Goals: shown at most 1.2
# times the floor, hidden at most 1.5 times.
# The test build is measured (lanzhou_recording.exe): should a phase outlast
# its hour, the shut-down request is only written to a file.
#   LANZHOU_BUILD=build/windows  LANZHOU_PROGRAM=...exe  LANZHOU_BENCH_CPU_SECONDS=180
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
export LANZHOU_BUILD=${LANZHOU_BUILD:-$root/build/windows}
source "$root/bench/lib.sh"
bench_start windows_idle_cpu "$@"

seconds=${LANZHOU_BENCH_CPU_SECONDS:-180}

cmake --build "$build_dir" --target lanzhou_recording lanzhou_drive lanzhou_win32_floor_resources \
    >/dev/null
floor=$build_dir/bench/lanzhou_win32_floor_resources.exe
floor_title='岚舟'
shown_goal=1.2 hidden_goal=1.5
drive_exe=$build_dir/tests/ui/win32/lanzhou_drive.exe
program=${LANZHOU_PROGRAM:-$build_dir/ui/win32/lanzhou_recording.exe}

source "$root/tests/windows/wine_prefix.sh"
wine_require_pe32plus "$program"
trap 'wine_prefix_end; cleanup' EXIT
start_x
wine_prefix_start "$build_dir/locales"
export LANZHOU_POWER_RECORD=$work/power-requests.log
start_openbox
drive() { wine "$drive_exe" "$@" </dev/null; }
main_title='岚舟 v5.0'

# The process of this run's prefix (other prefixes may run the same programs)
# whose command line names the program (wine's loader execs it), or EXE.
program_pid() {
    local name pid
    name=$(basename "${1:-$program}")
    for pid in $(pgrep -f "$name"); do
        [ -r "/proc/$pid/stat" ] && grep -qa "$name" "/proc/$pid/cmdline" || continue
        if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
        fi
    done | tail -n1
}
# The wineserver of this run's prefix (other prefixes may have theirs).
server_pid() {
    local pid
    for pid in $(pgrep -f wineserver); do
        if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then
            echo "$pid"
        fi
    done | head -n1
}
server_ms() { if [ -n "$1" ] && [ -r "/proc/$1/stat" ]; then cpu_ms_of "$1"; else echo 0; fi; }

# phase NAME GOAL: CPU over $seconds of the program, of the floor and of the
# wineserver (which serves both), per hour, and the program against the floor.
# The run time of the threads (schedstat, in nanoseconds) is what is compared:
# a hidden floor uses less than the clock ticks of /proc/PID/stat can show.
phase() {
    local p0 f0 s0 t0 p1 f1 s1 t1 server
    server=$(server_pid)
    p0=$(run_ms "$pid") f0=$(run_ms "$floor_pid") s0=$(server_ms "$server") t0=$(now_us)
    sleep "$seconds"
    p1=$(run_ms "$pid") f1=$(run_ms "$floor_pid") s1=$(server_ms "$server") t1=$(now_us)
    awk -v name="$1" -v goal="$2" -v p0="$p0" -v p1="$p1" -v f0="$f0" -v f1="$f1" \
        -v s=$((s1 - s0)) -v us=$((t1 - t0)) 'BEGIN {
        h = 3600e6 / us; p = p1 - p0; f = f1 - f0
        printf "  %-7s program %8.1f ms, floor %8.1f ms, wineserver %6.0f ms in %.1f s: %5.2f s/h (program), %5.2f s/h (floor), %5.2f s/h (wineserver)\n",
            name, p, f, s, us / 1e6, p * h / 1000, f * h / 1000, s * h / 1000
        if (f > 0) printf "  %-7s %.2f x the floor; goal <= %s: %s\n", name, p / f, goal, (p / f <= goal ? "met" : "MISSED")
        else printf "  %-7s the floor used no measurable CPU; goal <= %s x it\n", name, goal
    }'
}

echo "CPU time of a running countdown under Wine, ${seconds} s shown then ${seconds} s hidden ($(date -Is))"
wine "$program" >>"$work/program.log" 2>&1 &
started_pids+=($!)
drive wait "$main_title" 30
pid=$(program_pid)
[ -n "$pid" ] || { echo "the program's process is not found" >&2; exit 1; }
drive type 编辑框2 1 >/dev/null
drive select 组合框2 0 >/dev/null
drive click 按钮1 >/dev/null
wine "$floor" >>"$work/floor.log" 2>&1 &
started_pids+=($!)
drive wait "$floor_title" 30
floor_pid=$(program_pid "$floor")
[ -n "$floor_pid" ] || { echo "the floor's process is not found" >&2; exit 1; }
sleep 2  # the click's own work and the first ticks
phase shown $shown_goal

# The close box hides the window in the tray, after the first close's notice.
drive close "$main_title"
drive box 10 >/dev/null
drive gone "$main_title" 10
drive close "$floor_title"
drive gone "$floor_title" 10
sleep 2
phase hidden $hidden_goal
drive tray 2 >/dev/null
drive wait "$main_title" 10
drive click 按钮2 >/dev/null
