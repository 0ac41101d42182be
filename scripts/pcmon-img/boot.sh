#!/usr/bin/env bash
# Boots a floppy image (pcmon.img, or a DOS floppy for scripts/freedos/run.sh) headless, its chip
# started at START (UTC), COM1 into DIR/com1.txt, the BIOS's log into DIR/bios.log (SeaBIOS's
# port 402h) or DIR/bochs.log; the status is the emulator's (QEMU's is isa-debug-exit's: twice
# the worst status plus one).
# Usage: boot.sh qemu|qemu-disk|bochs IMAGE DIR START [QEMU-ARG...]
#   qemu       QEMU with SeaBIOS, the image as its floppy
#   qemu-disk  the same with the image as its first IDE disk (a BIOS booting a USB stick)
#   bochs      Bochs with its own BIOS (Debian's: bochs, bochsbios, vgabios, and script(1)), run
#              under TZ=$VTR_BOCHS_TZ (default UTC0DST0,0/0,J365/25, below)
#   START      YYYY-MM-DDTHH:MM:SS
#   QEMU-ARG   more of QEMU's options; with a -monitor or an -accel among them, QEMU's monitor or
#              accelerator is theirs. For bochs, lines added to its bochsrc.
# The emulator is ended after VTR_BOOT_LIMIT seconds (default 120).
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
    monitor=(-monitor none) accel=(-accel tcg)
    case " $* " in *" -monitor "*) monitor=() ;; esac
    case " $* " in *" -accel "*) accel=() ;; esac
    exec timeout "${VTR_BOOT_LIMIT:-120}" qemu-system-x86_64 "${monitor[@]}" "${accel[@]}" -display none -no-reboot "${drive[@]}" \
        -serial "file:$dir/com1.txt" -device isa-debug-exit -rtc "base=$start" \
        -chardev "file,id=bios,path=$dir/bios.log" -device isa-debugcon,iobase=0x402,chardev=bios "$@" < /dev/null
    ;;
bochs)
    # Debian's Bochs starts in its debugger (hence "c"), and its only text display needs a
    # terminal. With sync=realtime its chip ran 5 to 9 times as fast as its timer; without sync
    # they agree. Bochs 2.7 turns a set chip into its time by mktime() with tm_isdst left as
    # whatever the stack held: glibc then moved some sets an hour back (under TZ=UTC too) and
    # not others. In a zone whose summer and standard offsets are both 0 the flag changes nothing.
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
    [ $# -eq 0 ] || printf '%s\n' "$@" >> "$dir/bochsrc"
    echo c > "$dir/commands"
    cd "$dir" && TZ=${VTR_BOCHS_TZ:-UTC0DST0,0/0,J365/25} TERM=xterm exec timeout "${VTR_BOOT_LIMIT:-120}" script -qec "bochs -q -f bochsrc -rc commands" /dev/null \
        < /dev/null > /dev/null 2>&1
    ;;
*) echo "boot.sh: no emulator $emulator (qemu, qemu-disk or bochs)" >&2; exit 2 ;;
esac
