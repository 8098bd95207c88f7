#!/usr/bin/env bash
# Timer accuracy of the Windows program under Wine on Xvfb: the time from the
# click on 按钮1 to the recorded power request of the test build
# (lanzhou_recording.exe, whose binding writes each request with its time to a
# file), for a 1 s and a 12 s countdown to 关机 (expected 3.0 s and 14.0 s, as
# the Linux figure of bench/timer_accuracy.sh), N runs each; once with openbox
# managing the windows and once with no window manager, where Wine waits for a
# window it hides to be withdrawn. The click's moment is the one the driver
# prints when it posts the click.
#   LANZHOU_BUILD=build/windows  LANZHOU_PROGRAM=...exe  LANZHOU_BENCH_RUNS=3
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
export LANZHOU_BUILD=${LANZHOU_BUILD:-$root/build/windows}
source "$root/bench/lib.sh"
bench_start windows_timer_accuracy "$@"

runs=${LANZHOU_BENCH_RUNS:-3}

cmake --build "$build_dir" --target lanzhou_recording lanzhou_drive >/dev/null
drive_exe=$build_dir/tests/ui/win32/lanzhou_drive.exe
program=${LANZHOU_PROGRAM:-$build_dir/ui/win32/lanzhou_recording.exe}

source "$root/tests/windows/wine_prefix.sh"
wine_require_pe32plus "$program"
trap 'wine_prefix_end; cleanup' EXIT
start_x
wine_prefix_start "$build_dir/locales"
record_file=$WINEPREFIX/drive_c/power-requests.log
export LANZHOU_POWER_RECORD='C:\power-requests.log'
drive() { wine "$drive_exe" "$@" </dev/null; }
main_title='岚舟 v5.0'

# delay SECONDS: ms from the click to the request of one countdown.
delay() {
    local clicked requested
    rm -f "$record_file"
    wine "$program" >>"$work/program.log" 2>&1 &
    local runner=$!
    drive wait "$main_title" 30 >/dev/null
    # Set until both read back: the window may still be settling.
    until [ "$(drive text 编辑框2)" = "$1" ] && [ "$(drive text 组合框2)" = 秒后 ]; do
        drive select 组合框2 2 >/dev/null  # 秒后
        drive type 编辑框2 "$1" >/dev/null
        sleep 0.2
    done
    clicked=$(drive click 按钮1)
    wait_for "the power request" $(($1 + 20)) test -s "$record_file"
    requested=$(sed -n 's/.* at=\([0-9]*\).*/\1/p' "$record_file" | head -1)
    drive click 按钮2 >/dev/null  # 直接退出软件
    wait "$runner" 2>/dev/null || true
    echo $((requested - clicked))
}

# series LABEL: every countdown, $runs times, with its median.
series() {
    local seconds expected d delays
    for seconds in 1 12; do
        expected=$(((seconds + 2) * 1000))
        delays=()
        for ((i = 1; i <= runs; i++)); do
            d=$(delay "$seconds")
            delays+=("$d")
        done
        printf '  %-18s %2d s countdown: click -> ExitWindowsEx median %6s ms (error %+5d ms); runs: %s\n' \
            "$1" "$seconds" "$(median "${delays[@]}")" \
            "$(($(median "${delays[@]}" | cut -d. -f1) - expected))" "${delays[*]}"
    done
}

echo "Timer accuracy under Wine, $runs runs of each countdown to shut down ($(date -Is))"
start_openbox
series "openbox"
kill "${started_pids[-1]}"
wait "${started_pids[-1]}" 2>/dev/null || true
series "no window manager"
