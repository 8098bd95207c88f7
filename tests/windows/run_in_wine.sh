#!/bin/sh
# Runs one 64-bit Windows program under Wine in a Wine prefix of its own, made
# for this run and removed after it (see wine_prefix.sh), and exits with the
# program's exit code. Every Wine process of the prefix is ended before it
# returns.
#
#   run_in_wine.sh [--locales DIR] PROGRAM.exe [ARGUMENT...]
set -eu
. "$(dirname "$0")/wine_prefix.sh"

locales=""
if [ "${1-}" = "--locales" ]; then
    locales=$2
    shift 2
fi
[ $# -ge 1 ] || { echo "usage: $0 [--locales DIR] PROGRAM.exe [ARGUMENT...]" >&2; exit 2; }
program=$1
shift

wine_require_pe32plus "$program" || exit 2
trap wine_prefix_end EXIT
trap 'exit 130' INT TERM
wine_prefix_start "$locales" || exit 2

status=0
wine "$program" "$@" || status=$?
exit "$status"
