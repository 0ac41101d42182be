#!/usr/bin/env bash
# The 32-bit DOS platform's figures on each machine this one has: the gate's cost a call, and a
# start of the test program to its exit, against .COM programs that only exit (int 20h), one of 2
# bytes and one as long as the .EXE (loading it is most of a start from a floppy), each over RUNS
# runs timed by the BIOS's tick count and the timer chip. A benchmark: nothing is judged.
# Usage: tests/platform/dos32/bench.sh [BUILD_DIR] [RUNS] [FLOPPY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-50}
floppy=${3:-$here/../../../../shared/freedos/freedos-boot-1440k.img}
programs=$build/tests/platform/dos32/programs
[ -f "$programs/D32CHECK.EXE" ] || { echo "bench.sh: no $programs/D32CHECK.EXE; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$programs/D32CHECK.EXE" "$programs/TVDEMO.EXE" "$programs/TVTICKS.EXE" "$work/"
cp "$build/vtrhelp.hlp" "$work/VTRHELP.HLP"
printf '\xcd\x20' > "$work/NOP.COM"
cp "$work/NOP.COM" "$work/NOPLONG.COM"
truncate -s "$(stat -c %s "$programs/D32CHECK.EXE")" "$work/NOPLONG.COM"

# The batch, for output redirected by OUT: stamps around RUNS starts of each program.
batch() {
    local out=$1 program
    printf '@ECHO OFF\r\nD32CHECK BENCH %s\r\n' "$out"
    for program in NOP.COM NOPLONG.COM "D32CHECK NOP" "D32CHECK KEYIN 2D00"; do
        printf 'ECHO %s%s\r\nD32CHECK STAMP %s\r\n' "$program" "$out" "$out"
        for _ in $(seq "$runs"); do
            printf '%s\r\n' "$program"
            # The demo: started, drawn, ended by the Alt+X put into the keyboard buffer before it.
            [ "$program" != "D32CHECK KEYIN 2D00" ] || printf 'TVDEMO > NUL\r\n'
        done
        printf 'D32CHECK STAMP %s\r\n' "$out"
    done
    printf 'D32CHECK KEYIN 2D00 > NUL\r\nTVDEMO %s\r\nTVTICKS 10 %s\r\n' "$out" "$out"
}

# From the output: the gate's line, and each program's time a run in ms (stamps in the timer's clocks).
report() {
    local machine=$1 file=$2
    tr -d '\r' < "$file" | awk -v machine="$machine" -v runs="$runs" '
        /^bench gate:/ { sub(/^bench gate: /, ""); gate = $0 }
        /^(NOP.COM|NOPLONG.COM|D32CHECK NOP|D32CHECK KEYIN)/ { program = $0; first = "" }
        /^tvdemo: heap/ { heap = $3 }
        /^ticks:/ { match($0, /the longest [0-9.]+ ms/); longest = substr($0, RSTART + 12, RLENGTH - 15) }
        /full redraws$/ { redraws = $1 }
        /^stamp / { if (first == "") first = $2; else { ms[program] = ($2 - first) * 1000 / 1193182 / runs } }
        END {
            printf "%-22s gate %s; start to exit, a run: 2-byte .COM %.1f ms, .COM as long %.1f ms, D32CHECK.EXE %.1f ms\n",
                machine, gate, ms["NOP.COM"], ms["NOPLONG.COM"], ms["D32CHECK NOP"]
            printf "%-22s TVDEMO.EXE start, first screen and exit %.1f ms; heap in use %s bytes; a full redraw %.1f ms (the longest %s ms)\n",
                "", ms["D32CHECK KEYIN 2D00"] - ms["D32CHECK NOP"], heap, redraws ? 10000 / redraws : 0, longest
        }'
}

echo "D32CHECK.EXE: $(stat -c %s "$programs/D32CHECK.EXE") bytes; $runs runs of each program"
for name in TVDEMO TVTICKS; do
    size -A "$programs/$name.elf" | awk -v name="$name" -v bytes="$(stat -c %s "$programs/$name.EXE")" '
        $1 == ".text" || $1 == ".text16" { code += $2 } $1 == ".rodata" { ro += $2 } $1 == ".data" || $1 == ".init_array" || $1 == ".fini_array" { data += $2 }
        $1 == ".bss" { bss += $2 } $1 == ".stacks" { stacks += $2 }
        END { printf "%s.EXE: %d bytes; code %d, read-only data %d, data %d, bss %d, stacks %d\n", name, bytes, code, ro, data, bss, stacks }'
done
if command -v dosbox > /dev/null; then
    mkdir -p "$work/dosbox/c"
    cp "$work/"*.EXE "$work/"*.COM "$work/VTRHELP.HLP" "$work/dosbox/c/"
    batch ">> OUT.TXT" > "$work/dosbox/c/RUN.BAT"
    "$here/../../support/run-dosbox.sh" -l 300 dosbox "$work/dosbox" || true
    report "DOSBox (fixed 20000)" "$work/dosbox/c/OUT.TXT"
fi
if [ -f "$floppy" ] && command -v mcopy > /dev/null; then
    batch ">COM1" > "$work/lines"
    machines=()
    command -v qemu-system-x86_64 > /dev/null && machines+=(qemu)
    [ -r /dev/kvm ] && [ -w /dev/kvm ] && command -v qemu-system-x86_64 > /dev/null && machines+=(kvm)
    command -v bochs > /dev/null && machines+=(bochs)
    for machine in "${machines[@]}"; do
        case $machine in
        qemu) name="QEMU TCG + FreeDOS" args=(qemu) ;;
        kvm) name="QEMU KVM + FreeDOS" args=(-e -accel -e kvm qemu) ;;
        *) name="Bochs + FreeDOS" args=(bochs) ;;
        esac
        "$here/../../../scripts/freedos/run.sh" -l 600 "${args[@]}" "$floppy" "$work/$machine" "$work/lines" \
            "$work/"*.EXE "$work/"*.COM "$work/VTRHELP.HLP" || true
        report "$name" "$work/$machine/com1.txt"
    done
else
    echo "no FreeDOS floppy at $floppy or no mtools: QEMU and Bochs left out"
fi
