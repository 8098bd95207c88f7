#!/bin/sh
# The one run of the real power binding: a forced log-off, in a throwaway Wine
# prefix, where it ends the prefix's own processes and nothing else. The probe
# starts a bystander process that would otherwise wait a minute, then asks for
# the log-off; afterwards no process of the prefix may be left.
#
#   log_off_test.sh LOCALE_DIR log_off_probe.exe
set -eu
. "$(dirname "$0")/wine_prefix.sh"

wine_require_pe32plus "$2"
trap wine_prefix_end EXIT
trap 'exit 130' INT TERM
wine_prefix_start "$1"

output=$(wine "$2" </dev/null 2>&1) || true
echo "$output"
case "$output" in
    *"bystander started"*) ;;
    *) echo "FAIL: the probe did not get as far as the log-off"; exit 1 ;;
esac

# The log-off ends the processes from a helper process of its own: give it a
# bounded while.
for _ in $(seq 1 100); do
    left=$(wine_prefix_processes)
    [ -n "$left" ] || { echo "every process of the prefix has ended"; exit 0; }
    sleep 0.1
done
echo "FAIL: processes of the prefix still running after the log-off:"
for pid in $left; do tr '\0' ' ' <"/proc/$pid/cmdline"; echo; done
exit 1
