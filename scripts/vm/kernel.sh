#!/usr/bin/env bash
# Puts the Debian cloud kernel, unpacked and never installed, into a cache folder and prints the
# path of its image. Downloads only when the cache lacks it. Usage: kernel.sh [CACHE_DIR]
set -euo pipefail

cache=${1:-${VTR_VM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantoro1-vm}}
mkdir -p "$cache"
found=$(ls "$cache"/kernel/boot/vmlinuz-* 2>/dev/null | head -n1 || true)
if [ -n "$found" ]; then
    echo "$found"
    exit 0
fi

# The versioned package behind the meta package: that one holds the image.
pkg=$(apt-cache depends linux-image-cloud-amd64 2>/dev/null | sed -n 's/^ *Depends: \(linux-image-[0-9].*\)$/\1/p' | head -n1)
if [ -z "$pkg" ]; then
    echo "kernel.sh: apt knows no linux-image-cloud-amd64 (run apt-get update)" >&2
    exit 1
fi
work=$(mktemp -d "$cache/fetch.XXXXXX")
chmod 755 "$work" # apt fetches as _apt
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download -qq "$pkg" >&2)
dpkg-deb -x "$work"/*.deb "$work/kernel"
# Renamed into place last, so a parallel or interrupted fetch never leaves half a kernel.
mv -T "$work/kernel" "$cache/kernel" 2>/dev/null || true
ls "$cache"/kernel/boot/vmlinuz-* | head -n1
