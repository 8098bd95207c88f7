#!/usr/bin/env bash
# The real program registered with an X session manager (a fake one) that then
# dies: the program keeps running, and its event loop stays idle rather than
# spinning on the dead connection.
#   session_manager_dies_test.sh LANZHOU FAKE_SESSION_MANAGER
set -euo pipefail

folder=$(mktemp -d "${TMPDIR:-/tmp}/lanzhou-xsmp-test.XXXXXX")
manager_pid="" program_pid=""
cleanup() {
    [ -z "$program_pid" ] || kill -9 "$program_pid" 2>/dev/null || true
    [ -z "$manager_pid" ] || kill -9 "$manager_pid" 2>/dev/null || true
    rm -rf "$folder"
}
trap cleanup EXIT
. "$(dirname "$0")/polling.sh"
lines() { [ "$(wc -l < "$folder/manager.out")" -ge "$1" ]; }
cpu_ticks() { awk '{ print $14 + $15 }' /proc/"$program_pid"/stat 2>/dev/null || echo 0; }

# ICE looks for its authority file in the home folder.
export HOME=$folder
"$2" > "$folder/manager.out" &
manager_pid=$!
wait_for "the session manager's address" lines 1
address=$(head -n1 "$folder/manager.out")

# No system bus of this machine: the program only listens there, but a test
# has no business on it.
SESSION_MANAGER=$address QT_QPA_PLATFORM=xcb DBUS_SYSTEM_BUS_ADDRESS=unix:path=$folder/none \
    "$1" > "$folder/program.out" 2>&1 &
program_pid=$!
wait_for "the program to register" lines 2
grep -qx registered <(sed -n 2p "$folder/manager.out") || fail "no registration"

# Processor ticks (1/100 s) the program uses in the next second.
ticks_in_a_second() {
    local before
    before=$(cpu_ticks)
    sleep 1
    echo $(( $(cpu_ticks) - before ))
}
idle() { [ "$(ticks_in_a_second)" -lt 30 ]; }
# Start-up work done (slow under the sanitizers), the program idles.
wait_for "the program to idle" idle

kill -9 "$manager_pid"
wait "$manager_pid" 2>/dev/null || true
manager_pid=""

# libICE's default handler would end the program at once. Watch it for a
# second: still there, and idle (a notifier spinning on the dead socket would
# use the whole second).
used=$(ticks_in_a_second)
kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$folder/program.out")"
[ "$used" -lt 30 ] || fail "the program used $used ticks in a second after the manager died"
echo "program still running, $used ticks in the second after the session manager died"
