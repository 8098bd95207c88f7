#!/bin/sh
# Runs one 64-bit Windows program under Wine in a Wine prefix of its own, made
# for this run and removed after it, and exits with the program's exit code.
#
#   run_in_wine.sh [--locales DIR] PROGRAM.exe [ARGUMENT...]
#
# The prefix runs with code page 936 (a zh_CN.UTF-8 locale; built into DIR with
# localedef when the system has none), so that texts behave as on a Chinese
# Windows. A crash makes the program fail: the crash debugger named in the
# registry does not exist, so Wine ends the process at once with the exception
# code instead of starting its own crash handler (which let a crash exit with 0
# in some runs). Every Wine process of the prefix is ended before this script
# returns.
#
# LANZHOU_WINE_KEEP_PREFIX=1 keeps the prefix (its path goes to stderr) and
# leaves its server running, for looking around after a failure.
set -eu

locales=""
if [ "${1-}" = "--locales" ]; then
    locales=$2
    shift 2
fi
[ $# -ge 1 ] || { echo "usage: $0 [--locales DIR] PROGRAM.exe [ARGUMENT...]" >&2; exit 2; }
program=$1
shift

# Debian's /usr/bin/wine runs 64-bit programs only; a 32-bit one would exit 0
# without running a single line.
pe_magic() {
    header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    [ -n "$header" ] || return 0
    [ "$(od -An -c -j"$header" -N4 "$1" | tr -d ' ')" = 'PE\0\0' ] || return 0
    od -An -tx2 -j$((header + 24)) -N2 "$1" | tr -d ' '
}
if [ "$(od -An -c -N2 "$program" 2>/dev/null | tr -d ' ')" != MZ ] ||
   [ "$(pe_magic "$program")" != 020b ]; then
    echo "$0: $program is not a 64-bit Windows program (PE32+)" >&2
    exit 2
fi

# Code page 936 comes from the locale the prefix is created and run under.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\{0,1\}8'; then
    [ -n "$locales" ] || { echo "$0: no zh_CN.UTF-8 locale; pass --locales DIR" >&2; exit 2; }
    if [ ! -d "$locales/zh_CN.UTF-8" ]; then
        mkdir -p "$locales"
        building=$(mktemp -d "$locales/.building.XXXXXX")
        localedef -i zh_CN -f UTF-8 "$building/zh_CN.UTF-8" 2>/dev/null || true
        # Another run may have finished first; either copy is the same.
        mv -T "$building/zh_CN.UTF-8" "$locales/zh_CN.UTF-8" 2>/dev/null || true
        rm -rf "$building"
    fi
    export LOCPATH="$locales"
fi
export LC_ALL=zh_CN.UTF-8
unset LANG LANGUAGE

export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/lanzhou-wine.XXXXXX")
export WINEDEBUG=-all
# No session bus for Wine to start and leave behind, no menu entries written
# into the user's home, no prompts to install Mono or Gecko.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='

finish() {
    if [ "${LANZHOU_WINE_KEEP_PREFIX-}" = 1 ]; then
        echo "$0: kept Wine prefix $WINEPREFIX" >&2
        return
    fi
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap finish EXIT
trap 'exit 130' INT TERM

# The server first, so that Wine's helper processes are its children and do not
# hold on to this script's output pipes.
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /t REG_SZ /d 'C:\windows\system32\no-crash-debugger.exe' /f \
    </dev/null >/dev/null 2>&1
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Auto /t REG_SZ /d 1 /f </dev/null >/dev/null 2>&1

status=0
wine "$program" "$@" || status=$?
exit "$status"
