#!/usr/bin/env bash
# Installs the packages built in DIR with dpkg -i, starts the installed program
# under an X server of its own and waits for its main window, opens the about
# window and waits for the band library from its installed place, then removes
# both packages with dpkg -r and checks that nothing they had installed is left.
# Needs root; exits 77 (skipped) without it.
#   install_start_remove.sh DIR VERSION
set -euo pipefail
dir=$1 version=$2 app_id=$3
export LC_ALL=C.UTF-8

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package with dpkg -i needs root"
    exit 77
fi
arch=$(dpkg --print-architecture)
program=$dir/lanzhou_${version}_${arch}.deb
band=$dir/lanzhou-browser_${version}_${arch}.deb
packages=(lanzhou lanzhou-browser)

installed() { dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^.i'; }
for package in "${packages[@]}"; do
    if installed "$package" || [ -e /usr/bin/lanzhou ]; then
        echo "lanzhou is already installed on this machine; this test would remove it" >&2
        exit 1
    fi
done

# dpkg holds one lock for the whole machine: wait (bounded) while another
# dpkg or apt run has it.
dpkg_locked() {
    local deadline=$((SECONDS + 300)) out
    until out=$("$@" 2>&1); do
        if ! grep -q 'lock' <<<"$out" || [ $SECONDS -ge $deadline ]; then
            printf '%s\n' "$out" >&2
            return 1
        fi
        sleep 1
    done
    printf '%s\n' "$out"
}

remove_all() {
    for package in lanzhou-browser lanzhou; do
        if installed "$package"; then dpkg_locked dpkg --purge "$package" >/dev/null || true; fi
    done
}
trap remove_all EXIT

dpkg_locked dpkg -i "$program" "$band"
files=$dir/installed-files
dpkg -L "${packages[@]}" | sort -u >"$files"
for path in /usr/bin/lanzhou /usr/share/applications/$app_id.desktop; do
    grep -qx "$path" "$files" || { echo "dpkg -L does not list $path" >&2; exit 1; }
done
band_path=$(grep '/liblanzhou_browser_band\.so$' "$files")

# The installed program, on a private X server and session bus, with no system
# bus to reach (it must not ask for any power action).
DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/lanzhou-test \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    "$(dirname "$0")/start_installed.sh" /usr/bin/lanzhou "$band_path"

dpkg_locked dpkg -r lanzhou-browser lanzhou
trap - EXIT
left=0
while IFS= read -r path; do
    # Directories such as /usr/share shared with other packages stay; ours go.
    if [ -d "$path" ] && [[ $path != *lanzhou* ]]; then continue; fi
    if [ -e "$path" ] || [ -L "$path" ]; then
        echo "left behind: $path" >&2
        left=1
    fi
done <"$files"
for package in "${packages[@]}"; do
    # Removed with nothing kept: not installed, and no configuration files.
    if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^.[^n]'; then
        echo "dpkg still knows $package: $(dpkg-query -W -f='${db:Status-Abbrev}' "$package")" >&2
        left=1
    fi
done
[ $left -eq 0 ]
echo "installed, started, removed: nothing left behind"
