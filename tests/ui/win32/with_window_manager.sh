#!/bin/sh
# Runs a command on this X server with a window manager (openbox) up, and ends
# the window manager afterwards. Without one, Wine waits two seconds for every
# window it hides to be withdrawn.
#
#   with_window_manager.sh COMMAND [ARGUMENT...]
set -u
openbox >/dev/null 2>&1 &
window_manager=$!
status=0
"$@" || status=$?
kill "$window_manager" 2>/dev/null
wait "$window_manager" 2>/dev/null
exit "$status"
