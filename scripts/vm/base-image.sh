#!/usr/bin/env bash
# Builds the test PC's base initramfs once: busybox, /init, the libraries the given programs link
# and the terminfo entries given. Rebuilt only when an input is newer than the image.
# Usage: base-image.sh OUT.img TERMS PROGRAM...   (TERMS: comma-separated terminfo names)
set -euo pipefail

out=$1 terms=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
busybox=$(command -v busybox || true)
if [ -z "$busybox" ]; then
    echo "base-image.sh: busybox is missing (scripts/setup.sh test installs busybox-static)" >&2
    exit 1
fi

# Rebuilt too when the list of programs changes: a new one's libraries must come in.
inputs="$terms $*"
fresh=1
if [ -s "$out" ] && [ "$(cat "$out.inputs" 2>/dev/null)" = "$inputs" ]; then
    fresh=0
    for f in "$here/init.sh" "$here/base-image.sh" "$busybox" "$@"; do
        [ "$f" -nt "$out" ] && fresh=1
    done
fi
[ "$fresh" -eq 0 ] && exit 0

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/{bin,sbin,etc,proc,sys,dev,run,tmp,root,test,lib/terminfo}
cp "$busybox" "$root/bin/busybox"
for applet in $("$busybox" --list); do
    [ -e "$root/bin/$applet" ] || ln -s busybox "$root/bin/$applet"
done
install -m 0755 "$here/init.sh" "$root/init"
printf 'root:x:0:0:root:/root:/bin/sh\nnobody:x:65534:65534:nobody:/:/bin/sh\n' > "$root/etc/passwd"
printf 'root:x:0:\nnogroup:x:65534:\n' > "$root/etc/group"

# Every library the programs need, at the path the loader looks for it.
for prog in "$@"; do
    for lib in $(ldd "$prog" | grep -o '/[^ ]*'); do
        mkdir -p "$root$(dirname "$lib")"
        cp -L "$lib" "$root$lib"
    done
done
IFS=, read -ra names <<< "$terms"
for name in "${names[@]}"; do
    entry=$(find /lib/terminfo /usr/share/terminfo -name "$name" 2>/dev/null | head -n1)
    if [ -z "$entry" ]; then
        echo "base-image.sh: no terminfo entry $name" >&2
        exit 1
    fi
    mkdir -p "$root/lib/terminfo/${name:0:1}"
    cp -L "$entry" "$root/lib/terminfo/${name:0:1}/$name"
done

tmp="$out.tmp.$$"
(cd "$root" && find . | "$busybox" cpio -o -H newc 2>/dev/null | gzip -1) > "$tmp"
mv -f "$tmp" "$out"
printf '%s\n' "$inputs" > "$out.inputs"
