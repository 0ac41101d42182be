#!/usr/bin/env bash
# Bochs with its own BIOS: pcmon.img, one image and one boot a case (scripts/pcmon-img/). See
# scripts/pc-table.sh for the verbs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
verb=$1 build=$2
case $verb in
available)
    command -v bochs > /dev/null || { echo "bochs is missing (scripts/setup.sh test installs it)"; exit 1; }
    command -v script > /dev/null || { echo "script(1) is missing (bsdutils)"; exit 1; }
    for f in /usr/share/bochs/BIOS-bochs-latest /usr/share/bochs/VGABIOS-lgpl-latest; do
        [ -f "$f" ] || { echo "no $f (bochsbios, vgabios)"; exit 1; }
    done
    [ -x "$build/pcmon-image" ] || { echo "no $build/pcmon-image (VTR_REAL16 is off, or the compiler cannot build 16-bit code: see configure's output)"; exit 1; }
    ;;
prepare) ;;
run) exec "$here/../pcmon-img/run-case.sh" bochs "$build" "$3" "$4" ;;
version) "$here/../pcmon-img/version.sh" bochs "$(ls -d "$3"/*/ | head -n 1)" ;;
*) echo "bochs.sh: unknown verb $verb" >&2; exit 2 ;;
esac
