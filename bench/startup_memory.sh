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

# sample NAME RUN COMMAND...: one launch; prints its line and keeps its figures in
# the arrays named after NAME.
sample() {
    local name=$1 run=$2
    shift 2
    local rss pss uss
    launch_timed "$@"
    sleep "$settle"
    read -r rss pss uss < <(memory_of "$launched_pid")
    stop_launched "$launched_pid"
    printf '  %-8s run %d: first window %7s ms   RSS %6d kB   PSS %6d kB   USS %6d kB\n' \
        "$name" "$run" "$map_ms" "$rss" "$pss" "$uss"
    eval "${name}_times+=($map_ms) ${name}_rss+=($rss) ${name}_pss+=($pss) ${name}_uss+=($uss)"
}

echo "Start-up and idle memory, $runs runs, memory read ${settle} s after launch ($(date -Is))"
# The two programs take turns, so that whatever else the machine runs meanwhile
# (PSS shares each page among all processes mapping it) weighs on both alike.
lanzhou_times=() lanzhou_rss=() lanzhou_pss=() lanzhou_uss=()
floor_times=() floor_rss=() floor_pss=() floor_uss=()
for ((i = 1; i <= runs; i++)); do
    sample lanzhou "$i" "$program"
    sample floor "$i" "$floor"
done
p_time=$(median "${lanzhou_times[@]}") p_rss=$(median "${lanzhou_rss[@]}")
p_pss=$(median "${lanzhou_pss[@]}") p_uss=$(median "${lanzhou_uss[@]}")
f_time=$(median "${floor_times[@]}") f_rss=$(median "${floor_rss[@]}")
f_pss=$(median "${floor_pss[@]}") f_uss=$(median "${floor_uss[@]}")

echo
printf '%-22s %12s %12s %8s\n' "median" "lanzhou" "floor" "ratio"
printf '%-22s %12s %12s %8s\n' "first window (ms)" "$p_time" "$f_time" "$(ratio "$p_time" "$f_time")"
printf '%-22s %12s %12s %8s\n' "RSS (kB)" "$p_rss" "$f_rss" "$(ratio "$p_rss" "$f_rss")"
printf '%-22s %12s %12s %8s\n' "PSS (kB)" "$p_pss" "$f_pss" "$(ratio "$p_pss" "$f_pss")"
printf '%-22s %12s %12s %8s\n' "USS (kB)" "$p_uss" "$f_uss" "$(ratio "$p_uss" "$f_uss")"
