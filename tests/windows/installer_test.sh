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
#  - the uninstaller is a small program of its own, not a copy of the
#    installer, and its windows and message boxes are titled as an
#    uninstaller's;
#  - while the program runs, the uninstaller, shown, says so and ends with 2
#    when told not to retry;
#  - the uninstaller, shown or silent, ends with exit code 0 only once the
#    program, the shortcut and the entry are gone; the folder goes a moment
#    later, when uninstall.exe itself has ended, and no process stays;
#  - the size the installer's wizard says it needs is what lands on disk.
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
# A window's title and controls as the driver prints them, without the CRs of
# the console.
dialog() {
    _shown=$(drive dialog "$@") || return 1
    printf '%s\n' "$_shown" | tr -d '\r'
}
now_ms() { date +%s%3N; }
install_title="岚舟 $version 安装"
uninstall_title="岚舟 $version 卸载"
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
# A copy of the installer would be as large as the installer.
uninstaller_bytes=$(wc -c <"$unix_folder/uninstall.exe")
setup_bytes=$(wc -c <"$setup")
[ $((uninstaller_bytes * 2)) -lt "$setup_bytes" ] ||
    fail "uninstall.exe is $uninstaller_bytes bytes, the installer $setup_bytes"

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
# Shown, it asks for the program to be ended, in a box of its own title.
wine "$unix_folder/uninstall.exe" </dev/null &
shown=$!
box=$(dialog "$uninstall_title" 20) || fail "the uninstaller showed no window beside the program"
printf '%s\n' "$box" | grep -q '正在运行' || fail "the uninstaller's box says: $box"
drive push "$uninstall_title" 取消 || fail "no 取消 in the uninstaller's box: $box"
code=0
wait "$shown" || code=$?
[ "$code" -eq 2 ] || fail "the shown uninstaller, told not to retry, ended with exit code $code"
[ -f "$unix_folder/lanzhou.exe" ] && [ "$(entry)" = "$values" ] ||
    fail "the shown uninstaller changed something beside the running program"
drive click 按钮2 >/dev/null
wine_runner_wait || fail "the program ended with exit code $?"

# Removed, as the exit code says, when the uninstaller ends: all but its own
# file and the folder, which follow it (bounded wait).
removed_at_exit() {
    [ ! -e "$unix_folder/lanzhou.exe" ] || fail "$1 ended with lanzhou.exe still there"
    [ ! -e "$unix_link" ] || fail "$1 ended with the shortcut still there"
    [ -z "$(entry)" ] || fail "$1 ended with the uninstall entry still there"
}
folder_goes() {
    for _ in $(seq 100); do
        if [ ! -e "$unix_folder" ] && [ -z "$(programs)" ]; then return 0; fi
        sleep 0.1
    done
    [ ! -e "$unix_folder" ] || fail "$1: the folder stayed: $(ls -A "$unix_folder" | tr '\n' ' ')"
    fail "$1: still running: $(programs)"
}

# The uninstaller shown: its pages titled as an uninstaller's.
wine "$unix_folder/uninstall.exe" </dev/null &
shown=$!
page=$(dialog "$uninstall_title" 20) || fail "the uninstaller showed no window"
title_line=$(printf '%s\n' "$page" | sed -n 's/^title\t//p')
case "$title_line" in
    *安装*) fail "the uninstaller is titled $title_line" ;;
esac
drive push "$uninstall_title" '卸载(&U)' || fail "no 卸载(&U) on the uninstaller's first page: $page"
for _ in $(seq 100); do
    drive push "$uninstall_title" '关闭(&L)' 2>/dev/null && break
    sleep 0.1
done
code=0
wait "$shown" || code=$?
[ "$code" -eq 0 ] || fail "the shown uninstaller ended with exit code $code"
removed_at_exit "the shown uninstaller"
folder_goes "the shown uninstaller"

# The installer shown: the size its folder page asks for is what it puts there.
wine "$setup" </dev/null &
shown=$!
dialog "$install_title" 20 >/dev/null || fail "the installer showed no window"
drive push "$install_title" '下一步(&N) >' || fail "no 下一步 on the installer's first page"
required=""
for _ in $(seq 100); do
    required=$(dialog "$install_title" | sed -n 's/^Static\t所需空间: //p')
    [ -z "$required" ] || break
    sleep 0.1
done
drive push "$install_title" '安装(&I)' || fail "no 安装 on the folder page"
for _ in $(seq 100); do
    dialog "$install_title" | grep -q '完成(&F)' && break
    sleep 0.1
done
# Without starting the program from the last page.
drive push "$install_title" '运行 岚舟(&R)' || fail "no 运行 岚舟 on the last page"
drive push "$install_title" '完成(&F)' || fail "no 完成 on the last page"
code=0
wait "$shown" || code=$?
[ "$code" -eq 0 ] || fail "the shown installer ended with exit code $code"
on_disk=$(cat "$unix_folder"/* | wc -c)
required_bytes=$(printf '%s\n' "$required" |
    awk '$2 == "KB" { printf "%d", $1 * 1024 } $2 == "MB" { printf "%d", $1 * 1048576 }')
[ -n "$required_bytes" ] || fail "the folder page asks for '$required'"
# Each file counts in whole KiB; MB are shown to a tenth.
slack=$((2 * 1024))
case "$required" in *MB) slack=$((105 * 1024)) ;; esac
difference=$((required_bytes - on_disk))
[ "${difference#-}" -le "$slack" ] ||
    fail "the wizard asks for $required, $on_disk bytes land on disk"

started=$(now_ms)
wine "$unix_folder/uninstall.exe" /S </dev/null || fail "the uninstaller failed with exit code $?"
uninstall_ms=$(($(now_ms) - started))
removed_at_exit "the silent uninstaller"
folder_goes "the silent uninstaller"
echo "installer: installed $bytes bytes in $install_ms ms (uninstall.exe $uninstaller_bytes of them, the installer $setup_bytes), uninstalled in $uninstall_ms ms; the wizard asks for $required"
