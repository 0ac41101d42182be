#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for vantoro1. Safe to run again.
# Usage: setup.sh        what building and running the programs needs
#        setup.sh test   that and what the tests, the benchmarks and the package need
set -euo pipefail
here=$(dirname "$0")

case "${1:-}" in
    "") part=run ;;
    test) part=test ;;
    *) echo "usage: setup.sh [test]" >&2; exit 2 ;;
esac

# The compiler, the build tools and ncursesw: the programs, the help file and the man pages.
bash "$here/install-packages.sh" g++ cmake make pkg-config libncurses-dev
# On x86, g++-multilib as well: libstdc++'s 32-bit headers, for VANTORO1.EXE, the tool as a DOS
# program (without them the build says so in one line and leaves it out).
case "$(dpkg --print-architecture 2> /dev/null)" in
    amd64 | i386) bash "$here/install-packages.sh" g++-multilib ;;
esac
[ "$part" = test ] || exit 0

# strace: the idle-loop benchmark counts system calls with it. file: cpack's Debian generator runs it
# to find the binaries whose libraries dpkg-shlibdeps turns into Depends. tzdata: the summer-time
# test runs in Europe/Berlin. lintian: the package's test. ncurses-term: terminal types the tests
# try (xterm-16color, vt100, sun).
bash "$here/install-packages.sh" libgtest-dev tmux procps libbenchmark-dev groff-base man-db dpkg-dev file faketime tzdata strace lintian ncurses-term

# g++-multilib: libstdc++'s and the C library's 32-bit headers, for the check that compiles the
# layers a DOS build shares as freestanding 32-bit code (tests/freestanding), and for the 32-bit
# DOS programs (-m32: the C++ library's headers for <string>, <vector>, <functional>). The Linux
# programs and the 16-bit ones do not need it.
bash "$here/install-packages.sh" g++-multilib

# PCMON.COM and pcmon.img need nothing beyond g++ and binutils (-m16 with the compiler's own
# freestanding headers); their tests run them under DOSBox, and under QEMU (qemu-system-x86, below)
# and Bochs with its own BIOS and VGA BIOS (bochs-term: the text display that runs it headless under
# script(1)). mtools: the README's floppy image for a DOS PC, which an install test makes, and a copy
# of a DOS boot floppy (VTR_DOS_IMAGE) that the tests on a real DOS boot (scripts/freedos/run.sh).
bash "$here/install-packages.sh" dosbox bochs bochs-term bochsbios vgabios mtools
# socat: the 32-bit DOS programs' tests talk to QEMU's monitor on its Unix socket (keys, an NMI, the
# text screen read from guest memory).
bash "$here/install-packages.sh" socat
# Xvfb and xdotool: DOSBox reads keys only from its window, which the demo's test puts on a virtual
# display and types into.
bash "$here/install-packages.sh" xvfb xdotool

# The virtual PC that the host machine's tests run in: qemu, busybox for its initramfs, and the
# Debian cloud kernel, downloaded and unpacked into a cache folder, never installed. util-linux-extra:
# its hwclock, which reads the chip through the ports too (--directisa), runs in the guest.
bash "$here/install-packages.sh" qemu-system-x86 busybox-static util-linux-extra
if ! "$here/vm/kernel.sh" > /dev/null 2>&1; then
    # The package lists may be missing on a fresh machine that already had every package.
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    "$here/vm/kernel.sh" > /dev/null
fi
