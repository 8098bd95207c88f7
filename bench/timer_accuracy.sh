#!/usr/bin/env bash
# Timer accuracy and idle cost of a running countdown, on the real program under
# Xvfb with python-dbusmock's logind on a private system bus.
#  1. "1" "秒后" "关机": the time from the click on 按钮1 to logind's power-off
#     request, as the bus stamps it (expected 3.0 s; goal ± 20 ms), over N runs.
#  2. The process's CPU time (utime + stime) over a minute of a running
#     countdown ("1" "小时后").
#   LANZHOU_BUILD=build/default  LANZHOU_BENCH_RUNS=5  LANZHOU_BENCH_CPU_SECONDS=60
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib.sh"
bench_start timer_accuracy "$@"

runs=${LANZHOU_BENCH_RUNS:-5}
cpu_seconds=${LANZHOU_BENCH_CPU_SECONDS:-60}
expected_ms=3000

# Client-area positions in the main window's template: 组合框2 (the unit) and
# 按钮1 (start), each at its middle.
unit_list_x=191 unit_list_y=75
start_button_x=198 start_button_y=327

ensure_program
start_x
start_logind_mock

monitor_log=$work/monitor.log
dbus-monitor --system "type='method_call',interface='org.freedesktop.login1.Manager'" \
    >"$monitor_log" 2>&1 &
started_pids+=($!)
# The monitor has taken its place once the bus took its name back.
wait_for "dbus-monitor" 10 grep -q "member=NameLost" "$monitor_log"

# Bus time stamp (µs) of the first power-off request after line $1 of the log.
power_off_stamp() {
    tail -n +"$1" "$monitor_log" | grep -m1 -E 'member=PowerOff(WithFlags)?$' |
        sed -E 's/.*time=([0-9]+)\.([0-9]+).*/\1\2/'
}

has_power_off() { [ -n "$(power_off_stamp "$1")" ]; }

click() {  # click WINDOW X Y
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

echo "Timer accuracy, $runs runs of 1 s countdown to shut down ($(date -Is))"
delays=()
for ((i = 1; i <= runs; i++)); do
    launch_timed "$program"
    window=$(visible_window_of "$launched_pid")
    # Pick "秒后", the last entry of the unit list, from its pop-up.
    click "$window" $unit_list_x $unit_list_y
    xdotool key --delay 50 End Return
    sleep 0.3
    from_line=$(($(wc -l <"$monitor_log") + 1))
    xdotool mousemove --window "$window" $start_button_x $start_button_y
    read -r before after < <(python3 "$bench_root/bench/xclick.py")
    wait_for "the power-off request" 15 has_power_off "$from_line"
    stamp=$(power_off_stamp "$from_line")
    delay=$(awk -v s="$stamp" -v a="$after" 'BEGIN {printf "%.1f", (s - a) / 1000}')
    click_ms=$(awk -v a="$after" -v b="$before" 'BEGIN {printf "%.1f", (a - b) / 1000}')
    printf '  run %d: click -> PowerOff %8s ms (error %+7.1f ms; the release took %s ms to send)\n' \
        "$i" "$delay" "$(awk -v d="$delay" -v e=$expected_ms 'BEGIN {print d - e}')" "$click_ms"
    delays+=("$delay")
    stop_launched "$launched_pid"
done
med=$(median "${delays[@]}")
printf '  median %s ms, error %+.1f ms; min %s, max %s\n' "$med" \
    "$(awk -v d="$med" -v e=$expected_ms 'BEGIN {print d - e}')" \
    "$(printf '%s\n' "${delays[@]}" | sort -g | head -n1)" \
    "$(printf '%s\n' "${delays[@]}" | sort -g | tail -n1)"

echo
echo "CPU time over ${cpu_seconds} s of a running countdown (1 hour)"
launch_timed "$program"
window=$(visible_window_of "$launched_pid")
click "$window" $start_button_x $start_button_y
sleep 1
start_ms=$(cpu_ms_of "$launched_pid")
start_time=$(now_us)
sleep "$cpu_seconds"
end_ms=$(cpu_ms_of "$launched_pid")
end_time=$(now_us)
stop_launched "$launched_pid"
awk -v ms=$((end_ms - start_ms)) -v us=$((end_time - start_time)) \
    'BEGIN {printf "  %.0f ms of CPU in %.1f s: %.3f %% of one core\n", ms, us / 1e6, ms * 100000 / us}'
