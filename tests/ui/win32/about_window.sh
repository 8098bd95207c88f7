#!/bin/sh
# The about window of the test build of the Windows program, opened and closed
# twice by 按钮5 as a user does, on this X server with a window manager. Wine
# here has no page engine, so the band shows its panel with the address:
#  - before the first opening the program has mapped nothing of the browser
#    (no ieframe, no mshtml);
#  - each opening shows the window with its texts and the address as a link;
#  - each closing leaves the program with its main window only, and no process
#    in the Wine prefix that was not there before (Wine's own services come and
#    go as Wine needs them);
#  - 按钮2 then ends the program with exit code 0.
#
#   about_window.sh PROGRAM.exe DRIVE.exe WINE_PREFIX_SH LOCALE_DIR ADDRESS
set -eu
program=$1 drive=$2 helpers=$3 locales=$4 address=$5
. "$helpers"
wine_require_pe32plus "$program"

wine_desktop_start "$locales"

script=about_window
. "$(dirname "$0")/outside_program.sh"

about_title='关于本软件和作者'
appeal='支持我们的发展'

start_program

# The program's own process: Wine's loader with the program as its command.
name=$(basename "$program")
pid=""
for p in $(wine_prefix_processes); do
    if tr '\0' '\n' <"/proc/$p/cmdline" 2>/dev/null | head -1 | grep -q "[\\/]$name\$"; then pid=$p; fi
done
[ -n "$pid" ] || fail "no process of $name in the prefix"
browser_modules() { grep -ioE '(ieframe|mshtml)\.dll' "/proc/$pid/maps" | sort -u | tr '\n' ' '; }
mapped=$(browser_modules)
[ -z "$mapped" ] || fail "the idle program has mapped $mapped"
# The prefix's processes by id and program, without the driver's own (each of
# its runs comes with a console host that may still be ending) and without
# Wine's services.
processes() {
    for p in $(wine_prefix_processes); do
        printf '%s:%s\n' "$p" "$(tr '\0' '\n' <"/proc/$p/cmdline" 2>/dev/null | head -1)"
    done | grep -viE 'lanzhou_drive\.exe|system32.(conhost|services|winedevice|plugplay|svchost|rpcss)\.exe|:$' | sort | tr '\n' ' '
}
processes=$(processes)

for round in 1 2; do
    drive click 按钮5 >/dev/null
    drive wait "$about_title" 10 || fail "the about window did not open ($round)"
    controls=$(drive children "$about_title")
    printf '%s\n' "$controls" | grep -q "$appeal" || fail "no appeal label ($round): $controls"
    printf '%s\n' "$controls" | grep -qF "$(printf 'SysLink\t<a href="%s">%s</a>' "$address" "$address")" ||
        fail "the band shows no link to $address ($round): $controls"
    drive close "$about_title"
    drive gone "$about_title" 10 || fail "the about window stayed ($round)"
    shown=$(drive windows)
    [ "$shown" -eq 1 ] || fail "$shown windows of the program are shown after closing ($round)"
    now=$(processes)
    for p in $now; do
        case " $processes " in
            *" $p "*) ;;
            *) fail "a process came with the about window and stayed ($round): $p" ;;
        esac
    done
    mapped=$(browser_modules)
    echo "about_window: opened and closed ($round); browser modules mapped: ${mapped:-none}"
done

drive click 按钮2 >/dev/null
wine_runner_wait || fail "the program ended with exit code $?"
echo "about_window: exit code 0"
