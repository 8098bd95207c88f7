#!/usr/bin/env bash
# Inside its own X server: starts PROGRAM, waits for the main window "岚舟 v5.0",
# opens the about window with 按钮5 and waits until the band library BAND is
# mapped by the program or one of its children.
#   start_installed.sh PROGRAM BAND
set -euo pipefail
program=$1 band=$2
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT

# poll SECONDS COMMAND...: every 100 ms until COMMAND succeeds.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        kill -0 $pid 2>/dev/null || { echo "the program ended" >&2; return 1; }
        sleep 0.1
    done
}
main_window() { xdotool search --onlyvisible --pid $pid --name '^岚舟 v5\.0$' 2>/dev/null | head -n1; }
has_main_window() { [ -n "$(main_window)" ]; }
if ! poll 30 has_main_window; then
    echo "no main window appeared" >&2
    exit 1
fi
window=$(main_window)
xwininfo -id "$window" | grep -q 'Map State: IsViewable'
echo "main window $window: $(xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' \n' ' ')"

# 按钮5 "关于软件和作者" at its middle, in the main window's client area.
xdotool mousemove --window "$window" 72 304 click 1
tree() {  # the program and all its descendants
    local pids=($pid) i=0 child
    while [ $i -lt ${#pids[@]} ]; do
        for child in $(cat /proc/"${pids[$i]}"/task/*/children 2>/dev/null); do pids+=("$child"); done
        i=$((i + 1))
    done
    echo "${pids[@]}"
}
maps_band() {
    local p
    for p in $(tree); do grep -qF "$band" /proc/"$p"/maps 2>/dev/null && return 0; done
    return 1
}
if ! poll 60 maps_band; then
    echo "the about window did not load $band" >&2
    exit 1
fi
echo "the about window loaded $band"
