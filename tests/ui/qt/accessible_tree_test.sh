#!/usr/bin/env bash
# The main window of the real program read through the accessibility bus, as a
# screen reader reads it: on this session bus an accessibility bus of its own
# (at-spi-bus-launcher), the program with Qt's accessibility switched on, and
# the tree checked by accessible_tree.py. The system bus is one that does not
# exist: nothing here can reach the machine's power.
#   accessible_tree_test.sh AT_SPI_BUS_LAUNCHER LANZHOU
set -euo pipefail
here=$(dirname "$0")
launcher_pid=""
program_pid=""
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$launcher_pid" ] || kill "$launcher_pid" 2>/dev/null || true
}
trap cleanup EXIT

"$1" --launch-immediately &
launcher_pid=$!
# Qt asks for the accessibility bus once, at start: it must be there first.
deadline=$((SECONDS + 30))
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL: no accessibility bus" >&2; exit 1; }
    sleep 0.05
done

DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_QPA_PLATFORM=xcb "$2" &
program_pid=$!
/usr/bin/python3 "$here/accessible_tree.py"
