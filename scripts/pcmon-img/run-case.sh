#!/usr/bin/env bash
# One case on pcmon.img, one image and one boot, the chip started at this machine's UTC time:
# the case's output on standard output, its messages (the "pcmon: " lines that end a run that
# failed) on standard error, and its status from the frame's last line.
# Usage: run-case.sh qemu|bochs BUILD WORK CASE
set -u
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 4 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
emulator=$1 build=$2 work=$3 case=$4
name=$(basename "$case")
dir=$work/$(basename "$case" .pcm)
rm -rf "$dir" && mkdir -p "$dir"
# Unchecked: the table shows what the PC itself does with a line it refuses.
"$build/pcmon-image" -o "$dir/pcmon.img" --no-check "$case" > "$dir/image.log" 2>&1 ||
    { echo "pcmon-image failed: $(tail -n 1 "$dir/image.log")" >&2; exit 1; }
"$here/boot.sh" "$emulator" "$dir/pcmon.img" "$dir" "$(date -u +%Y-%m-%dT%H:%M:%S)"
booted=$?
[ -f "$dir/com1.txt" ] || { echo "$emulator (status $booted) wrote nothing on COM1" >&2; exit 1; }
tr -d '\r' < "$dir/com1.txt" > "$dir/com1.log"
status=$(sed -n "s/^pcmon.img: $name: status \([0-9]\)$/\1/p" "$dir/com1.log")
[ -n "$status" ] || { echo "$emulator (status $booted) ended no frame for $name (see $dir/com1.log)" >&2; exit 1; }
sed -n "/^pcmon.img: case $name$/,/^pcmon.img: $name: status [0-9]$/p" "$dir/com1.log" | sed '1d;$d' > "$dir/framed"
# A run that stopped ends with its message.
if [ "$status" != 0 ]; then
    awk '/^pcmon: / { m = m $0 "\n"; next } { printf "%s", m; m = ""; print }' "$dir/framed"
    awk '/^pcmon: / { m = m $0 "\n"; next } { m = "" } END { printf "%s", m }' "$dir/framed" >&2
else
    cat "$dir/framed"
fi
exit "$status"
