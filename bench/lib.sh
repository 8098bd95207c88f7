# Shared helpers of the benchmark scripts: a private X server, a private system
# bus with a mocked logind, process figures, and tidy-up. Sourced, not run.
# Benchmarks measure the wall clock, so they may wait on it; tests never do.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${LANZHOU_BUILD:-$bench_root/build/default}
# LANZHOU_PROGRAM measures a program built elsewhere (an older commit, say).
program=${LANZHOU_PROGRAM:-$build_dir/ui/qt/lanzhou}
results_dir=$bench_root/bench/results
started_pids=()
work=""

cleanup() {
    local pid
    for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -z "$work" ] || rm -rf "$work"
}

# bench_start NAME ARGS...: runs the script again inside a session bus of its
# own (the tray needs one; dbus-run-session takes it down at the end), then
# makes the scratch folder and keeps the script's output in bench/results.
bench_start() {
    local name=$1
    shift
    if [ -z "${LANZHOU_BENCH_SESSION:-}" ]; then
        exec dbus-run-session -- env LANZHOU_BENCH_SESSION=1 "$0" "$@"
    fi
    work=$(mktemp -d "${TMPDIR:-/tmp}/lanzhou-bench.XXXXXX")
    trap cleanup EXIT
    record_results "$name"
}

# Builds the program and its band library when a build directory is given but
# not yet built; the default build comes from the "default" preset.
ensure_program() {
    [ -z "${LANZHOU_PROGRAM:-}" ] || return 0
    if [ ! -d "$build_dir" ] && [ "$build_dir" = "$bench_root/build/default" ]; then
        (cd "$bench_root" && cmake --preset default >/dev/null)
    fi
    cmake --build "$build_dir" --target lanzhou lanzhou_browser_band >/dev/null
}

# wait_for DESCRIPTION SECONDS COMMAND...: polls COMMAND every 20 ms until it
# succeeds; fails the script after SECONDS.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        if [ $SECONDS -ge $deadline ]; then
            echo "timed out waiting for $what" >&2
            exit 1
        fi
        sleep 0.02
    done
}

# Starts Xvfb on a free display and exports DISPLAY.
start_x() {
    local file=$work/display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
    started_pids+=($!)
    wait_for "the X server" 10 test -s "$file"
    export DISPLAY=:$(head -n1 "$file")
}

# Starts openbox on the display and waits until it manages the screen.
start_openbox() {
    openbox >/dev/null 2>&1 &
    started_pids+=($!)
    wait_for "openbox" 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window'
}

# The run time of PID's threads in milliseconds, to a microsecond: the first
# field of every thread's schedstat (nanoseconds), summed.
run_ms() {
    cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%.1f", ns / 1e6}'
}

# The CPU time PID has used, user and system (fields 14 and 15 of
# /proc/PID/stat, after the name, in clock ticks), in milliseconds.
cpu_ms_of() {
    sed -E 's/^[0-9]+ \(.*\) //' "/proc/$1/stat" |
        awk -v hz="$(getconf CLK_TCK)" '{print ($12 + $13) * 1000 / hz}'
}

# Starts a private system bus with python-dbusmock's logind (activated on first
# use) and exports DBUS_SYSTEM_BUS_ADDRESS; logind's PowerOffWithFlags, which
# the mock lacks, is added.
start_logind_mock() {
    local bus=$work/system-bus
    mkdir -p "$bus/services"
    cat >"$bus/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:path=$bus/socket</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$bus/services</servicedir>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
    cat >"$bus/services/org.freedesktop.login1.service" <<SERVICE
[D-BUS Service]
Name=org.freedesktop.login1
Exec=/usr/bin/python3 -m dbusmock --system --template logind --logfile $bus/logind.log
SERVICE
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$bus/socket
    dbus-daemon --config-file="$bus/bus.conf" --nofork --nopidfile --print-address=1 \
        >"$bus/address" 2>/dev/null &
    started_pids+=($!)
    wait_for "the private system bus" 10 test -s "$bus/address"
    dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 \
        org.freedesktop.DBus.Mock.AddMethod string:org.freedesktop.login1.Manager \
        string:PowerOffWithFlags string:t string: string: >/dev/null
}

# The first visible window of a process, by its X client's PID.
visible_window_of() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1
}

# "RSS PSS USS" in kB of one process. PSS shares each page out among the
# processes that map it, so it moves with whatever else runs on the machine;
# USS (the pages only this process maps) does not.
memory_of() {
    awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2}
         END {print r, p, u}' "/proc/$1/smaps_rollup"
}

# "USS DIRTY" in kB of one process: its private memory, and the part of it that
# is dirty (heap, stacks, written data). The clean part is file pages only this
# process maps, so it moves with which other processes map the same files
# (other Wine programs on the machine, say); the dirty part does not.
private_memory_of() {
    awk '/^Private_(Clean|Dirty):/ {u += $2} /^Private_Dirty:/ {d += $2} END {print u, d}' "/proc/$1/smaps_rollup"
}

# A process and all its descendants, on one line.
tree_pids_of() {
    local pids=("$1") i=0 child
    while [ $i -lt ${#pids[@]} ]; do
        for child in $(cat /proc/"${pids[$i]}"/task/*/children 2>/dev/null); do pids+=("$child"); done
        i=$((i + 1))
    done
    echo "${pids[@]}"
}

# "RSS PSS USS" in kB summed over a process and all its descendants (the PSS
# sum counts each page they share once).
tree_memory_of() {
    local pids i
    read -r -a pids < <(tree_pids_of "$1")
    local rss=0 pss=0 uss=0 r p u
    for i in "${pids[@]}"; do
        read -r r p u < <(memory_of "$i") || continue
        rss=$((rss + r)); pss=$((pss + p)); uss=$((uss + u))
    done
    echo "$rss $pss $uss"
}

# Median of the numbers given as arguments.
median() {
    printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {
        if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# Microseconds since the epoch, from bash's own clock (no process started).
now_us() {
    local t=$EPOCHREALTIME
    echo "${t/./}"
}

# launch_timed COMMAND...: starts COMMAND and waits (bounded) until the X server
# maps its first window. Sets launched_pid, and map_ms to the time from launch
# to that mapping, taken from the moment xev reports it (no polling delay).
launch_timed() {
    coproc XEV { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }
    local xev_pid=$XEV_PID xev_out=${XEV[0]} line=""
    sleep 0.5  # let xev select the root window's events before the launch
    local start end
    start=$(now_us)
    "$@" >>"$work/program.log" 2>&1 &
    launched_pid=$!
    started_pids+=("$launched_pid")
    # "MapNotify event, ..." and then "    event 0x..., window 0x..., override NO";
    # only a window of the launched process counts.
    local mapped=no window
    while IFS= read -r -t 30 -u "$xev_out" line; do
        [[ $line == MapNotify* ]] || continue
        end=$(now_us)
        IFS= read -r -t 5 -u "$xev_out" line || break
        window=${line#*window }
        window=${window%%,*}
        if xprop -id "$window" _NET_WM_PID 2>/dev/null | grep -q "= $launched_pid\$"; then
            mapped=yes
            break
        fi
    done
    kill "$xev_pid" 2>/dev/null || true
    wait "$xev_pid" 2>/dev/null || true
    if [ $mapped = no ]; then
        echo "no window was mapped within 30 s" >&2
        exit 1
    fi
    map_ms=$(awk -v us=$((end - start)) 'BEGIN {printf "%.1f", us / 1000}')
}

# Ends a launched process and waits for it.
stop_launched() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# ratio A B: A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# Keeps what a script prints in bench/results/<name>-<time>.txt as well.
record_results() {
    mkdir -p "$results_dir"
    exec > >(tee "$results_dir/$1-$(date +%Y%m%d-%H%M%S).txt")
}
