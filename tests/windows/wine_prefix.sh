# Shell functions for running Windows programs under Wine in a throwaway prefix,
# for scripts that source this file (run_in_wine.sh, tests that need to look at
# the prefix from outside). POSIX sh.
#
#   wine_require_pe32plus PROGRAM.exe   fails unless PROGRAM is a 64-bit PE (PE32+)
#   wine_prefix_start [LOCALE_DIR]      makes a new prefix and starts its server
#   wine_prefix_end                     ends every process of it and removes it
#   wine_prefix_processes               unix ids of its Windows processes
#   wine_desktop_start LOCALE_DIR [tray]
#                                       a window manager (openbox) and, with
#                                       "tray", a notification area (trayer) on
#                                       this X server, then a new prefix; on
#                                       exit, the runner (when one is running),
#                                       the prefix and both are ended
#   wine_runner_start ARGUMENT...       runs wine ARGUMENT... in the background
#                                       as the runner (after wine_desktop_start)
#   wine_runner_wait                    waits for the runner to end; returns its
#                                       exit status
#
# The prefix runs with code page 936 (a zh_CN.UTF-8 locale; built into
# LOCALE_DIR with localedef when the system has none), so that texts behave as
# on a Chinese Windows. LANZHOU_WINE_LOCALE=en_US.UTF-8 gives it code page 1252
# instead, as on an English or European Windows. LANZHOU_WINE_DPI=144 sets the
# display resolution of the prefix (LogPixels), 96 when unset. The prefix gets
# Wine's own fonts (fonts-wine: Marlett, Tahoma, ...) in its Fonts folder. A crash makes the program fail: the crash debugger named
# in the registry does not exist, so Wine ends the process at once with the
# exception code instead of starting its own crash handler (which let a crash
# exit with 0 in some runs).
#
# LANZHOU_WINE_KEEP_PREFIX=1 keeps the prefix (its path goes to stderr) and
# leaves its server running, for looking around after a failure.

# Debian's /usr/bin/wine runs 64-bit programs only; a 32-bit one would exit 0
# without running a single line.
wine_require_pe32plus() {
    if [ "$(od -An -c -N2 "$1" 2>/dev/null | tr -d ' ')" = MZ ]; then
        wine_pe_header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
        if [ "$(od -An -c -j"$wine_pe_header" -N4 "$1" | tr -d ' ')" = 'PE\0\0' ] &&
           [ "$(od -An -tx2 -j$((wine_pe_header + 24)) -N2 "$1" | tr -d ' ')" = 020b ]; then
            return 0
        fi
    fi
    echo "$1 is not a 64-bit Windows program (PE32+)" >&2
    return 1
}

wine_use_locale() {
    wine_locale=${LANZHOU_WINE_LOCALE:-zh_CN.UTF-8}
    wine_language=${wine_locale%%.*}
    if ! locale -a 2>/dev/null | grep -qix "$wine_language.utf-\{0,1\}8"; then
        [ -n "${1-}" ] || { echo "no $wine_locale locale and no directory to build one in" >&2; return 1; }
        if [ ! -d "$1/$wine_locale" ]; then
            mkdir -p "$1"
            wine_building=$(mktemp -d "$1/.building.XXXXXX")
            localedef -i "$wine_language" -f UTF-8 "$wine_building/$wine_locale" 2>/dev/null || true
            # Another run may have finished first; either copy is the same.
            mv -T "$wine_building/$wine_locale" "$1/$wine_locale" 2>/dev/null || true
            rm -rf "$wine_building"
        fi
        export LOCPATH="$1"
    fi
    export LC_ALL="$wine_locale" 2>/dev/null  # bash warns when it cannot load it itself
    unset LANG LANGUAGE
}

wine_prefix_start() {
    wine_use_locale "${1-}" || return 1
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/lanzhou-wine.XXXXXX") || return 1
    export WINEPREFIX
    export WINEDEBUG=-all
    # No session bus for Wine to start and leave behind, no menu entries written
    # into the user's home, no prompts to install Mono or Gecko.
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='

    # The server first, so that Wine's helper processes are its children and do
    # not hold on to the caller's output pipes. It stays 30 s after its last
    # process, which is enough between the steps of one run and ends it by
    # itself should this script be killed before wine_prefix_end.
    wineserver -p30
    wineboot -i </dev/null >/dev/null 2>&1
    wine_aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
    wine reg add "$wine_aedebug" /v Debugger /t REG_SZ /d 'C:\windows\system32\no-crash-debugger.exe' /f \
        </dev/null >/dev/null 2>&1
    wine reg add "$wine_aedebug" /v Auto /t REG_SZ /d 1 /f </dev/null >/dev/null 2>&1
    # Wine's own fonts (fonts-wine), which this Wine does not find by itself:
    # without Marlett the title-bar buttons it draws read "0 1 r".
    if [ -d /usr/share/wine/fonts ] && [ -d "$WINEPREFIX/drive_c/windows/Fonts" ]; then
        for wine_font in /usr/share/wine/fonts/*; do
            [ -e "$WINEPREFIX/drive_c/windows/Fonts/${wine_font##*/}" ] ||
                ln -s "$wine_font" "$WINEPREFIX/drive_c/windows/Fonts/"
        done
    fi
    if [ -n "${LANZHOU_WINE_DPI-}" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$LANZHOU_WINE_DPI" /f \
            </dev/null >/dev/null 2>&1
    fi
}

wine_prefix_end() {
    [ -n "${WINEPREFIX-}" ] || return 0
    if [ "${LANZHOU_WINE_KEEP_PREFIX-}" = 1 ]; then
        echo "kept Wine prefix $WINEPREFIX" >&2
        return 0
    fi
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}

wine_prefix_processes() {
    for wine_environ in /proc/[0-9]*/environ; do
        wine_pid=${wine_environ#/proc/}
        wine_pid=${wine_pid%/environ}
        { tr '\0' '\n' <"$wine_environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
        # Wine's loader runs every Windows process; the server is not one.
        case "$(readlink "/proc/$wine_pid/exe" 2>/dev/null)" in
            */wineserver*) ;;
            */wine64*|*/wine-preloader*|*/wine) echo "$wine_pid" ;;
        esac
    done
}

wine_desktop_start() {
    openbox >/dev/null 2>&1 &
    wine_desktop=$!
    if [ "${2-}" = tray ]; then
        trayer --edge bottom --align right --widthtype pixel --width 200 --height 32 >/dev/null 2>&1 &
        wine_desktop="$wine_desktop $!"
    fi
    wine_runner=""
    trap wine_desktop_end EXIT
    trap 'exit 130' INT TERM
    wine_prefix_start "${1-}"
}

wine_runner_start() {
    wine "$@" </dev/null &
    wine_runner=$!
}

wine_runner_wait() {
    wine_runner_status=0
    wait "$wine_runner" || wine_runner_status=$?
    wine_runner=""
    return "$wine_runner_status"
}

wine_desktop_end() {
    wine_status=$?
    [ -z "$wine_runner" ] || kill "$wine_runner" 2>/dev/null || true
    wine_prefix_end
    # shellcheck disable=SC2086  # a list of ids
    kill $wine_desktop 2>/dev/null || true
    exit "$wine_status"
}
