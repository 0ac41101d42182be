#!/usr/bin/env bash
# QEMU with SeaBIOS: pcmon.img, one image and one boot a case (scripts/pcmon-img/). See
# scripts/pc-table.sh for the verbs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
verb=$1 build=$2
case $verb in
available)
    command -v qemu-system-x86_64 > /dev/null || { echo "qemu-system-x86_64 is missing (scripts/setup.sh test installs it)"; exit 1; }
    [ -x "$build/pcmon-image" ] || { echo "no $build/pcmon-image (VTR_REAL16 is off, or the compiler cannot build 16-bit code: see configure's output)"; exit 1; }
    ;;
prepare) ;;
run) exec "$here/../pcmon-img/run-case.sh" qemu "$build" "$3" "$4" ;;
version) "$here/../pcmon-img/version.sh" qemu "$(ls -d "$3"/*/ | head -n 1)" ;;
*) echo "qemu-seabios.sh: unknown verb $verb" >&2; exit 2 ;;
esac
