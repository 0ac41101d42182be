#!/usr/bin/env bash
# The framework's demo on FreeDOS under QEMU against the same demo in memory: keys typed through
# QEMU's monitor (sendkey), the screen read from the guest's text memory (pmemsave of B8000h);
# before each key the 80x25 cells on DOS must equal, glyph and attribute, the screen the demo in
# memory waits on for that key. Then the demo's status and DOS's screen given back: the text, the
# mode, the cursor and its shape as before it started.
# Usage: demo-qemu.sh RUN.SH IMAGE WORK TVDEMO.EXE HELPFILE FRAMES-PROGRAM
set -u
[ $# -eq 6 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
run=$1 image=$2 work=$3 exe=$4 help=$5 frames=$6
command -v socat > /dev/null || { echo "demo-qemu.sh: socat is missing (scripts/setup.sh test installs it)" >&2; exit 2; }
rm -rf "$work" && mkdir -p "$work/expected" "$work/dos" || exit 2

# QEMU's name for a key, and the code the demo must list for it (the terminal's for that key).
keys=(
    "a 1E61" "shift-a 1E41" "alt-a 1E00" "ctrl-c 2E03" "1 0231" "minus 002D" "spc 3920" "ret 1C0D"
    "kp_enter 1C0D" "tab 0F09" "shift-tab 0F00" "backspace 0E08" "esc 011B" "f5 3F00" "up 4800" "down 5000"
    "left 4B00" "right 4D00" "home 4700" "end 4F00" "pgup 4900" "pgdn 5100" "f1 3B00" "down 5000" "esc 011B"
    "alt-x 2D00"
)
codes=()
for k in "${keys[@]}"; do codes+=("${k#* }"); done
"$frames" "$help" "$work/expected" 80 25 "${codes[@]}" > "$work/expected.txt" || exit 1

# A program that waits for a key and prints nothing (mov ah,0; int 16h; int 20h): the screen
# holds still around the demo while it is read.
printf '\xb4\x00\xcd\x16\xcd\x20' > "$work/WAITKEY.COM"
cp "$help" "$work/VTRHELP.HLP"
printf '%s\n' 'ECHO vtr-demo: before>COM1' 'WAITKEY.COM' 'TVDEMO.EXE >COM1' 'CALL STATUS.BAT demo' \
    'ECHO vtr-demo: after>COM1' 'WAITKEY.COM' > "$work/lines"
socket=$work/monitor.sock
"$run" -l 110 -M "$socket" qemu "$image" "$work/run" "$work/lines" "$exe" "$work/WAITKEY.COM" "$work/VTRHELP.HLP" \
    2> "$work/run.err" &
pid=$!
trap 'kill "$pid" 2> /dev/null' EXIT
com1=$work/run/com1.txt
failed=0
fail() { echo "FAIL: $*"; failed=1; }
monitor() { printf '%s\n' "$1" | socat -t 1 - "UNIX-CONNECT:$socket" > /dev/null 2>&1; }
# The guest's memory from ADDRESS, LENGTH bytes, into FILE (whole once the monitor answered).
save() { rm -f "$3"; monitor "pmemsave $1 $2 \"$3\"" && [ "$(stat -c %s "$3" 2> /dev/null)" = "$2" ]; }
wait_line() {
    for _ in $(seq 600); do
        grep -aq "^$1" "$com1" 2> /dev/null && return 0
        kill -0 "$pid" 2> /dev/null || return 1
        sleep 0.1
    done
    return 1
}
# The rows of a screen dump as text (glyphs only), for a message.
rows() { od -An -v -tu1 -w160 "$1" | awk '{ s = ""; for (i = 1; i <= NF; i += 2) s = s sprintf("%c", ($i >= 32 && $i < 127) ? $i : 46); print s }'; }

if ! wait_line "vtr-demo: before"; then
    fail "the demo's turn never came: $(cat "$work/run.err")"
else
    sleep 0.5
    save 0xb8000 4000 "$work/dos/before.bin" && save 0x400 256 "$work/dos/before-bda.bin" || fail "pmemsave failed"
    monitor "sendkey spc"
    for i in "${!keys[@]}"; do
        name=${keys[$i]% *}
        shown=no
        for _ in $(seq 150); do
            if save 0xb8000 4000 "$work/dos/$i.bin" && cmp -s "$work/dos/$i.bin" "$work/expected/$i.bin"; then
                shown=yes
                break
            fi
            sleep 0.1
        done
        if [ $shown = no ]; then
            fail "before key $i ($name) the screen on DOS is not the demo's in memory; DOS, then memory:"
            rows "$work/dos/$i.bin"
            echo --
            rows "$work/expected/$i.bin"
            kill "$pid" 2> /dev/null
            wait "$pid"
            exit 1
        fi
        monitor "sendkey $name"
    done
    wait_line "vtr-demo: after" || fail "the demo did not end after Alt+X"
    sleep 0.5
    save 0xb8000 4000 "$work/dos/after.bin" && save 0x400 256 "$work/dos/after-bda.bin" || fail "pmemsave failed"
    monitor "sendkey spc"
    cmp -s "$work/dos/before.bin" "$work/dos/after.bin" || fail "DOS's screen was not given back"
    # The BIOS's video mode, columns, cursor of page 0, cursor shape, mode register (blink), rows.
    for at in 73 74 75 80 81 96 97 101 132; do
        b=$(od -An -tu1 -j $at -N1 "$work/dos/before-bda.bin") a=$(od -An -tu1 -j $at -N1 "$work/dos/after-bda.bin")
        [ "$b" = "$a" ] || fail "the BIOS data area's byte 40:$(printf %02X $at)h was $b, is $a after the demo"
    done
fi
wait "$pid"
status=$?
trap - EXIT
[ $status -eq 0 ] || fail "the run ended with $status: $(cat "$work/run.err")"
tr -d '\r' < "$com1" | grep -q '^vtr-dos: demo status 0$' || fail "the demo's status: $(tr -d '\r' < "$com1" | grep '^vtr-dos: demo')"
want="tvdemo: ${#keys[@]} keys, the last 2D00"
tr -d '\r' < "$com1" | grep -q "^$want" || fail "the demo's line: $(tr -d '\r' < "$com1" | grep '^tvdemo:'), not '$want'"
[ $failed -eq 0 ] && echo "the demo on DOS showed the ${#keys[@]} screens of the demo in memory, ended with status 0 and gave DOS's screen back"
exit $failed
