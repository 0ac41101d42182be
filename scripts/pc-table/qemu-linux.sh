#!/usr/bin/env bash
# QEMU with Linux: pcmon --host in the virtual PC of tests/vm (scripts/vm/), booted at this
# machine's UTC time for each case, on an image of its own that holds pcmon. See
# scripts/pc-table.sh for the verbs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
vm=$here/../vm
verb=$1 build=$2
case $verb in
available)
    command -v qemu-system-x86_64 > /dev/null || { echo "qemu-system-x86_64 is missing (scripts/setup.sh test installs it)"; exit 1; }
    command -v busybox > /dev/null || { echo "busybox is missing (scripts/setup.sh test installs busybox-static)"; exit 1; }
    [ -x "$build/pcmon" ] || { echo "no $build/pcmon (build the project)"; exit 1; }
    [ -x "$build/vantoro1-host" ] || { echo "no $build/vantoro1-host: pcmon --host is built only on Linux on x86"; exit 1; }
    ;;
prepare)
    work=$3
    "$vm/kernel.sh" > "$work/kernel.path" || exit 1
    "$vm/base-image.sh" "$work/base.img" vt100 "$build/pcmon"
    ;;
run)
    work=$3 case=$4
    dir=$work/$(basename "$case" .pcm)
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$build/pcmon" "$dir/"
    cp "$case" "$dir/case.pcm"
    # The output between two marks on the serial line, then the status and the messages.
    printf '%s\n' '#!/bin/sh' 'cd /test' 'echo "[out]"' './pcmon --host case.pcm 2> err; s=$?' \
        'echo "[status $s]"' 'cat err' 'echo "[end]"' > "$dir/run.sh"
    chmod +x "$dir/run.sh"
    serial=$(timeout 600 "$vm/boot.sh" "$(cat "$work/kernel.path")" "$work/base.img" "$dir" "$(date -u +%Y-%m-%dT%H:%M:%S)" \
        < /dev/null 2>&1 | tr -d '\r')
    printf '%s\n' "$serial" > "$dir/serial.log"
    printf '%s\n' "$serial" | sed -n '/^\[out\]$/,/^\[status [0-9]*\]$/p' | sed '1d;$d'
    printf '%s\n' "$serial" | sed -n '/^\[status [0-9]*\]$/,/^\[end\]$/p' | sed '1d;$d' >&2
    status=$(printf '%s\n' "$serial" | sed -n 's/^\[status \([0-9]*\)\]$/\1/p')
    [ -n "$status" ] || { echo "the guest gave no status (see $dir/serial.log)" >&2; exit 1; }
    exit "$status"
    ;;
version) echo "$(qemu-system-x86_64 --version | sed -n '1s/^QEMU emulator version /QEMU /p'), Linux $(basename "$(cat "$3/kernel.path")")" ;;
*) echo "qemu-linux.sh: unknown verb $verb" >&2; exit 2 ;;
esac
