#!/usr/bin/env bash
# Boots a copy of a FreeDOS floppy with the given files on it and AUTOEXEC as its AUTOEXEC.BAT, COM1
# into DIR/com1.txt. A line "host: CMD" on COM1 has CMD sent to QEMU's monitor (a key, an NMI).
# The run ends when the guest ends the emulator (QEMU's debug-exit port, Bochs's shutdown port)
# or at LIMIT seconds (default 240); the status is then 124.
# Usage: freedos-run.sh qemu|qemu-icount|kvm|bochs FLOPPY DIR AUTOEXEC [FILE...]
#   qemu         QEMU with SeaBIOS, software emulation; an empty second floppy drive
#   qemu-icount  the same with the guest's clock driven by the instructions it runs (32 ns each, a
#                PC of about 31 MIPS; halted, it follows real time), so that a busy host cannot
#                make the emulated PC's timer skip a beat
#   kvm          QEMU under KVM
#   bochs        Bochs with its own BIOS (Debian's bochs, bochsbios, vgabios, bochs-term and script(1));
#                an empty second floppy drive
set -u
[ $# -ge 4 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
emulator=$1 floppy=$2 dir=$(realpath "$3") autoexec=$4
shift 4
limit=${LIMIT:-240}
[ -f "$floppy" ] || { echo "freedos-run.sh: no floppy $floppy" >&2; exit 2; }
image=$dir/floppy.img
rm -f "$dir/com1.txt" "$image"
cp "$floppy" "$image" && chmod u+w "$image" || exit 2
mcopy -o -i "$image" "$autoexec" ::AUTOEXEC.BAT || exit 2
for file in "$@"; do
    mcopy -o -i "$image" "$file" :: || exit 2
done
touch "$dir/com1.txt"

case $emulator in
qemu | qemu-icount | kvm)
    accel=(-accel tcg)
    [ "$emulator" = kvm ] && accel=(-accel kvm)
    [ "$emulator" = qemu-icount ] && accel+=(-icount "shift=5,sleep=on")
    fifo=$dir/monitor.in
    rm -f "$fifo"
    mkfifo "$fifo" || exit 2
    exec 3<> "$fifo"
    timeout "$limit" qemu-system-i386 "${accel[@]}" -m 16 -display none -no-reboot \
        -drive "file=$image,if=floppy,index=0,format=raw" -drive if=floppy,index=1 -boot a \
        -serial "file:$dir/com1.txt" -device isa-debug-exit -monitor stdio <&3 > "$dir/monitor.out" 2> "$dir/qemu.err" &
    pid=$!
    done_lines=0
    while kill -0 "$pid" 2> /dev/null; do
        mapfile -t asks < <(grep -a '^host: ' "$dir/com1.txt" | tr -d '\r')
        while [ "$done_lines" -lt "${#asks[@]}" ]; do
            echo "${asks[$done_lines]#host: }" >&3
            done_lines=$((done_lines + 1))
        done
        sleep 0.2
    done
    wait "$pid"
    status=$?
    exec 3>&-
    rm -f "$fifo"
    exit $status
    ;;
bochs)
    # Debian's Bochs starts in its debugger (hence "c"), and its only text display needs a
    # terminal. Without sync its clock is the instructions it runs.
    cat > "$dir/bochsrc" <<RC
megs: 16
romimage: file=/usr/share/bochs/BIOS-bochs-latest
vgaromimage: file=/usr/share/bochs/VGABIOS-lgpl-latest
floppya: 1_44=$image, status=inserted
floppyb: 1_44=$dir/none.img, status=ejected
boot: floppy
display_library: term
speaker: enabled=0
com1: enabled=1, mode=file, dev=$dir/com1.txt
clock: sync=none
log: $dir/bochs.log
RC
    echo c > "$dir/commands"
    cd "$dir" && TERM=xterm timeout "$limit" script -qec "bochs -q -f bochsrc -rc commands" /dev/null \
        < /dev/null > /dev/null 2>&1
    ;;
*) echo "freedos-run.sh: no emulator $emulator (qemu, qemu-icount, kvm or bochs)" >&2; exit 2 ;;
esac
