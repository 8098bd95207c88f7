#!/bin/sh
# Usage: on_openbox.sh [--tray] -- COMMAND [ARGS...]
#
# Runs COMMAND on the X server of $DISPLAY under the openbox window manager
# and, with --tray, beside a trayer panel holding an XEmbed notification area.
# Both end with COMMAND, whose exit code this script returns.
set -u
tray=0
if [ "${1:-}" = --tray ]; then tray=1; shift; fi
[ "${1:-}" = -- ] && shift

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
panel=""
trap 'kill $manager $panel 2>/dev/null' EXIT

# Bounded wait for the window manager to take the screen.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ]; then echo "openbox did not start" >&2; exit 1; fi
    sleep 0.05
done

if [ $tray -eq 1 ]; then
    trayer --edge bottom --align right --widthtype pixel --width 100 \
        --heighttype pixel --height 24 >/dev/null 2>&1 &
    panel=$!
fi

"$@"
