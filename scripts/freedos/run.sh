#!/usr/bin/env bash
# Runs DOS programs on a real DOS: boots a copy of a DOS boot floppy under QEMU (SeaBIOS) or Bochs
# (its own BIOS) with FILEs put on it and an AUTOEXEC.BAT made of the given lines, and ends the
# emulator as soon as the last line has run. The boot lines are scripts/pcmon-img/boot.sh's.
#
# Usage: run.sh [-s START] [-l LIMIT] [-M SOCKET] [-g NAME]... [-e SETTING]... qemu|bochs IMAGE DIR AUTOEXEC [FILE...]
#   IMAGE     a DOS boot floppy: FAT12, a shell that runs AUTOEXEC.BAT, no memory manager (EMM386
#             would put the programs in V86 mode); read only, DIR/dos.img is the copy booted
#   DIR       the run's folder: dos.img, com1.txt (everything sent to COM1, as sent), the logs
#   AUTOEXEC  a text file of the lines AUTOEXEC.BAT runs, after @ECHO OFF (line ends become CR LF)
#   FILE      put in the floppy's root under its own name in capitals (an 8.3 name)
#   -s START  the chip's start, YYYY-MM-DDTHH:MM:SS UTC (default this machine's UTC time)
#   -l LIMIT  seconds the run may take before it is ended as hung (default 120)
#   -M SOCKET QEMU's monitor on this Unix socket (server, nowait) for sendkey, pmemsave, ...
#   -g NAME   a file DOS wrote, copied off the floppy into DIR afterwards (repeatable)
#   -e SETTING one word more of QEMU's options (-e -accel -e kvm: its own -accel goes), or a line
#             more of Bochs's bochsrc (repeatable)
# The floppy also gets STATUS.BAT: `CALL STATUS.BAT WHAT` after a program sends
# "vtr-dos: WHAT status N" to COM1, N its exit status (ERRORLEVEL, 0 to 255) exactly.
# The runner adds `ECHO vtr-dos: end>COM1` as the last line and ends the emulator when that line
# arrives (FreeDOS never powers the machine off by itself).
# Status: 0 the last line ran; 124 it did not within LIMIT ("timeout" on standard error); 1 the
# machine stopped first or a -g file is missing; 2 bad usage.
set -u
here=$(cd "$(dirname "$0")" && pwd)
start="" limit=120 monitor="" gets=() settings=()
usage() { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
while getopts "s:l:M:g:e:" opt; do
    case $opt in
    s) start=$OPTARG ;;
    l) limit=$OPTARG; [[ $limit =~ ^[1-9][0-9]*$ ]] || { echo "run.sh: -l takes whole seconds, not '$limit'" >&2; exit 2; } ;;
    M) monitor=$OPTARG ;;
    g) gets+=("$OPTARG") ;;
    e) settings+=("$OPTARG") ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 4 ] || usage
machine=$1 image=$2 dir=$3 autoexec=$4
shift 4
case $machine in qemu | bochs) ;; *) echo "run.sh: no machine $machine (qemu or bochs)" >&2; exit 2 ;; esac
[ -z "$monitor" ] || [ "$machine" = qemu ] || { echo "run.sh: -M is QEMU's monitor; Bochs has none" >&2; exit 2; }
[ -f "$image" ] || { echo "run.sh: no floppy image $image" >&2; exit 2; }
[ -f "$autoexec" ] || { echo "run.sh: no file of AUTOEXEC lines $autoexec" >&2; exit 2; }
command -v mcopy > /dev/null || { echo "run.sh: mcopy is missing (mtools; scripts/setup.sh test installs it)" >&2; exit 2; }
[ -n "$start" ] || start=$(date -u +%Y-%m-%dT%H:%M:%S)
mkdir -p "$dir" || exit 2
dir=$(cd "$dir" && pwd)
disk=$dir/dos.img
export MTOOLS_SKIP_CHECK=1

cp "$image" "$disk" && chmod u+w "$disk" || exit 2
mdir -i "$disk" :: > /dev/null 2>&1 || { echo "run.sh: $image is not a FAT floppy mtools can read" >&2; exit 2; }
dos_name() { basename "$1" | tr '[:lower:]' '[:upper:]'; }
for f in "$@"; do
    [ -f "$f" ] || { echo "run.sh: no file $f" >&2; exit 2; }
    name=$(dos_name "$f")
    [[ $name =~ ^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$ ]] ||
        { echo "run.sh: $f: DOS takes 8.3 names, not $name" >&2; exit 2; }
    mcopy -o -i "$disk" "$f" "::$name" || exit 2
done

# The exact status: IF ERRORLEVEL N holds for N and above, so the last N that holds is it.
{
    echo '@ECHO OFF'
    echo 'SET VTRST=0'
    for ((n = 1; n < 256; n += 16)); do
        printf 'FOR %%%%N IN (%s) DO IF ERRORLEVEL %%%%N SET VTRST=%%%%N\n' "$(seq -s ' ' $n $((n + 15 < 255 ? n + 15 : 255)))"
    done
    echo 'ECHO vtr-dos: %1 status %VTRST%>COM1'
    echo 'SET VTRST='
} | sed 's/$/\r/' > "$dir/STATUS.BAT"
{
    echo '@ECHO OFF'
    tr -d '\r' < "$autoexec"
    echo 'ECHO vtr-dos: end>COM1'
} | sed 's/$/\r/' > "$dir/AUTOEXEC.BAT"
mcopy -o -i "$disk" "$dir/STATUS.BAT" "$dir/AUTOEXEC.BAT" :: || exit 2

emulator_args=("${settings[@]}")
rm -f "$dir/com1.txt"
[ -z "$monitor" ] || emulator_args+=(-monitor "unix:$monitor,server,nowait")
VTR_BOOT_LIMIT=$((limit + 10)) "$here/../pcmon-img/boot.sh" "$machine" "$disk" "$dir" "$start" "${emulator_args[@]}" > "$dir/boot.log" 2>&1 &
boot=$!
# Ended early (a test's own limit, Ctrl+C), the machine ends too.
trap 'kill "$boot" 2> /dev/null' EXIT
trap 'exit 143' TERM INT
deadline=$(($(date +%s%N) / 1000000 + limit * 1000))
status=""
while [ -z "$status" ]; do
    if grep -q '^vtr-dos: end' "$dir/com1.txt" 2> /dev/null; then
        status=0
    elif ! kill -0 "$boot" 2> /dev/null; then
        wait "$boot"
        echo "run.sh: $machine stopped (status $?) before AUTOEXEC.BAT's last line (see $dir/com1.txt)" >&2
        exit 1
    elif [ $(($(date +%s%N) / 1000000)) -ge "$deadline" ]; then
        echo "timeout" >&2
        status=124
    else
        sleep 0.05
    fi
done
# boot.sh's timeout passes the signal on to the emulator.
kill "$boot" 2> /dev/null
wait "$boot" 2> /dev/null
for name in "${gets[@]}"; do
    mcopy -o -i "$disk" "::$name" "$dir/$name" 2> /dev/null ||
        { [ "$status" != 0 ] || { echo "run.sh: DOS left no $name on the floppy" >&2; status=1; }; }
done
exit "$status"
