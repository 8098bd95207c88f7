#!/bin/sh
# A 32-bit program would exit 0 under Debian's wine without running at all, so
# the harness must refuse one before it starts Wine. The 32-bit program here is
# a copy of a 64-bit one with its optional header's magic set to PE32 (0x10b).
#   expect_32_bit_refused.sh HARNESS LOCALE_DIR PROGRAM.exe
set -eu
harness=$1 locales=$2 program=$3
copy=$(mktemp "${TMPDIR:-/tmp}/lanzhou-pe32.XXXXXX")
trap 'rm -f "$copy"' EXIT
cp "$program" "$copy"
header=$(od -An -tu4 -j60 -N4 "$copy" | tr -d ' ')
printf '\013\001' | dd of="$copy" bs=1 seek=$((header + 24)) conv=notrunc 2>/dev/null

"$harness" --locales "$locales" "$program" >/dev/null 2>&1 || { echo "FAIL: the 64-bit program itself did not run"; exit 1; }
status=0
errors=$("$harness" --locales "$locales" "$copy" 2>&1 >/dev/null) || status=$?
case "$status:$errors" in
    2:*"not a 64-bit Windows program"*) echo "refused: $errors" ;;
    *) echo "FAIL: exit $status: $errors"; exit 1 ;;
esac
