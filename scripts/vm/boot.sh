#!/usr/bin/env bash
# Boots a throwaway PC at a chosen moment with a test folder appended to the base image; the
# guest's serial console is this script's standard input and output. The folder's run.sh runs as
# the guest's test; the PC powers off after it.
# Usage: boot.sh KERNEL BASE.img TESTDIR RTC-BASE [ROWS COLS TERM]
set -euo pipefail

kernel=$1 base=$2 testdir=$3 rtcbase=$4 rows=${5:-25} cols=${6:-80} term=${7:-vt100}
qemu=$(command -v qemu-system-x86_64 || true)
if [ -z "$qemu" ]; then
    echo "boot.sh: qemu-system-x86_64 is missing (scripts/setup.sh test installs qemu-system-x86)" >&2
    exit 1
fi
for f in "$kernel" "$base" "$testdir/run.sh"; do
    [ -e "$f" ] || { echo "boot.sh: $f is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/test"
cp -a "$testdir"/. "$work/root/test/"
# The later archive wins where both hold a file.
(cd "$work/root" && find . | busybox cpio -o -H newc 2>/dev/null | gzip -1) > "$work/test.cpio.gz"
cat "$base" "$work/test.cpio.gz" > "$work/run.img"

"$qemu" -accel tcg -machine q35 -m 256 -smp 1 \
    -rtc "base=$rtcbase,clock=vm" \
    -display none -chardev stdio,id=s0,signal=off -serial chardev:s0 -no-reboot \
    -kernel "$kernel" -initrd "$work/run.img" \
    -append "console=ttyS0 loglevel=0 panic=-1 vtr_rows=$rows vtr_cols=$cols vtr_term=$term"
