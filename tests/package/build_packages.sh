#!/usr/bin/env bash
# Builds the Debian packages from SOURCE in OUT the way the README says (the
# "package" preset, then CPack), and checks what each package declares: the
# program needs no Qt WebEngine and recommends the band; the band needs
# WebEngine and this very version of the program.
#   build_packages.sh SOURCE OUT VERSION
set -euo pipefail
source_dir=$1 out=$2 version=$3 app_id=$4

rm -rf "$out"
mkdir -p "$out"
cmake -S "$source_dir" --preset package -B "$out/build" >"$out/configure.log"
cmake --build "$out/build" -j6 >"$out/build.log"
(cd "$out/build" && cpack -G DEB -B "$out" >"$out/cpack.log")

program=$out/lanzhou_${version}_$(dpkg --print-architecture).deb
band=$out/lanzhou-browser_${version}_$(dpkg --print-architecture).deb
failures=0
expect() {  # expect WHAT COMMAND...
    local what=$1
    shift
    if ! "$@"; then
        echo "FAILED: $what" >&2
        failures=$((failures + 1))
    fi
}
lists() { dpkg-deb -c "$1" | awk '{print $NF}' | grep -qx "./$2"; }

for deb in "$program" "$band"; do
    [ -f "$deb" ] || { echo "no package $deb; cpack made: $(ls "$out"/*.deb 2>/dev/null)" >&2; exit 1; }
    echo "== $(basename "$deb")"
    dpkg-deb -f "$deb"
done
expect "lanzhou depends on no Qt WebEngine library" \
    sh -c "! dpkg-deb -f '$program' Depends | grep -qi webengine"
expect "lanzhou depends on Qt Widgets (from dpkg-shlibdeps)" \
    sh -c "dpkg-deb -f '$program' Depends | grep -q libqt6widgets6"
expect "lanzhou recommends lanzhou-browser" \
    sh -c "dpkg-deb -f '$program' Recommends | grep -q 'lanzhou-browser (= $version)'"
expect "lanzhou-browser depends on this lanzhou" \
    sh -c "dpkg-deb -f '$band' Depends | grep -q 'lanzhou (= $version)'"
expect "lanzhou-browser depends on Qt WebEngine (from dpkg-shlibdeps)" \
    sh -c "dpkg-deb -f '$band' Depends | grep -q libqt6webenginewidgets6"
for path in usr/bin/lanzhou usr/share/applications/$app_id.desktop usr/share/bash-completion/completions/lanzhou \
        usr/share/icons/hicolor/32x32/apps/lanzhou.png usr/share/man/man1/lanzhou.1.gz \
        usr/share/doc/lanzhou/copyright usr/share/doc/lanzhou/changelog.gz; do
    expect "lanzhou holds /$path" lists "$program" "$path"
done
expect "lanzhou holds AppStream metadata" \
    sh -c "dpkg-deb -c '$program' | grep -q './usr/share/metainfo/.*\.metainfo\.xml$'"
expect "lanzhou-browser holds the band" \
    sh -c "dpkg-deb -c '$band' | grep -q '/lanzhou/liblanzhou_browser_band\.so$'"
expect "the band is not in lanzhou" \
    sh -c "! dpkg-deb -c '$program' | grep -q liblanzhou_browser_band"
[ $failures -eq 0 ]
