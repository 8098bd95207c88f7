#!/usr/bin/env bash
# What the about window's browser band costs: RSS, PSS and USS of the program
# before the about window has been opened, while it is open, after it has been
# closed again and after ten more openings and closings, for the program's own
# process and summed over it and all its children (the about window's process
# and Chromium's). The goals: after closing, within 1 MB of the idle figure;
# no growth over the ten cycles. And a check that the program itself does not
# link Qt WebEngine, which should come in only with the band library.
#   LANZHOU_BUILD=build/default  LANZHOU_BENCH_SETTLE=5  LANZHOU_BENCH_CYCLES=10
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib.sh"
bench_start about_memory "$@"

settle=${LANZHOU_BENCH_SETTLE:-5}
cycles=${LANZHOU_BENCH_CYCLES:-10}
# 按钮5, the about button, at its middle in the main window's client area.
about_button_x=72 about_button_y=304

ensure_program
echo "About window memory, figures read ${settle} s after each step ($(date -Is))"
linked=$(ldd "$program" | grep -i webengine || true)
if [ -n "$linked" ]; then
    echo "  FAIL: $program links Qt WebEngine:"
    echo "$linked"
    exit 1
fi
echo "  ldd: $program does not link Qt WebEngine"

start_x
launch_timed "$program"
main_window=$(visible_window_of "$launched_pid")

# Visible windows of the program and its children: the about window may be
# another process's.
tree_windows() {
    local pid
    for pid in $(tree_pids_of "$launched_pid"); do
        xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true
    done
}
has_windows() { [ "$(tree_windows | wc -l)" -eq "$1" ]; }

report() {  # report STEP
    local rss pss uss
    read -r rss pss uss < <(memory_of "$launched_pid")
    read -r tree_rss tree_pss tree_uss < <(tree_memory_of "$launched_pid")
    printf '  %-26s program: RSS %7d  PSS %7d  USS %7d kB\n' "$1" "$rss" "$pss" "$uss"
    printf '  %-26s with children: RSS %7d  PSS %7d  USS %7d kB (%d processes)\n' "" \
        "$tree_rss" "$tree_pss" "$tree_uss" "$(tree_pids_of "$launched_pid" | wc -w)"
}

# The about window's own process, when the build runs it in one.
no_about_process() {
    local pid
    for pid in $(tree_pids_of "$launched_pid"); do
        [ "$(cat /proc/"$pid"/comm 2>/dev/null)" != lanzhou-about ] || return 1
    done
}

open_about() {
    xdotool mousemove --window "$main_window" $about_button_x $about_button_y click 1
    wait_for "the about window" 60 has_windows 2
}

close_about() {
    local about_window
    about_window=$(tree_windows | grep -vx "$main_window" | head -n1)
    xdotool windowfocus --sync "$about_window" key Escape
    wait_for "the about window to close" 20 has_windows 1
    # Closed only once a process of its own has ended.
    wait_for "the about window's process to end" 20 no_about_process
}

sleep "$settle"
report "before the about window"
idle_rss=$tree_rss idle_pss=$tree_pss

open_about
sleep "$settle"
report "about window open"
open_rss=$tree_rss open_pss=$tree_pss

close_about
sleep "$settle"
report "after it was closed"
closed_rss=$tree_rss closed_pss=$tree_pss

for _ in $(seq "$cycles"); do
    open_about
    close_about
done
sleep "$settle"
report "after $cycles more cycles"
stop_launched "$launched_pid"

echo
echo "  with children, against the idle figure (kB):"
printf '    opening it adds          RSS %+7d  PSS %+7d\n' $((open_rss - idle_rss)) $((open_pss - idle_pss))
printf '    kept after closing it    RSS %+7d  PSS %+7d   (goal: within 1024)\n' \
    $((closed_rss - idle_rss)) $((closed_pss - idle_pss))
printf '    grown over %2d cycles     RSS %+7d  PSS %+7d   (goal: none)\n' "$cycles" \
    $((tree_rss - closed_rss)) $((tree_pss - closed_pss))
