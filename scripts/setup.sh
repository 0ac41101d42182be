#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test vantoro1. Safe to run again.
set -euo pipefail

# strace: the idle-loop benchmark counts system calls with it. file: cpack's Debian generator runs it
# to find the binaries whose libraries dpkg-shlibdeps turns into Depends. tzdata: the summer-time
# test runs in Europe/Berlin.
bash "$(dirname "$0")/install-packages.sh" g++ cmake make pkg-config libncurses-dev libgtest-dev tmux procps libbenchmark-dev groff-base man-db dpkg-dev file faketime tzdata strace

# PCMON.COM and pcmon.img: g++'s -m16 mode needs the 32-bit headers of g++-multilib; their tests run
# them under DOSBox, and under QEMU (qemu-system-x86, below) and Bochs with its own BIOS and VGA BIOS
# (bochs-term: the text display that runs it headless under script(1)).
bash "$(dirname "$0")/install-packages.sh" g++-multilib dosbox bochs bochs-term bochsbios vgabios

# The virtual PC that the host machine's tests run in: qemu, busybox for its initramfs, and the
# Debian cloud kernel, downloaded and unpacked into a cache folder, never installed. util-linux-extra:
# its hwclock, which reads the chip through the ports too (--directisa), runs in the guest.
bash "$(dirname "$0")/install-packages.sh" qemu-system-x86 busybox-static util-linux-extra
if ! "$(dirname "$0")/vm/kernel.sh" > /dev/null 2>&1; then
    # The package lists may be missing on a fresh machine that already had every package.
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    "$(dirname "$0")/vm/kernel.sh" > /dev/null
fi
