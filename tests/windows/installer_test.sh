#!/bin/sh
# The Windows installer in a throwaway Wine prefix, as a user without
# administrator rights runs it, silently (/S), on this X server with a window
# manager:
#  - it puts the program and its console companion (the very files the build
#    made) and the uninstaller, nothing else, into %LOCALAPPDATA%\Programs\岚舟;
#  - the installed companion answers beside the installed program: with no
#    copy running, --status ends with 7, with the program running and nothing
#    scheduled, 3;
#  - the Start-menu shortcut 岚舟 in the user's Programs folder starts that
#    program with the globe as its icon;
#  - the uninstall entry under HKCU names the program, its version, publisher,
#    icon (the globe), size and both uninstall commands;
#  - installing again over it changes neither;
#  - the program started through the shortcut shows its main window; while it
#    runs, neither installing again nor uninstalling goes ahead (exit code 2,
#    nothing changed); it ends with 按钮2 (no countdown is ever started: this
#    is the shipped program with the real power requests);
#  - the silent uninstaller, which finishes from a copy of itself in %TEMP%,
#    removes the folder, the shortcut and the entry, and its process ends.
#
#   installer_test.sh LOCALE_DIR SETUP.exe PROGRAM.exe COMPANION.com DRIVE.exe KEY VERSION PUBLISHER
set -eu
locales=$1 setup=$2 program=$3 companion=$4 drive=$5 key=$6 version=$7 publisher=$8
. "$(dirname "$0")/wine_prefix.sh"
wine_require_pe32plus "$setup"

wine_desktop_start "$locales"

fail() {
    printf 'installer: %s\n' "$*" >&2
    exit 1
}
drive() { wine "$drive" "$@" </dev/null; }
now_ms() { date +%s%3N; }
uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$key"
# The entry's values as NAME TAB VALUE; reg prints in the console's code page.
entry() {
    wine reg query "$uninstall_key" </dev/null 2>/dev/null | iconv -f GBK -t UTF-8 | tr -d '\r' |
        sed -n 's/^    \([A-Za-z]*\)    REG_[A-Z]*    \(.*\)$/\1\t\2/p'
}
value() { printf '%s\n' "$values" | sed -n "s/^$1\t//p"; }
expect_value() {
    [ "$(value "$1")" = "$2" ] || fail "the entry's $1 is '$(value "$1")', not '$2'"
}
# Windows processes of the prefix other than Wine's own.
programs() {
    for p in $(wine_prefix_processes); do
        tr '\0' '\n' <"/proc/$p/cmdline" 2>/dev/null | head -1
    done | grep -viE '^c:.windows.|^$' || true
}

started=$(now_ms)
wine "$setup" /S </dev/null || fail "the installer failed with exit code $?"
install_ms=$(($(now_ms) - started))

values=$(entry)
[ -n "$values" ] || fail "no uninstall entry $uninstall_key"
folder=$(value InstallLocation)
case "$folder" in
    *'\AppData\Local\Programs\岚舟') ;;
    *) fail "installed into $folder" ;;
esac
exe="$folder\\lanzhou.exe"
unix_folder=$(winepath -u "$folder" 2>/dev/null)
[ -d "$unix_folder" ] || fail "no folder $unix_folder"
[ "$(ls "$unix_folder" | tr '\n' ' ')" = 'lanzhou.com lanzhou.exe uninstall.exe ' ] ||
    fail "the folder holds $(ls "$unix_folder" | tr '\n' ' ')"
cmp -s "$program" "$unix_folder/lanzhou.exe" || fail "the installed lanzhou.exe is not the program built"
cmp -s "$companion" "$unix_folder/lanzhou.com" || fail "the installed lanzhou.com is not the companion built"
code=0
wine "$unix_folder/lanzhou.com" --status </dev/null >/dev/null 2>&1 || code=$?
[ "$code" -eq 7 ] || fail "the installed companion's --status with no copy running ended with $code"
bytes=$(cat "$unix_folder"/* | wc -c)

expect_value DisplayName '岚舟'
expect_value DisplayVersion "$version"
expect_value Publisher "$publisher"
expect_value DisplayIcon "$exe,1"
expect_value UninstallString "\"$folder\\uninstall.exe\""
expect_value QuietUninstallString "\"$folder\\uninstall.exe\" /S"
size=$(($(value EstimatedSize)))
[ "$size" -ge $((bytes / 1024)) ] && [ "$size" -le $((bytes / 1024 + 1)) ] ||
    fail "EstimatedSize $size KiB for $bytes bytes"
[ "$(drive icon "$exe" 1)" = GLOBE_ICON ] || fail "the entry's icon is not the globe"

# Installing again, as an update does, keeps the folder and the one entry.
wine "$setup" /S </dev/null || fail "installing again failed with exit code $?"
[ "$(ls "$unix_folder" | tr '\n' ' ')" = 'lanzhou.com lanzhou.exe uninstall.exe ' ] ||
    fail "after installing again the folder holds $(ls "$unix_folder" | tr '\n' ' ')"
[ "$(entry)" = "$values" ] || fail "installing again changed the entry: $(entry)"

shortcut=$(drive shortcut 岚舟) || fail "no Start-menu shortcut 岚舟"
link=$(printf '%s\n' "$shortcut" | sed -n 's/^path\t//p')
case "$link" in
    *'\Start Menu\Programs\岚舟.lnk') ;;
    *) fail "the shortcut is $link" ;;
esac
unix_link=$(winepath -u "$link" 2>/dev/null)
[ -f "$unix_link" ] || fail "no file $unix_link"
printf '%s\n' "$shortcut" | grep -qxF "$(printf 'target\t%s' "$exe")" || fail "the shortcut points elsewhere: $shortcut"
printf '%s\n' "$shortcut" | grep -qxF "$(printf 'icon\t%s,1' "$exe")" || fail "the shortcut's icon: $shortcut"

title="岚舟 v$version"
wine_runner_start start /wait "$link"
drive wait "$title" 30 || fail "the program started from the shortcut showed no window"
programs | grep -qF "$exe" || fail "the window is not the installed program's: $(programs)"
code=0
wine "$unix_folder/lanzhou.com" --status </dev/null >/dev/null 2>&1 || code=$?
[ "$code" -eq 3 ] || fail "the installed companion's --status beside the running program ended with $code"

# While it runs, installing again and uninstalling both give up and change
# nothing (Windows would keep the running lanzhou.exe from being replaced or
# deleted).
code=0
wine "$setup" /S </dev/null || code=$?
[ "$code" -eq 2 ] || fail "installing over the running program ended with exit code $code"
code=0
wine "$unix_folder/uninstall.exe" /S </dev/null || code=$?
[ "$code" -eq 2 ] || fail "uninstalling while the program runs ended with exit code $code"
others() { programs | grep -vF "$exe" || true; }
for _ in $(seq 100); do
    [ -n "$(others)" ] || break
    sleep 0.1
done
[ -z "$(others)" ] || fail "the uninstaller is still running beside the program: $(others)"
[ -f "$unix_folder/lanzhou.exe" ] && [ -f "$unix_folder/uninstall.exe" ] ||
    fail "uninstalling while the program runs removed $(ls "$unix_folder" | tr '\n' ' ')"
[ -f "$unix_link" ] || fail "uninstalling while the program runs removed the shortcut"
[ "$(entry)" = "$values" ] || fail "uninstalling while the program runs changed the entry: $(entry)"
drive click 按钮2 >/dev/null
wine_runner_wait || fail "the program ended with exit code $?"

started=$(now_ms)
wine "$unix_folder/uninstall.exe" /S </dev/null || fail "the uninstaller failed with exit code $?"
# Bounded wait for the uninstaller's copy of itself to finish.
gone=no
for _ in $(seq 100); do
    if [ ! -e "$unix_folder" ] && [ ! -e "$unix_link" ] && [ -z "$(programs)" ] && [ -z "$(entry)" ]; then
        gone=yes
        break
    fi
    sleep 0.1
done
uninstall_ms=$(($(now_ms) - started))
[ -e "$unix_folder" ] && fail "the folder stayed: $(ls -A "$unix_folder" | tr '\n' ' ')"
[ -e "$unix_link" ] && fail "the shortcut stayed"
[ -z "$(entry)" ] || fail "the uninstall entry stayed"
[ "$gone" = yes ] || fail "still running after the uninstall: $(programs)"
echo "installer: installed $bytes bytes in $install_ms ms, uninstalled in $uninstall_ms ms"
