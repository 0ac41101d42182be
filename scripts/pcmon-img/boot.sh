#!/usr/bin/env bash
# Boots pcmon.img headless, its chip started at START (UTC), COM1 into DIR/com1.txt; the status is
# the emulator's (QEMU's is isa-debug-exit's: twice the worst status plus one).
# Usage: boot.sh qemu|qemu-disk|bochs IMAGE DIR START [QEMU-ARG...]
#   qemu       QEMU with SeaBIOS, the image as its floppy
#   qemu-disk  the same with the image as its first IDE disk (a BIOS booting a USB stick)
#   bochs      Bochs with its own BIOS (Debian's: bochs, bochsbios, vgabios, and script(1))
#   START      YYYY-MM-DDTHH:MM:SS
set -u
[ $# -ge 4 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
emulator=$1 image=$(realpath "$2") dir=$(realpath "$3") start=$4
shift 4
[ -f "$image" ] || { echo "boot.sh: no image $image" >&2; exit 2; }
rm -f "$dir/com1.txt"
case $emulator in
qemu | qemu-disk)
    drive=(-drive "file=$image,if=floppy,format=raw" -boot a)
    [ "$emulator" = qemu ] || drive=(-drive "file=$image,if=ide,format=raw" -boot c)
    exec timeout 120 qemu-system-x86_64 -monitor none -accel tcg -display none -no-reboot "${drive[@]}" \
        -serial "file:$dir/com1.txt" -device isa-debug-exit -rtc "base=$start" "$@" < /dev/null
    ;;
bochs)
    # Debian's Bochs starts in its debugger (hence "c"), and its only text display needs a
    # terminal. With sync=realtime its chip ran 5 to 9 times as fast as its timer; without sync
    # they agree.
    epoch=$(date -u -d "${start/T/ }" +%s) || exit 2
    cat > "$dir/bochsrc" <<RC
megs: 32
romimage: file=/usr/share/bochs/BIOS-bochs-latest
vgaromimage: file=/usr/share/bochs/VGABIOS-lgpl-latest
floppya: 1_44=$image, status=inserted
boot: floppy
display_library: term
speaker: enabled=0
com1: enabled=1, mode=file, dev=$dir/com1.txt
clock: sync=none, time0=$epoch
port_e9_hack: enabled=1
log: $dir/bochs.log
RC
    echo c > "$dir/commands"
    cd "$dir" && TZ=UTC TERM=xterm exec timeout 120 script -qec "bochs -q -f bochsrc -rc commands" /dev/null \
        < /dev/null > /dev/null 2>&1
    ;;
*) echo "boot.sh: no emulator $emulator (qemu, qemu-disk or bochs)" >&2; exit 2 ;;
esac
