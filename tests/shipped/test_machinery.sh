#!/bin/sh
# Looks for the test machinery in a program: the names of what only tests
# drive (manual timers and their clock, ending a timer's period or the about
# child's deadline by hand, the watch of message boxes and menus with its
# dialog class, the window count, the in-memory window system and its virtual
# clock, the power binding that only writes requests down, the observers that
# only tests used to read on shipped classes), in its symbols
# when it has any and in its strings either way, 8-bit and UTF-16 (Windows
# keeps wide literals so).
#
#   test_machinery.sh absent|present NM PROGRAM
#
# absent: fails when any of the names is there. present: fails when none is,
# so that the search is seen to find them where they are. Either way the
# program's own WindowRegistry must be found, or the search read nothing.
set -eu

mode=$1
nm=$2
program=$3

names='ManualClock ManualTimer TimerMode elapseTimer expireShowDeadline liveWindowCount
messageShown menuShown Win32WindowSystemOptions WatchingPresenter TestDesktop
findMessageBox #32770 MemoryWindowSystem VirtualClock RecordingBinding
isDestroyPending childShown warningShown upArrow downArrow'

seen=$(mktemp)
trap 'rm -f "$seen"' EXIT
{
    "$nm" -C "$program" 2>/dev/null || true
    strings -a "$program"
    strings -a -el "$program"
} > "$seen"

if ! grep -qF WindowRegistry "$seen"; then
    echo "nothing readable in $program" >&2
    exit 1
fi

found=
for name in $names; do
    if grep -qF -- "$name" "$seen"; then found="$found $name"; fi
done

case $mode in
    absent)
        if [ -n "$found" ]; then
            echo "$program carries test machinery:$found" >&2
            exit 1
        fi
        ;;
    present)
        if [ -z "$found" ]; then
            echo "no test machinery found in $program" >&2
            exit 1
        fi
        echo "found:$found"
        ;;
    *)
        echo "usage: $0 absent|present NM PROGRAM" >&2
        exit 2
        ;;
esac
