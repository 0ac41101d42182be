#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test vantoro1. Safe to run again.
set -euo pipefail

# strace: the idle-loop benchmark counts system calls with it. file: cpack's Debian generator runs it
# to find the binaries whose libraries dpkg-shlibdeps turns into Depends. tzdata: the summer-time
# test runs in Europe/Berlin. ncurses-term: terminal types the tests try (xterm-16color, vt100, sun).
bash "$(dirname "$0")/install-packages.sh" g++ cmake make pkg-config libncurses-dev libgtest-dev tmux procps libbenchmark-dev groff-base man-db dpkg-dev file faketime tzdata strace ncurses-term

# The virtual PC that the host machine's tests run in: qemu, busybox for its initramfs, and the
# Debian cloud kernel, downloaded and unpacked into a cache folder, never installed.
bash "$(dirname "$0")/install-packages.sh" qemu-system-x86 busybox-static
if ! "$(dirname "$0")/vm/kernel.sh" > /dev/null 2>&1; then
    # The package lists may be missing on a fresh machine that already had every package.
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    "$(dirname "$0")/vm/kernel.sh" > /dev/null
fi
