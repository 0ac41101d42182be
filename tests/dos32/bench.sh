#!/usr/bin/env bash
# The 32-bit DOS platform's figures on each machine this one has: the gate's cost a call, and a
# start of the test program to its exit, against .COM programs that only exit (int 20h), one of 2
# bytes and one as long as the .EXE (loading it is most of a start from a floppy), each over RUNS
# runs timed by the BIOS's tick count and the timer chip. A benchmark: nothing is judged.
# Usage: tests/dos32/bench.sh [BUILD_DIR] [RUNS] [FLOPPY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
runs=${2:-50}
floppy=${3:-$here/../../../shared/freedos/freedos-boot-1440k.img}
programs=$build/tests/dos32/programs
[ -f "$programs/D32CHECK.EXE" ] || { echo "bench.sh: no $programs/D32CHECK.EXE; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$programs/D32CHECK.EXE" "$work/"
printf '\xcd\x20' > "$work/NOP.COM"
cp "$work/NOP.COM" "$work/NOPLONG.COM"
truncate -s "$(stat -c %s "$programs/D32CHECK.EXE")" "$work/NOPLONG.COM"

# The batch, for output redirected by OUT: stamps around RUNS starts of each program.
batch() {
    local out=$1 program
    printf '@ECHO OFF\r\nD32CHECK BENCH %s\r\n' "$out"
    for program in NOP.COM NOPLONG.COM "D32CHECK NOP"; do
        printf 'ECHO %s%s\r\nD32CHECK STAMP %s\r\n' "$program" "$out" "$out"
        for _ in $(seq "$runs"); do printf '%s\r\n' "$program"; done
        printf 'D32CHECK STAMP %s\r\n' "$out"
    done
}

# From the output: the gate's line, and each program's time a run in ms (stamps in the timer's clocks).
report() {
    local machine=$1 file=$2
    tr -d '\r' < "$file" | awk -v machine="$machine" -v runs="$runs" '
        /^bench gate:/ { sub(/^bench gate: /, ""); gate = $0 }
        /^(NOP.COM|NOPLONG.COM|D32CHECK NOP)/ { program = $0; first = "" }
        /^stamp / { if (first == "") first = $2; else { ms[program] = ($2 - first) * 1000 / 1193182 / runs } }
        END {
            printf "%-22s gate %s; start to exit, a run: 2-byte .COM %.1f ms, .COM as long %.1f ms, D32CHECK.EXE %.1f ms\n",
                machine, gate, ms["NOP.COM"], ms["NOPLONG.COM"], ms["D32CHECK NOP"]
        }'
}

echo "D32CHECK.EXE: $(stat -c %s "$programs/D32CHECK.EXE") bytes; $runs runs of each program"
if command -v dosbox > /dev/null; then
    mkdir -p "$work/dosbox/c" "$work/dosbox/home"
    cp "$work/D32CHECK.EXE" "$work/NOP.COM" "$work/NOPLONG.COM" "$work/dosbox/c/"
    batch ">> OUT.TXT" > "$work/dosbox/c/RUN.BAT"
    printf '[sdl]\noutput=surface\n[dosbox]\nmemsize=4\n[cpu]\ncore=normal\ncycles=fixed 20000\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[autoexec]\nmount c "%s"\nc:\ncall RUN.BAT\nexit\n' \
        "$work/dosbox/c" > "$work/dosbox/dosbox.conf"
    HOME=$work/dosbox/home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 300 dosbox -conf "$work/dosbox/dosbox.conf" \
        -noconsole > /dev/null 2>&1 || true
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
        "$here/../../scripts/freedos/run.sh" -l 600 "${args[@]}" "$floppy" "$work/$machine" "$work/lines" \
            "$work/D32CHECK.EXE" "$work/NOP.COM" "$work/NOPLONG.COM" || true
        report "$name" "$work/$machine/com1.txt"
    done
else
    echo "no FreeDOS floppy at $floppy or no mtools: QEMU and Bochs left out"
fi
