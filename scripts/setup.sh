#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test vantoro1. Safe to run again.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in g++ cmake make libncurses-dev libgtest-dev tmux procps libbenchmark-dev; do
    have_pkg "$pkg" || need+=("$pkg")
done

if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# The virtual PC that the host machine's tests run in: qemu, busybox for its initramfs, and the
# Debian cloud kernel, downloaded and unpacked into a cache folder, never installed.
vm_need=()
for pkg in qemu-system-x86 busybox-static; do
    have_pkg "$pkg" || vm_need+=("$pkg")
done
if [ ${#vm_need[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${vm_need[@]}"
fi
if ! "$(dirname "$0")/vm/kernel.sh" > /dev/null 2>&1; then
    # The package lists may be missing on a fresh machine that already had every package.
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    "$(dirname "$0")/vm/kernel.sh" > /dev/null
fi
