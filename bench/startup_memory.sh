#!/usr/bin/env bash
# Start-up time and idle memory of the program under Xvfb, next to the same
# figures for the least Qt Widgets program (bench/floor): the time from launch
# to the first mapped window (median of N runs), and RSS, PSS and USS of the
# process some seconds after start.
#   LANZHOU_BUILD=build/default  LANZHOU_BENCH_RUNS=5  LANZHOU_BENCH_SETTLE=5
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib.sh"
bench_start startup_memory "$@"

runs=${LANZHOU_BENCH_RUNS:-5}
settle=${LANZHOU_BENCH_SETTLE:-5}

ensure_program
floor=$work/floor
# Built like the default preset builds the program.
g++ -std=c++20 -O2 -fPIC "$bench_root/bench/floor/floor.cpp" -o "$floor" \
    $(pkg-config --cflags --libs Qt6Widgets)
start_x

# measure NAME COMMAND...: prints one line per run and sets the medians.
measure() {
    local name=$1
    shift
    local times=() rsses=() psses=() usses=() i rss pss uss
    for ((i = 1; i <= runs; i++)); do
        launch_timed "$@"
        sleep "$settle"
        read -r rss pss uss < <(memory_of "$launched_pid")
        stop_launched "$launched_pid"
        printf '  %-8s run %d: first window %7s ms   RSS %6d kB   PSS %6d kB   USS %6d kB\n' \
            "$name" "$i" "$map_ms" "$rss" "$pss" "$uss"
        times+=("$map_ms"); rsses+=("$rss"); psses+=("$pss"); usses+=("$uss")
    done
    med_time=$(median "${times[@]}")
    med_rss=$(median "${rsses[@]}")
    med_pss=$(median "${psses[@]}")
    med_uss=$(median "${usses[@]}")
}

echo "Start-up and idle memory, $runs runs, memory read ${settle} s after launch ($(date -Is))"
measure lanzhou "$program"
p_time=$med_time p_rss=$med_rss p_pss=$med_pss p_uss=$med_uss
measure floor "$floor"
f_time=$med_time f_rss=$med_rss f_pss=$med_pss f_uss=$med_uss

echo
printf '%-22s %12s %12s %8s\n' "median" "lanzhou" "floor" "ratio"
printf '%-22s %12s %12s %8s\n' "first window (ms)" "$p_time" "$f_time" "$(ratio "$p_time" "$f_time")"
printf '%-22s %12s %12s %8s\n' "RSS (kB)" "$p_rss" "$f_rss" "$(ratio "$p_rss" "$f_rss")"
printf '%-22s %12s %12s %8s\n' "PSS (kB)" "$p_pss" "$f_pss" "$(ratio "$p_pss" "$f_pss")"
printf '%-22s %12s %12s %8s\n' "USS (kB)" "$p_uss" "$f_uss" "$(ratio "$p_uss" "$f_uss")"
