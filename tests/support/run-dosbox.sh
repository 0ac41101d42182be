#!/usr/bin/env bash
# DOSBox with DIR/c as its drive C:, running C:\RUN.BAT and then ending, at fixed cycles so that a
# run's speed does not follow the host's; DIR/home is its home (its own settings stay there) and
# DIR/dosbox.conf the settings it ran with. Without -w it has no display (SDL's dummy driver);
# with -w it opens a window on $DISPLAY, where keys can be typed into it (xdotool).
# Usage: run-dosbox.sh [-w] [-l LIMIT] DOSBOX DIR
#   -l LIMIT  seconds before DOSBox is ended as hung (default 120; the status is then 124)
# The status is DOSBox's.
set -u
window=no limit=120
while getopts "wl:" opt; do
    case $opt in
    w) window=yes ;;
    l) limit=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
dosbox=$1 dir=$(realpath "$2")
mkdir -p "$dir/home" || exit 2
printf '[sdl]\noutput=surface\nautolock=false\n[dosbox]\nmemsize=4\n[cpu]\ncore=normal\ncycles=fixed 20000\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[autoexec]\nmount c "%s"\nc:\ncall RUN.BAT\nexit\n' \
    "$dir/c" > "$dir/dosbox.conf"
[ $window = yes ] || export SDL_VIDEODRIVER=dummy
HOME=$dir/home SDL_AUDIODRIVER=dummy exec timeout "$limit" "$dosbox" -conf "$dir/dosbox.conf" -noconsole < /dev/null > "$dir/dosbox.log" 2>&1
