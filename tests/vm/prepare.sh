#!/usr/bin/env bash
# Before the virtual-PC tests: the kernel (fetched once into the cache) and the base image with the
# libraries of the programs that run in the guest. Fails, and so fails every virtual-PC test, when
# qemu, busybox or the kernel cannot be had.
# Usage: prepare.sh SCRIPTS_VM_DIR OUT_DIR PROGRAM...
set -euo pipefail
vm=$1 out=$2
shift 2
mkdir -p "$out"
command -v qemu-system-x86_64 > /dev/null || { echo "qemu-system-x86_64 is missing: run scripts/setup.sh test" >&2; exit 1; }
"$vm/kernel.sh" > "$out/kernel.path.new"
mv -f "$out/kernel.path.new" "$out/kernel.path"
"$vm/base-image.sh" "$out/base.img" tmux-256color "$@"
echo "kernel $(cat "$out/kernel.path"), base image $(stat -c %s "$out/base.img") bytes"
