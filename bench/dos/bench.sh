#!/usr/bin/env bash
# VANTORO1.EXE's figures on DOS, on each machine this one has. A benchmark: nothing is judged.
#   - start to the first full frame: from FEEDER.COM's install (the line before the tool's) to the
#     window's title in text memory, in timer ticks, over RUNS starts (DOSBox, QEMU TCG, Bochs);
#     the heap in use with the window (VTRFAULT.EXE's "heap" word)
#   - the host's processor time of the QEMU process over 60 s with the tool idle, beside FreeDOS
#     under QEMU running a guest that only halts (sti; hlt in a loop)
#   - conventional memory: the memory control blocks before the tool and while it runs, read
#     from the guest's memory through QEMU's monitor
# Usage: bench/dos/bench.sh [BUILD_DIR] [RUNS] [FLOPPY]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
floppy=${3:-$here/../../../shared/freedos/freedos-boot-1440k.img}
tests=$here/../../tests/programs/vantoro1-exe
exe=$build/dos/VANTORO1.EXE fault=$build/tests/app/dos/VTRFAULT.EXE help=$build/dos/VTRHELP.HLP
feeder=$build/tests/programs/vantoro1-exe/FEEDER.BIN
cells=$build/tests/programs/vantoro1-exe/vantoro1-cells twin=$build/tests/programs/vantoro1-exe/vantoro1-twin
for f in "$exe" "$fault" "$help" "$feeder" "$cells" "$twin"; do
    [ -e "$f" ] || { echo "bench.sh: no $f; build first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=2027-03-10T14:20:00

# The title's place in text memory, FEEDER.COM's cue that the window is drawn.
mkdir -p "$work/twin" && cp "$help" "$work/twin/vtrhelp.hlp"
(cd "$work/twin" && "$twin" "$work/twin" "$start" 1000)
title=$("$cells" text "$work/twin/0.bin" | awk '{ at = index($0, " Vantoro1 ") } at { printf "%X", ((NR - 1) * 80 + at) * 2; exit }')
mkdir -p "$work/c"
"$tests/feeder-schedule.sh" "$feeder" "$work/c/FEEDER.COM" 0:copy "0:until:$title:56" 0:copy 0:key:1000
cp "$exe" "$fault" "$work/c/" && cp "$help" "$work/c/VTRHELP.HLP"
batch() {
    local i
    for i in $(seq "$runs"); do printf 'FEEDER\r\nVANTORO1\r\nFEEDER D > F%d.BIN\r\n' "$i"; done
    printf 'FEEDER\r\nVTRFAULT heap %s\r\nFEEDER D > NUL\r\n' "$1"
}
# The mean of the copies' tick differences, in ms.
frames() {
    local dir=$1 i total=0
    for i in $(seq "$runs"); do
        t0=$(od -An -tu4 -j 6 -N 4 "$dir/F$i.BIN" | tr -d ' ') t1=$(od -An -tu4 -j $((6 + 4004)) -N 4 "$dir/F$i.BIN" | tr -d ' ')
        total=$((total + t1 - t0))
    done
    awk -v t="$total" -v n="$runs" 'BEGIN { printf "%.0f ms (%.1f ticks)", t / n * 65536 / 1193.182, t / n }'
}
echo "VANTORO1.EXE: $(stat -c %s "$exe") bytes; $(size -A "$build/dos/VANTORO1.elf" | awk '
    $1 == ".text" || $1 == ".text16" { code += $2 } $1 == ".rodata" { ro += $2 } $1 == ".bss" { bss += $2 } $1 == ".stacks" { st += $2 }
    END { printf "code %d, read-only data %d, bss %d, stacks %d", code, ro, bss, st }')"

if command -v dosbox > /dev/null; then
    mkdir -p "$work/dosbox/c" && cp "$work/c/"* "$work/dosbox/c/"
    { printf '@ECHO OFF\r\n'; batch '> HEAP.TXT'; } > "$work/dosbox/c/RUN.BAT"
    "$here/../../tests/support/run-dosbox.sh" -l 200 dosbox "$work/dosbox" || true
    echo "DOSBox (fixed 20000 cycles): start to the first frame $(frames "$work/dosbox/c"); $(tr -d '\r' < "$work/dosbox/c/HEAP.TXT")"
fi
if [ -f "$floppy" ] && command -v mcopy > /dev/null; then
    { batch '>COM1'; } > "$work/lines"
    gets=()
    for i in $(seq "$runs"); do gets+=(-g "F$i.BIN"); done
    for machine in qemu bochs; do
        command -v "$([ $machine = qemu ] && echo qemu-system-x86_64 || echo bochs)" > /dev/null || continue
        "$here/../../scripts/freedos/run.sh" -l 600 -s "$start" "${gets[@]}" $machine "$floppy" "$work/$machine" "$work/lines" \
            "$work/c/"* > /dev/null 2>&1 || true
        name="QEMU TCG + FreeDOS"
        [ $machine = qemu ] || name="Bochs + FreeDOS"
        echo "$name: start to the first frame $(frames "$work/$machine"); $(tr -d '\r' < "$work/$machine/com1.txt" | grep '^vtrfault: heap')"
    done
else
    echo "no FreeDOS floppy at $floppy or no mtools: QEMU and Bochs left out"
    exit 0
fi
command -v qemu-system-x86_64 > /dev/null && command -v socat > /dev/null || exit 0

# The idle cost: two QEMUs side by side, one with the tool idle, one with a guest that halts.
# HALT.COM: sti; hlt; a key? (INT 16h 01h) else again; take it (INT 16h 00h); int 20h.
printf '\xfb\xf4\xb4\x01\xcd\x16\x74\xf8\xb4\x00\xcd\x16\xcd\x20' > "$work/HALT.COM"
printf '\xb4\x00\xcd\x16\xcd\x20' > "$work/WAITKEY.COM"
printf '%s\n' 'ECHO vtr: before>COM1' 'WAITKEY.COM' 'VANTORO1.EXE' > "$work/idle-tool.lines"
printf '%s\n' 'HALT.COM' > "$work/idle-halt.lines"
idle_run() {
    "$here/../../scripts/freedos/run.sh" -l 200 -s "$start" -M "$work/$1.sock" qemu "$floppy" "$work/idle-$1" \
        "$work/idle-$1.lines" "$exe" "$help" "$work/HALT.COM" "$work/WAITKEY.COM" > /dev/null 2>&1
}
idle_run tool &
tool_run=$!
idle_run halt &
halt_run=$!
monitor() { printf '%s\n' "$2" | socat -t 1 - "UNIX-CONNECT:$work/$1.sock" > /dev/null 2>&1; }
# The QEMU under a runner (run.sh, then boot.sh's timeout, then QEMU): the descendant of that name.
qemu_of() {
    local todo=("$1") p
    while [ ${#todo[@]} -gt 0 ]; do
        p=${todo[0]} todo=("${todo[@]:1}")
        [ "$(cat "/proc/$p/comm" 2> /dev/null)" = qemu-system-x86 ] && { echo "$p"; return 0; }
        mapfile -t -O ${#todo[@]} todo < <(pgrep -P "$p")
    done
    return 1
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The memory control blocks from a dump of the first 640 KB: the chain that runs from an "M"
# block to a "Z" block at the top, its blocks with their owners and names.
mcbs() {
    od -An -v -tu1 -w16 "$1" | awk '
        { ++p; kind[p - 1] = $1; owner[p - 1] = $2 + 256 * $3; size[p - 1] = $4 + 256 * $5
          n = ""; for (i = 9; i <= 16; ++i) if ($i >= 32 && $i < 127) n = n sprintf("%c", $i); else break; name[p - 1] = n }
        END {
            for (s = 0; s < p; ++s) {
                if (kind[s] != 77) continue
                q = s; k = 0
                while (q < p && kind[q] == 77) { q += size[q] + 1; ++k }
                if (q < p && kind[q] == 90 && q + size[q] + 1 >= 40960 - 64 && k >= 3) break
            }
            if (s >= p) { print "no chain of memory control blocks found"; exit }
            for (q = s; q < p; q += size[q] + 1) {
                printf "  %04X owner %04X %6d bytes %s\n", q, owner[q], size[q] * 16, (owner[q] == 0 ? "free" : name[q])
                if (kind[q] == 90) break
            }
        }'
}
for _ in $(seq 300); do
    grep -q 'vtr: before' "$work/idle-tool/com1.txt" 2> /dev/null && [ -S "$work/tool.sock" ] && break
    sleep 0.1
done
sleep 1
monitor tool "pmemsave 0 655360 \"$work/before.mem\""
sleep 1
echo "QEMU + FreeDOS, the memory control blocks at the prompt:"
mcbs "$work/before.mem"
monitor tool "sendkey spc"
sleep 10
monitor tool "pmemsave 0 655360 \"$work/while.mem\""
sleep 1
echo "the same while VANTORO1.EXE runs:"
mcbs "$work/while.mem"
tool_qemu=$(qemu_of "$tool_run") halt_qemu=$(qemu_of "$halt_run")
a0=$(cpu_ticks "$tool_qemu") b0=$(cpu_ticks "$halt_qemu")
sleep 60
a1=$(cpu_ticks "$tool_qemu") b1=$(cpu_ticks "$halt_qemu")
hz=$(getconf CLK_TCK)
awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) -v hz="$hz" 'BEGIN {
    printf "QEMU TCG processor time over 60 s: the tool idle %.2f s (%.1f %%), a guest that halts %.2f s (%.1f %%)\n",
        a / hz, a / hz / 60 * 100, b / hz, b / hz / 60 * 100 }'
monitor tool "sendkey alt-q"
monitor halt "sendkey spc"
wait
