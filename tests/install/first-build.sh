#!/usr/bin/env bash
# The README's first build on a machine as a new user has it, then the install tests on what it
# built (not the rest of the suite).
#   real16-off   configured with -DVTR_REAL16=OFF: configure names what it leaves out, the rest builds
#   no-multilib  in a private mount namespace whose /usr has the multilib packages' files taken
#                out (an overlay, so nothing real is touched): the 16-bit programs still build
# Usage: first-build.sh MODE SOURCE WORK JOBS; status 77 (skipped) where the namespace cannot be had.
set -euo pipefail
[ $# -eq 4 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
mode=$1 source=$2 work=$3 jobs=$4
not_built="PCMON.COM and pcmon-image are not built"

# Run as the inner step in the namespace: /usr overlaid, every file of the multilib packages gone.
hide_multilib() {
    # Never on the machine's own /usr: only in a namespace of our own.
    [ "$(readlink /proc/self/ns/mnt)" != "$(readlink /proc/1/ns/mnt)" ] || { echo "not in a namespace of its own"; exit 1; }
    mkdir -p "$work/overlay"
    mount -t tmpfs tmpfs "$work/overlay"
    mkdir "$work/overlay/upper" "$work/overlay/work"
    mount -t overlay overlay -o "lowerdir=/usr,upperdir=$work/overlay/upper,workdir=$work/overlay/work" /usr
    [ "$(findmnt -n -o FSTYPE /usr)" = overlay ] || { echo "/usr is not the overlay"; exit 1; }
    local packages
    packages=$(dpkg-query -W -f '${Package}\n' | grep -E '^(lib(x)?32.*|libc6-(dev-)?(i386|x32)|(gcc|g\+\+)(-[0-9]+)?-multilib)$' || true)
    local hidden=0 path
    for pkg in $packages; do
        while IFS= read -r path; do
            [ -f "$path" ] || [ -L "$path" ] || continue
            # Only what lies in the overlay; a path outside /usr is left alone.
            case "$(readlink -f "$(dirname "$path")")" in /usr/*) ;; *) continue ;; esac
            rm -f "$path" && hidden=$((hidden + 1))
        done < <(dpkg -L "$pkg")
    done
    echo "hid $hidden files of: $(echo "$packages" | tr "\n" " ")"
    # The fault this guards against: a 16-bit source reaching the 32-bit C library headers.
    if echo '#include <cstdint>' | g++ -m32 -x c++ -fsyntax-only - 2> /dev/null; then
        echo "g++ -m32 still finds the 32-bit headers: the multilib files are not hidden"
        exit 1
    fi
}

build() {
    local options=(-DBUILD_TESTING=ON -DVTR_BENCH=OFF -DVTR_INSTALL_TESTS_ONLY=ON)
    [ "$mode" = real16-off ] && options+=(-DVTR_REAL16=OFF)
    cmake -S "$source" -B "$work/build" "${options[@]}" > "$work/configure.log" 2>&1 ||
        { cat "$work/configure.log"; echo "configure failed"; exit 1; }
    local said
    said=$(grep -F "$not_built" "$work/configure.log" || true)
    if [ "$mode" = real16-off ]; then
        [ "$said" = "-- $not_built: VTR_REAL16 is OFF" ] ||
            { echo "configure said: '${said}', not why the 16-bit programs are left out"; exit 1; }
    else
        [ -z "$said" ] || { echo "configure said: $said"; exit 1; }
    fi
    cmake --build "$work/build" -j "$jobs" > "$work/build.log" 2>&1 ||
        { grep -E 'error|Error' "$work/build.log" | head -n 20; echo "the build failed"; exit 1; }
    local com=absent
    [ -f "$work/build/PCMON.COM" ] && [ -x "$work/build/pcmon-image" ] && com=built
    if { [ "$mode" = real16-off ] && [ $com = built ]; } || { [ "$mode" = no-multilib ] && [ $com = absent ]; }; then
        echo "PCMON.COM and pcmon-image: $com"
        exit 1
    fi
    echo "PCMON.COM and pcmon-image: $com"
    (cd "$work/build" && ctest --output-on-failure -L install -j "$jobs")
    # Kept only when something failed: a build folder is about 110 MB.
    rm -rf "$work/build"
}

case "$mode" in
    real16-off) rm -rf "$work" && mkdir -p "$work" && build ;;
    no-multilib)
        if [ "${VTR_IN_NAMESPACE:-}" = 1 ]; then
            hide_multilib
            build
        else
            rm -rf "$work" && mkdir -p "$work/probe"
            if ! unshare -m true 2> /dev/null; then
                echo "no private mount namespace here (unshare -m needs root): skipped"
                exit 77
            fi
            if ! unshare -m sh -c 'd=$1 && mount -t tmpfs tmpfs "$d" && mkdir "$d/u" "$d/w" "$d/m" &&
                 mount -t overlay overlay -o "lowerdir=/usr,upperdir=$d/u,workdir=$d/w" "$d/m"' sh "$work/probe" 2> /dev/null; then
                echo "no overlay mount in a private mount namespace here: skipped"
                exit 77
            fi
            VTR_IN_NAMESPACE=1 exec unshare -m --propagation private "$0" "$@"
        fi
        ;;
    *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
