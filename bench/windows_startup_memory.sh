#!/usr/bin/env bash
# The Windows program next to the least Win32 window program built with the same
# flags (bench/floor/win32_floor.cpp), both from the windows preset and run under
# Wine on Xvfb in one throwaway prefix: the size of each .exe (as built and
# stripped), the time from launch to the first mapped window (median of N runs,
# after one unmeasured start each that brings up Wine's own desktop process), and
# the memory of each process some seconds after start. USS (the pages only that
# process maps) is its private memory; RSS also counts Wine's shared libraries.
# A third program ("styled"), the floor with the program's resources linked in
# (icons, the common-controls 6 manifest), tells what those cost on their own.
# Then the program's private memory idle, with the about window open (按钮5;
# under Wine its band shows the fallback panel) and after it has closed, with a
# window manager up; and the installer: its size, the time of a silent install
# and uninstall (until the folder and the uninstall entry are gone), and what
# the install puts on disk.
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
cmake --build "$build_dir" --target lanzhou_win32_floor lanzhou_win32_floor_resources lanzhou_drive \
    lanzhou_installer >/dev/null
drive_exe=$build_dir/tests/ui/win32/lanzhou_drive.exe
installer=$(cat "$build_dir/lanzhou-setup-path.txt")
floor=$build_dir/bench/lanzhou_win32_floor.exe
styled=$build_dir/bench/lanzhou_win32_floor_resources.exe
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
wine_require_pe32plus "$styled"
trap 'wine_prefix_end; cleanup' EXIT

size_of() { stat -c %s "$1"; }
stripped_size_of() {
    x86_64-w64-mingw32-strip -o "$work/stripped.exe" "$1"
    size_of "$work/stripped.exe"
}
p_size=$(size_of "$program") p_stripped=$(stripped_size_of "$program")
f_size=$(size_of "$floor") f_stripped=$(stripped_size_of "$floor")
s_size=$(size_of "$styled") s_stripped=$(stripped_size_of "$styled")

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
    printf '  %-9s run %d: first window %7s ms   RSS %6d kB   USS %6d kB\n' \
        "$name" "$run" "$map_ms" "$rss" "$uss"
    eval "${name}_times+=($map_ms) ${name}_rss+=($rss) ${name}_uss+=($uss)"
}

echo "Windows program under Wine ($(wine --version 2>/dev/null)), $runs runs," \
    "memory read ${settle} s after launch ($(date -Is))"
sample lanzhou 0 "$program"
sample floor 0 "$floor"
sample styled 0 "$styled"
lanzhou_times=() lanzhou_rss=() lanzhou_uss=()
floor_times=() floor_rss=() floor_uss=()
styled_times=() styled_rss=() styled_uss=()
# The programs take turns, so that whatever else the machine runs meanwhile
# weighs on all alike.
for ((i = 1; i <= runs; i++)); do
    sample lanzhou "$i" "$program"
    sample floor "$i" "$floor"
    sample styled "$i" "$styled"
done
p_time=$(median "${lanzhou_times[@]}") p_rss=$(median "${lanzhou_rss[@]}") p_uss=$(median "${lanzhou_uss[@]}")
f_time=$(median "${floor_times[@]}") f_rss=$(median "${floor_rss[@]}") f_uss=$(median "${floor_uss[@]}")
s_time=$(median "${styled_times[@]}") s_rss=$(median "${styled_rss[@]}") s_uss=$(median "${styled_uss[@]}")

# row TITLE PROGRAM FLOOR FLOOR_WITH_RESOURCES
row() { printf '%-22s %12s %12s %8s %14s\n' "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4"; }
echo
printf '%-22s %12s %12s %8s %14s\n' "median" "lanzhou" "floor" "ratio" "floor+resources"
row ".exe (bytes)" "$p_size" "$f_size" "$s_size"
row ".exe stripped (bytes)" "$p_stripped" "$f_stripped" "$s_stripped"
row "first window (ms)" "$p_time" "$f_time" "$s_time"
row "RSS (kB)" "$p_rss" "$f_rss" "$s_rss"
row "USS, private (kB)" "$p_uss" "$f_uss" "$s_uss"

# The about window: the program's private memory (USS, and its dirty part)
# idle, while the window is open and once it has closed again; median over the
# runs.
start_openbox
drive() { wine "$drive_exe" "$@" </dev/null; }
main_title='岚舟 v5.0' about_title='关于本软件和作者'
phases=(idle open closed)
for phase in "${phases[@]}"; do eval "uss_$phase=() dirty_$phase=()"; done
# measure PHASE: after the settling time, into the arrays of PHASE.
measure() {
    sleep "$settle"
    read -r uss dirty < <(private_memory_of "$launched_pid")
    eval "uss_$1+=($uss) dirty_$1+=($dirty)"
    line+=$(printf '   %-6s USS %6d kB dirty %6d kB' "$1" "$uss" "$dirty")
}
for ((i = 1; i <= runs; i++)); do
    # Not launch_timed: the window manager maps its own frames.
    wine "$program" >>"$work/program.log" 2>&1 &
    launched_pid=$!
    started_pids+=("$launched_pid")
    line=""
    drive wait "$main_title" 30
    measure idle
    drive click 按钮5 >/dev/null
    drive wait "$about_title" 10
    measure open
    drive close "$about_title"
    drive gone "$about_title" 10
    measure closed
    drive click 按钮2 >/dev/null
    wait "$launched_pid" 2>/dev/null || true
    echo "  about run $i:$line"
done
echo
printf '%-36s %10s %10s\n' "median (kB)" "USS" "dirty"
printf '%-36s %10s %10s\n' "idle, before the about window" "$(median "${uss_idle[@]}")" "$(median "${dirty_idle[@]}")"
printf '%-36s %10s %10s\n' "about window open" "$(median "${uss_open[@]}")" "$(median "${dirty_open[@]}")"
printf '%-36s %10s %10s\n' "after it has closed" "$(median "${uss_closed[@]}")" "$(median "${dirty_closed[@]}")"

# The installer, silently, into this prefix; median times over the runs.
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\LanZhou'
installed_folder() {
    wine reg query "$uninstall_key" /v InstallLocation </dev/null 2>/dev/null | iconv -f GBK -t UTF-8 |
        tr -d '\r' | sed -n 's/^    InstallLocation    REG_SZ    //p'
}
uninstalled() { [ ! -e "$folder" ] && [ -z "$(installed_folder)" ]; }
install_times=() uninstall_times=()
for ((i = 1; i <= runs; i++)); do
    start=$(now_us)
    wine "$installer" /S </dev/null
    install_times+=($((($(now_us) - start) / 1000)))
    folder=$(winepath -u "$(installed_folder)" 2>/dev/null)
    installed_bytes=$(cat "$folder"/* | wc -c)
    on_disk=$(du -sB1 "$folder" | cut -f1)
    start=$(now_us)
    wine "$folder/uninstall.exe" /S </dev/null
    wait_for "the uninstall" 30 uninstalled
    uninstall_times+=($((($(now_us) - start) / 1000)))
done
echo
printf '%-32s %10s\n' "installer (bytes)" "$(size_of "$installer")"
printf '%-32s %10s\n' "installed files (bytes)" "$installed_bytes"
printf '%-32s %10s\n' "installed, on disk (bytes)" "$on_disk"
printf '%-32s %10s\n' "silent install (ms)" "$(median "${install_times[@]}")"
printf '%-32s %10s\n' "silent uninstall (ms)" "$(median "${uninstall_times[@]}")"
