#!/usr/bin/env bash
# The framework's demo under DOSBox with keys typed as a person types them: DOSBox in a window of
# a virtual X display (Xvfb), keys sent to it by xdotool (DOSBox reads no keys from a file). The
# demo must take them, end on Alt+X with status 0 and give DOS's screen back (the screen, as the
# platform's test program reads it, the same before and after).
# Usage: demo-dosbox.sh DOSBOX WORK PROGRAMS HELPFILE
set -u
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 4 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
dosbox=$1 work=$2 programs=$3 help=$4
for tool in Xvfb xdotool; do
    command -v $tool > /dev/null || { echo "demo-dosbox.sh: $tool is missing (scripts/setup.sh test installs it)" >&2; exit 2; }
done
rm -rf "$work" && mkdir -p "$work/c" || exit 2
cp "$programs/TVDEMO.EXE" "$programs/D32CHECK.EXE" "$work/c/" && cp "$help" "$work/c/VTRHELP.HLP" || exit 2
printf '%s\r\n' '@ECHO OFF' 'D32CHECK SCREEN > BEFORE.TXT' 'ECHO ready> READY.TXT' 'TVDEMO > OUT.TXT' \
    'IF ERRORLEVEL 1 ECHO status not 0>> OUT.TXT' 'D32CHECK SCREEN > AFTER.TXT' > "$work/c/RUN.BAT"

xvfb=""
trap '[ -z "$xvfb" ] || kill $xvfb 2> /dev/null; [ -z "${box:-}" ] || kill $box 2> /dev/null' EXIT
# A display counts as up only once a client can open it: under load one was once named but
# refused DOSBox, so it is tried and, if need be, started again.
start_display() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(head -1 "$work/display" 2> /dev/null)
    for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && return 0; sleep 0.1; done
    kill $xvfb 2> /dev/null
    wait $xvfb 2> /dev/null
    xvfb=""
    return 1
}
start_display || start_display || { echo "FAIL: no virtual display could be opened: $(cat "$work/xvfb.log")"; exit 1; }
"$here/../../support/run-dosbox.sh" -w -l 100 "$dosbox" "$work" &
box=$!
failed=0
fail() { echo "FAIL: $*"; failed=1; }
for _ in $(seq 300); do [ -f "$work/c/READY.TXT" ] && break; sleep 0.1; done
window=$(xdotool search --class dosbox 2> /dev/null | head -1)
if [ ! -f "$work/c/READY.TXT" ] || [ -z "$window" ]; then
    fail "DOSBox did not come to the demo (window '$window'; DOSBox said: $(grep -i error "$work/dosbox.log" 2> /dev/null))"
else
    sleep 1
    for key in a F5 alt+x; do
        xdotool key --window "$window" "$key" 2> /dev/null
        sleep 0.3
    done
fi
wait $box
status=$?
box=""
[ $status -eq 0 ] || fail "DOSBox ended with $status"
out=$(tr -d '\r' < "$work/c/OUT.TXT" 2> /dev/null)
grep -q '^tvdemo: 3 keys, the last 2D00' <<< "$out" || fail "the demo's lines: $out"
grep -q 'status not 0' <<< "$out" && fail "the demo's status was not 0"
cmp -s "$work/c/BEFORE.TXT" "$work/c/AFTER.TXT" || fail "DOS's screen was not given back: $(diff "$work/c/BEFORE.TXT" "$work/c/AFTER.TXT")"
[ -s "$work/c/BEFORE.TXT" ] || fail "no screen read before the demo"
[ $failed -eq 0 ] && echo "DOSBox: the demo took 3 keys typed into its window, ended with status 0 and gave the screen back; $out"
exit $failed
