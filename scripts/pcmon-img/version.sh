#!/usr/bin/env bash
# The emulator and BIOS a boot of boot.sh ran on, in one line, from the logs it left in DIR.
# Usage: version.sh qemu|bochs DIR
set -u
[ $# -eq 2 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
case $1 in
qemu)
    qemu=$(qemu-system-x86_64 --version | sed -n '1s/^QEMU emulator version /QEMU /p')
    bios=$(tr -d '\r' < "$2/bios.log" 2>/dev/null | sed -n 's/^SeaBIOS (version \(.*\))$/SeaBIOS \1/p' | head -n 1)
    echo "$qemu${bios:+, $bios}"
    ;;
bochs)
    sed -n 's/.*\] \(Bochs x86 Emulator .*\)$/\1/p; s/.*\[BIOS *\] \$Revision: \([0-9]*\) \$ \$Date: \([0-9-]*\).*/its BIOS revision \1 of \2/p' \
        "$2/bochs.log" 2>/dev/null | head -n 2 | paste -sd ',' | sed 's/,/, /'
    ;;
*) echo "version.sh: no emulator $1" >&2; exit 2 ;;
esac
