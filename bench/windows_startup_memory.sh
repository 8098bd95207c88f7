#!/usr/bin/env bash
# The Windows program next to the least Win32 window program built with the same
# flags (bench/floor/win32_floor.cpp), both from the windows preset and run under
# Wine on Xvfb in one throwaway prefix: the size of each .exe (as built and
# stripped), the time from launch to the first mapped window (median of N runs,
# after one unmeasured start each that brings up Wine's own desktop process), and
# the memory of each process some seconds after start. USS (the pages only that
# process maps) is its private memory; RSS also counts Wine's shared libraries.
#   LANZHOU_BUILD=build/windows  LANZHOU_PROGRAM=lanzhou.exe  LANZHOU_BENCH_RUNS=5
#   LANZHOU_BENCH_SETTLE=3
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
export LANZHOU_BUILD=${LANZHOU_BUILD:-$root/build/windows}
source "$root/bench/lib.sh"
bench_start windows_startup_memory "$@"

runs=${LANZHOU_BENCH_RUNS:-5}
settle=${LANZHOU_BENCH_SETTLE:-3}

if [ ! -f "$build_dir/CMakeCache.txt" ] && [ "$build_dir" = "$root/build/windows" ]; then
    (cd "$root" && cmake --preset windows >/dev/null)
fi
cmake --build "$build_dir" --target lanzhou_win32_floor >/dev/null
floor=$build_dir/bench/lanzhou_win32_floor.exe
if [ -z "${LANZHOU_PROGRAM:-}" ]; then
    if [ ! -f "$build_dir/lanzhou-exe-path.txt" ]; then
        echo "This tree builds no lanzhou.exe yet: nothing to measure against $floor" >&2
        exit 1
    fi
    cmake --build "$build_dir" --target lanzhou >/dev/null
    program=$(cat "$build_dir/lanzhou-exe-path.txt")
fi

source "$root/tests/windows/wine_prefix.sh"
wine_require_pe32plus "$program"
wine_require_pe32plus "$floor"
trap 'wine_prefix_end; cleanup' EXIT

size_of() { stat -c %s "$1"; }
stripped_size_of() {
    x86_64-w64-mingw32-strip -o "$work/stripped.exe" "$1"
    size_of "$work/stripped.exe"
}
p_size=$(size_of "$program") p_stripped=$(stripped_size_of "$program")
f_size=$(size_of "$floor") f_stripped=$(stripped_size_of "$floor")

start_x
wine_prefix_start "$build_dir/locales"

# sample NAME RUN PROGRAM: one launch; prints its line and keeps its figures in
# the arrays named after NAME.
sample() {
    local name=$1 run=$2 exe=$3
    local rss pss uss
    launch_timed wine "$exe"
    sleep "$settle"
    read -r rss pss uss < <(memory_of "$launched_pid")
    stop_launched "$launched_pid"
    printf '  %-8s run %d: first window %7s ms   RSS %6d kB   USS %6d kB\n' \
        "$name" "$run" "$map_ms" "$rss" "$uss"
    eval "${name}_times+=($map_ms) ${name}_rss+=($rss) ${name}_uss+=($uss)"
}

echo "Windows program under Wine ($(wine --version 2>/dev/null)), $runs runs," \
    "memory read ${settle} s after launch ($(date -Is))"
lanzhou_times=() lanzhou_rss=() lanzhou_uss=()
floor_times=() floor_rss=() floor_uss=()
sample lanzhou 0 "$program"
sample floor 0 "$floor"
lanzhou_times=() lanzhou_rss=() lanzhou_uss=()
floor_times=() floor_rss=() floor_uss=()
# The two programs take turns, so that whatever else the machine runs meanwhile
# weighs on both alike.
for ((i = 1; i <= runs; i++)); do
    sample lanzhou "$i" "$program"
    sample floor "$i" "$floor"
done
p_time=$(median "${lanzhou_times[@]}") p_rss=$(median "${lanzhou_rss[@]}") p_uss=$(median "${lanzhou_uss[@]}")
f_time=$(median "${floor_times[@]}") f_rss=$(median "${floor_rss[@]}") f_uss=$(median "${floor_uss[@]}")

echo
printf '%-22s %12s %12s %8s\n' "median" "lanzhou" "floor" "ratio"
printf '%-22s %12s %12s %8s\n' ".exe (bytes)" "$p_size" "$f_size" "$(ratio "$p_size" "$f_size")"
printf '%-22s %12s %12s %8s\n' ".exe stripped (bytes)" "$p_stripped" "$f_stripped" \
    "$(ratio "$p_stripped" "$f_stripped")"
printf '%-22s %12s %12s %8s\n' "first window (ms)" "$p_time" "$f_time" "$(ratio "$p_time" "$f_time")"
printf '%-22s %12s %12s %8s\n' "RSS (kB)" "$p_rss" "$f_rss" "$(ratio "$p_rss" "$f_rss")"
printf '%-22s %12s %12s %8s\n' "USS, private (kB)" "$p_uss" "$f_uss" "$(ratio "$p_uss" "$f_uss")"
