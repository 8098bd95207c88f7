#!/usr/bin/env bash
# How long a typed "lanzhou --status" takes to answer with a copy running,
# under Wine on Xvfb in one throwaway prefix (the test build of the program
# and of its console companion: no power request can leave the prefix):
#  - the whole command as cmd runs it: `wine lanzhou.com --status`, from its
#    start to its end (median and slowest of N runs), with nothing scheduled
#    and with both schedules running;
#  - for scale, Wine starting and ending a console program that does nothing
#    (tests/windows/exit_zero.cpp), the floor of any typed command;
#  - the companion alone: --version with no copy running, answered without
#    the pipe;
#  - the pipe alone: round trips of --status from one process that stays
#    (lanzhou_drive pipe-time), median and slowest of 200.
#   LANZHOU_BUILD=build/windows  LANZHOU_BENCH_RUNS=20
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
export LANZHOU_BUILD=${LANZHOU_BUILD:-$root/build/windows}
source "$root/bench/lib.sh"
bench_start windows_status_latency "$@"

runs=${LANZHOU_BENCH_RUNS:-20}
if [ ! -f "$build_dir/CMakeCache.txt" ] && [ "$build_dir" = "$root/build/windows" ]; then
    (cd "$root" && cmake --preset windows >/dev/null)
fi
cmake --build "$build_dir" --target lanzhou_recording lanzhou_recording_console lanzhou_drive \
    exit_zero >/dev/null
program=$build_dir/ui/win32/lanzhou_recording.exe
companion=$build_dir/ui/win32/lanzhou_recording.com
drive_exe=$build_dir/tests/ui/win32/lanzhou_drive.exe
floor=$build_dir/tests/windows/exit_zero.exe

source "$root/tests/windows/wine_prefix.sh"
wine_require_pe32plus "$program"
wine_require_pe32plus "$companion"
trap 'wine_prefix_end; cleanup' EXIT

start_x
start_openbox
wine_prefix_start "$build_dir/locales"
export LANZHOU_POWER_RECORD='C:\power-requests.log'
drive() { wine "$drive_exe" "$@" </dev/null; }

wine "$program" >>"$work/program.log" 2>&1 &
started_pids+=($!)
drive wait '岚舟 v5.0' 30 >/dev/null

# timed NAME EXPECTED_CODE COMMAND...: N runs; prints the median and slowest (ms).
timed() {
    local name=$1 expected=$2
    shift 2
    local times=() code start
    "$@" </dev/null >/dev/null 2>&1 || true  # once unmeasured: Wine's caches
    for ((i = 1; i <= runs; i++)); do
        start=$(now_us)
        code=0
        "$@" </dev/null >/dev/null 2>&1 || code=$?
        times+=($((($(now_us) - start) / 1000)))
        [ "$code" -eq "$expected" ] || { echo "$name: exit code $code, not $expected" >&2; exit 1; }
    done
    local sorted
    sorted=$(printf '%s\n' "${times[@]}" | sort -n | tail -1)
    printf '%-44s %8s %8s\n' "$name" "$(median "${times[@]}")" "$sorted"
}

echo "lanzhou --status under Wine ($(wine --version 2>/dev/null)), $runs runs ($(date -Is))"
echo
printf '%-44s %8s %8s\n' "wall clock (ms)" median slowest
timed "console program doing nothing (floor)" 0 wine "$floor"
timed "lanzhou.com --status, nothing scheduled" 3 wine "$companion" --status
wine "$companion" --in 30m </dev/null >/dev/null
wine "$companion" --at 23:59 </dev/null >/dev/null
timed "lanzhou.com --status, two schedules" 0 wine "$companion" --status
timed "lanzhou.com --status --json, two schedules" 0 wine "$companion" --status --json
read -r pipe_median pipe_slowest < <(drive pipe-time 200 --status)
wine "$companion" --quit </dev/null >/dev/null
wait_for "the copy to end" 10 sh -c "! wine '$drive_exe' copies </dev/null | grep -qx 1"
# The companion's own start and end, answering where it runs.
timed "lanzhou.com --version, no copy running" 0 wine "$companion" --version
echo
printf '%-44s %8s %8s\n' "the pipe alone, one round trip (us)" "$pipe_median" "$pipe_slowest"
