#!/usr/bin/env bash
# Pictures of the tool for the README: xterm under a virtual X server, keys by xdotool, PNGs by
# ImageMagick's import. Makes docs/start.png, docs/help.png and docs/rollover.png.
#   bash scripts/screenshot.sh [BUILD_DIR]
# Runs the emulated-PC program from BUILD_DIR (default build/), where its help file is.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(pwd)/docs
[ -x "$build/vantoro1" ] || { echo "screenshot.sh: no $build/vantoro1; build first" >&2; exit 1; }
build=$(cd "$build" && pwd)

# Its own packages, not the build's: only this script needs them.
bash scripts/install-packages.sh xvfb xterm xdotool imagemagick fonts-dejavu-core

# A free display number, and everything started here stopped on the way out.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# DejaVu Sans Mono for every glyph (frames, shades, blocks), drawn without smoothing: smoothed,
# its double lines overlap the cells above and below and mark every row. No extra line spacing, and the
# sixteen colours of a VGA text screen.
vga=(000000 AA0000 00AA00 AA5500 0000AA AA00AA 00AAAA AAAAAA
     555555 FF5555 55FF55 FFFF55 5555FF FF55FF 55FFFF FFFFFF)
res=(-xrm 'XTerm*metaSendsEscape: true' -xrm 'XTerm*forceBoxChars: false'
     -xrm 'XTerm*scaleHeight: 1.0' -xrm 'XTerm*cursorBlink: false' -xrm 'XTerm*scrollBar: false')
for i in "${!vga[@]}"; do res+=(-xrm "XTerm*color$i: #${vga[$i]}"); done
LANG=C.UTF-8 LC_ALL=C.UTF-8 xterm -geometry 80x25+0+0 -fa 'DejaVu Sans Mono:antialias=false' -fs 12 -u8 -b 0 \
    -bg black -fg '#AAAAAA' -tn xterm-256color "${res[@]}" \
    -e sh -c "cd '$build' && exec ./vantoro1" &
pids+=($!)

win=
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --class xterm 2>/dev/null | head -1) && [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "screenshot.sh: xterm did not come up" >&2; exit 1; }
xdotool windowfocus --sync "$win"
sleep 1.5  # the first full draw

keys() { xdotool key --delay 120 "$@"; sleep 0.4; }
shot() { import -window "$win" "$out/$1"; echo "wrote docs/$1"; }
mkdir -p "$out"

shot start.png

keys F1
sleep 0.5
shot help.png
keys Escape

# Test 1999 -> 2000 (the first), 5 seconds out, Read Bios and Change DOS date checked, the
# century correction left off: the chip's row turns to 1900 while DOS reaches 2000.
keys Tab Down Down
keys Tab Tab Tab Tab Down space Down space
sleep 1.2   # the options take effect at the next refresh
keys alt+s
sleep 7.3   # the start at the next second, five seconds to midnight, then a second or two into the new day
shot rollover.png

keys alt+r
sleep 1.2
keys alt+q
