#!/usr/bin/env bash
# A table column of PCMON.COM on the DOS boot floppy (scripts/freedos/image.sh), one boot a case
# (a case leaves the chip as it wrote it and PCMON.COM gives back only the date and the time, so
# cases in one boot would see each other's). The verbs are scripts/pc-table.sh's, after the machine.
# Usage: table-column.sh qemu|bochs VERB BUILD [WORK [CASE]]
set -u
here=$(cd "$(dirname "$0")" && pwd)
machine=$1 verb=$2 build=$3
case $verb in
available)
    if [ "$machine" = qemu ]; then
        command -v qemu-system-x86_64 > /dev/null || { echo "qemu-system-x86_64 is missing (scripts/setup.sh test installs it)"; exit 1; }
    else
        command -v bochs > /dev/null || { echo "bochs is missing (scripts/setup.sh test installs it)"; exit 1; }
        command -v script > /dev/null || { echo "script(1) is missing (bsdutils)"; exit 1; }
    fi
    command -v mcopy > /dev/null || { echo "mcopy is missing (mtools; scripts/setup.sh test installs it)"; exit 1; }
    [ -f "$build/PCMON.COM" ] || { echo "no $build/PCMON.COM (VTR_REAL16 is off, or the compiler cannot build 16-bit code: see configure's output)"; exit 1; }
    why=$("$here/image.sh" "$build") || { echo "$why"; exit 1; }
    ;;
prepare) ;;
run)
    work=$4 case=$5
    image=$("$here/image.sh" "$build") || { echo "$image" >&2; exit 1; }
    dir=$work/$(basename "$case" .pcm)
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$case" "$dir/CASE.TXT"
    printf '%s\n' 'VER /R >COM1' 'PCMON.COM /E:ERR.TXT < CASE.TXT > OUT.TXT' 'CALL STATUS.BAT pcmon' > "$dir/lines"
    "$here/run.sh" -g OUT.TXT -g ERR.TXT "$machine" "$image" "$dir" "$dir/lines" "$build/PCMON.COM" "$dir/CASE.TXT" \
        2> "$dir/run.log" || { tail -n 1 "$dir/run.log" >&2; exit 1; }
    status=$(tr -d '\r' < "$dir/com1.txt" | sed -n 's/^vtr-dos: pcmon status \([0-9]*\)$/\1/p')
    [ -n "$status" ] || { echo "DOS sent no status (see $dir/com1.txt)" >&2; exit 1; }
    cat "$dir/OUT.TXT"
    tr -d '\r' < "$dir/ERR.TXT" >&2
    exit "$status"
    ;;
version)
    # The emulator's and, as VER /R said it in the first run, the shell's and the kernel's.
    dir=$(ls -d "$4"/*/ | head -n 1)
    dos=$(tr -d '\r' < "$dir/com1.txt" 2> /dev/null | sed -n '/^vtr-dos: /q; /[Vv]ersion/p' | paste -sd ';' | sed 's/;/; /g')
    echo "$("$here/../pcmon-img/version.sh" "$machine" "$dir")${dos:+; $dos}"
    ;;
*) echo "table-column.sh: unknown verb $verb" >&2; exit 2 ;;
esac
