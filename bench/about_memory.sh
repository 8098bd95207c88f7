#!/usr/bin/env bash
# What the about window's browser band costs: idle RSS, PSS and USS of the program
# before the about window has been opened, while it is open, and after it has
# been closed again, for the program's own process and with its child processes
# (Chromium's) counted in. And a check that the program itself does not link Qt
# WebEngine, which should come in only with the band library.
#   LANZHOU_BUILD=build/default  LANZHOU_BENCH_SETTLE=5
set -euo pipefail
export LC_ALL=C
source "$(dirname "$0")/lib.sh"
bench_start about_memory "$@"

settle=${LANZHOU_BENCH_SETTLE:-5}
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

windows_of() { xdotool search --onlyvisible --pid "$launched_pid" 2>/dev/null | wc -l; }
has_windows() { [ "$(windows_of)" -eq "$1" ]; }

report() {  # report STEP
    local rss pss uss trss tpss tuss
    read -r rss pss uss < <(memory_of "$launched_pid")
    read -r trss tpss tuss < <(tree_memory_of "$launched_pid")
    printf '  %-24s program: RSS %7d  PSS %7d  USS %7d kB\n' "$1" "$rss" "$pss" "$uss"
    printf '  %-24s with children: RSS %7d  PSS %7d  USS %7d kB\n' "" "$trss" "$tpss" "$tuss"
    last_uss=$uss last_tree_uss=$tuss
}

sleep "$settle"
report "before the about window"
before_uss=$last_uss before_tree=$last_tree_uss

xdotool mousemove --window "$main_window" $about_button_x $about_button_y click 1
wait_for "the about window" 20 has_windows 2
about_window=$(xdotool search --onlyvisible --pid "$launched_pid" | grep -vx "$main_window" | head -n1)
sleep "$settle"
report "about window open"
open_uss=$last_uss open_tree=$last_tree_uss

xdotool windowfocus --sync "$about_window" key Escape
wait_for "the about window to close" 20 has_windows 1
sleep "$settle"
report "after it was closed"
stop_launched "$launched_pid"

echo
printf '  USS added by opening it: %d kB (program), %d kB (with children)\n' \
    $((open_uss - before_uss)) $((open_tree - before_tree))
printf '  USS kept after closing it: %d kB (program), %d kB (with children)\n' \
    $((last_uss - before_uss)) $((last_tree_uss - before_tree))
