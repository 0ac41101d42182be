#!/usr/bin/env bash
# The DOS boot floppy a build's tests and table use: $VTR_DOS_IMAGE, else the build's own
# VTR_DOS_IMAGE (CMakeCache.txt). Prints its path, or one line why there is none, status 1.
# Usage: image.sh BUILD
set -u
build=${1:?usage: image.sh BUILD}
image=${VTR_DOS_IMAGE:-}
if [ -z "$image" ] && [ -f "$build/CMakeCache.txt" ]; then
    image=$(sed -n 's/^VTR_DOS_IMAGE:[A-Z]*=//p' "$build/CMakeCache.txt")
fi
[ -n "$image" ] || { echo "no DOS boot floppy: the build's VTR_DOS_IMAGE is empty (see cmake/DosImage.cmake)"; exit 1; }
[ -f "$image" ] || { echo "no DOS boot floppy at $image"; exit 1; }
echo "$image"
