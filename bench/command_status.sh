#!/usr/bin/env bash
# The time from `lanzhou --status` to its answer with a copy running, under
# Xvfb on a session bus of its own: the whole client process, from its start
# to its exit (median of N runs), beside `lanzhou --version`, the same client
# that asks nobody, so that the difference is the trip to the running copy.
#   LANZHOU_BUILD=build/default  LANZHOU_BENCH_RUNS=30
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib.sh"
bench_start command_status "$@"

runs=${LANZHOU_BENCH_RUNS:-30}
ensure_program
start_x
start_logind_mock
export QT_QPA_PLATFORM=xcb

# The running copy, with both schedules, so that the answer has two lines.
"$program" --in 30m >/dev/null
"$program" --at 23:59 >/dev/null
owner=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.example.lanzhou |
    awk '/uint32/ {print $2}')
started_pids+=("$owner")

# time_runs NAME COMMAND...: RUNS runs, each one's wall time in µs kept in NAME.
time_runs() {
    local name=$1 i start end
    shift
    "$@" >/dev/null || [ $? -eq 3 ]
    for ((i = 1; i <= runs; i++)); do
        start=$(now_us)
        "$@" >/dev/null || [ $? -eq 3 ]
        end=$(now_us)
        eval "${name}+=($((end - start)))"
    done
}

echo "lanzhou --status with a copy running, $runs runs ($(date -Is))"
status=() version=()
time_runs status "$program" --status
time_runs version "$program" --version
printf "%-28s %8s %8s %8s\n" "wall time (µs)" "min" "median" "max"
sorted() { printf '%s\n' "$@" | sort -n; }
for name in status version; do
    eval "values=(\"\${${name}[@]}\")"
    mapfile -t s < <(sorted "${values[@]}")
    printf '%-28s %8s %8s %8s\n' "lanzhou --$name" "${s[0]}" "$(median "${values[@]}")" "${s[-1]}"
done
"$program" --quit >/dev/null
