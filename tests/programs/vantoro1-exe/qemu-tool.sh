#!/usr/bin/env bash
# VANTORO1.EXE on FreeDOS under QEMU (SeaBIOS), its chip started at a known moment: keys typed
# through QEMU's monitor (sendkey), the screen read from text memory (pmemsave of B8000h). Before
# each key the screen on DOS must equal, cell by cell, glyph and attribute, the one the tool on the
# emulated PC in memory (vantoro1-twin) waits on for the same key and arguments, value fields
# aside; their rows are recorded from every screen read. Afterwards PCMON.COM reads the clocks
# back (clock-reference.sh) and the tool's exit status is read by ERRORLEVEL.
# Usage: qemu-tool.sh CASE RUN.SH IMAGE WORK VANTORO1.EXE VTRFAULT.EXE HELPFILE PCMON.COM TWIN CELLS
#   CASE  rollover  "Test 1999 -> 2000", "5", "Read Bios", "Change DOS date"; the rows move once a
#                   second; Alt+S; each row passes midnight; Alt+R; Alt+Q
#         breaks    Ctrl+Break and Ctrl+C during a simulation end nothing; Alt+R, Alt+Q
#         quit      Alt+Q during a simulation gives the clocks back
#         help      F1 with no VTRHELP.HLP beside the tool: the error box; with it, help
#         palettes  the tool started with M, B, m and /M
#         emergency a CPU exception and a runtime error during a simulation: the clocks put back
#                   from the record; with the record spoilt: nothing written, the message says so
set -u
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 10 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
case=$1 run=$2 image=$3 work=$4 exe=$5 fault=$6 help=$7 pcmon=$8 twin=$9 cells=${10}
command -v socat > /dev/null || { echo "qemu-tool.sh: socat is missing (scripts/setup.sh test installs it)" >&2; exit 2; }
# shellcheck source=clock-reference.sh
. "$here/clock-reference.sh"
start=2027-03-10T14:20:00

# A case: the tool's runs, each "PROGRAM|ARGUMENTS|HELP|KEYS|STATUS|SCREEN|CLOCKS": PROGRAM
# VANTORO1 or VTRFAULT (the tool that fails on purpose during a simulation, its words after the
# palette's); HELP yes: VTRHELP.HLP in the current directory; KEYS "QEMU-NAME:CODE[:SECONDS]", the
# code the terminal's for that key (0000: none reaches the tool), SECONDS how long the screen is
# watched before the key goes (rows recorded meanwhile); STATUS the exit status; SCREEN lines the
# screen holds after the program (regular expressions, ';' between them); CLOCKS back (within 2 s
# of the reference) or kept (the chip not at the reference's date: nothing put it back).
to_options="tab:0F09 tab:0F09 tab:0F09 tab:0F09"
to_read_bios_and_change_dos="tab:0F09 down:5000 down:5000 $to_options down:5000 spc:3920 down:5000 spc:3920"
to_change_dos="$to_options tab:0F09 down:5000 down:5000 spc:3920"
exception="CPU exception 06h .*;vantoro1: the clocks were put back to the real date and time."
case $case in
rollover) runs=("VANTORO1||yes|$to_read_bios_and_change_dos alt-s:1F00:3.5 alt-r:1300:8 alt-q:1000|0||back") ;;
breaks) runs=("VANTORO1||yes|alt-s:1F00 ctrl-pause:0000:2 ctrl-c:2E03:2 alt-r:1300:2 alt-q:1000|0||back") ;;
quit) runs=("VANTORO1||yes|tab:0F09 down:5000 down:5000 down:5000 alt-s:1F00 alt-q:1000:2|0||back") ;;
help) runs=("VANTORO1||no|f1:3B00 esc:011B alt-q:1000|0||back" "VANTORO1||yes|f1:3B00 esc:011B alt-q:1000|0||back") ;;
palettes) runs=("VANTORO1|M|yes|alt-q:1000|0||back" "VANTORO1|B|yes|alt-q:1000|0||back"
                "VANTORO1|m|yes|alt-q:1000|0||back" "VANTORO1|/M|yes|alt-q:1000|0||back") ;;
emergency) runs=("VTRFAULT|3|yes|$to_change_dos alt-s:1F00|253|$exception|back"
                 "VTRFAULT|runtime 3|yes|alt-s:1F00|254|Runtime error: .*;vantoro1: the clocks were put back to the real date and time.|back"
                 "VTRFAULT|damage 3|yes|alt-s:1F00|253|CPU exception 06h .*;vantoro1: the clocks may be wrong. .*|kept") ;;
*) echo "qemu-tool.sh: no case $case" >&2; exit 2 ;;
esac
for r in "${runs[@]}"; do
    [ "${r%%|*}" != VTRFAULT ] || [ -f "$fault" ] ||
        { echo "skipped: no VTRFAULT.EXE ($fault): the emergency restore is not tried"; exit 0; }
done
rm -rf "$work" && mkdir -p "$work/dos" "$work/with" "$work/without" || exit 2
cp "$help" "$work/with/vtrhelp.hlp" || exit 2
clock_script > "$work/CHIP.TXT"

# The batch: the clocks read, then each run in its own directory (the help file beside the tool
# or not), its status, and the clocks read again.
{
    echo 'ECHO vtr: read before>COM1'
    echo 'PCMON.COM /K < CHIP.TXT >COM1'
    for i in "${!runs[@]}"; do
        IFS='|' read -r program args has_help _ <<< "${runs[$i]}"
        echo "MD RUN$i"
        echo "CD RUN$i"
        [ "$has_help" = yes ] && echo "COPY \\VTRHELP.HLP VTRHELP.HLP >NUL"
        echo "ECHO vtr: run $i>COM1"
        echo "\\$program.EXE $args"
        echo "CALL \\STATUS.BAT run$i"
        echo 'CD \'
        echo "ECHO vtr: read after$i>COM1"
        echo 'PCMON.COM /K < CHIP.TXT >COM1'
    done
} > "$work/lines"
# The screens in memory, each run's in its own folder, from a directory with the help file or not.
for i in "${!runs[@]}"; do
    IFS='|' read -r _ args has_help keys _ <<< "${runs[$i]}"
    codes=()
    for k in $keys; do IFS=: read -r _ code _ <<< "$k"; codes+=("$code"); done
    mkdir -p "$work/expected/$i"
    dir=$work/without
    [ "$has_help" = yes ] && dir=$work/with
    # shellcheck disable=SC2086 # the words as the command tail splits them
    (cd "$dir" && "$twin" "$work/expected/$i" "$start" "${codes[@]}" -- $args) || { echo "FAIL: vantoro1-twin failed"; exit 1; }
done
programs=("$exe")
[ ! -f "$fault" ] || programs+=("$fault")

socket=$work/monitor.sock
com1=$work/run/com1.txt
"$run" -l 150 -s "$start" -M "$socket" qemu "$image" "$work/run" "$work/lines" "${programs[@]}" "$pcmon" "$work/CHIP.TXT" \
    "$work/with/vtrhelp.hlp" 2> "$work/run.err" &
machine=$!
stamp_com1 "$com1" "$work/stamped.txt" "$machine" &
stamper=$!
monitor_pid=""
cleanup() {
    kill "$machine" "$stamper" 2> /dev/null
    [ -z "$monitor_pid" ] || kill "$monitor_pid" 2> /dev/null
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# One connection to the monitor for the whole run (a connection a command costs a second).
for _ in $(seq 200); do [ -S "$socket" ] && break; sleep 0.05; done
mkfifo "$work/monitor.in"
socat - "UNIX-CONNECT:$socket" < "$work/monitor.in" > "$work/monitor.log" 2>&1 &
monitor_pid=$!
exec 7> "$work/monitor.in"
monitor() { printf '%s\n' "$1" >&7; }
# The screen now into FILE, its rows logged with the host's time.
screen() {
    rm -f "$1"
    monitor "pmemsave 0xb8000 4000 \"$1\""
    for _ in $(seq 200); do
        [ "$(stat -c %s "$1" 2> /dev/null)" = 4000 ] && break
        sleep 0.01
    done
    printf '%s %s\n' "$EPOCHREALTIME" "$("$cells" rows "$1")" >> "$work/rows.txt"
}
wait_line() {
    for _ in $(seq 900); do
        grep -aq "^$1" "$com1" 2> /dev/null && return 0
        kill -0 "$machine" 2> /dev/null || return 1
        sleep 0.1
    done
    return 1
}
: > "$work/rows.txt"
for i in "${!runs[@]}"; do
    IFS='|' read -r program args has_help keys _ <<< "${runs[$i]}"
    wait_line "vtr: run $i" || { fail "run $i never began: $(cat "$work/run.err")"; break; }
    echo "run $i: $program.EXE ${args:-(no argument)}, $([ "$has_help" = yes ] || echo "no ")help file" >> "$work/rows.txt"
    n=0
    for k in $keys; do
        IFS=: read -r name _ linger <<< "$k"
        shown=no
        for _ in $(seq 100); do
            screen "$work/dos/$i-$n.bin"
            if "$cells" same "$work/dos/$i-$n.bin" "$work/expected/$i/$n.bin" > "$work/differ.txt"; then
                shown=yes
                break
            fi
            sleep 0.1
        done
        if [ $shown = no ]; then
            fail "run $i, before key $n ($name): the screen on DOS is not the tool's in memory:"
            cat "$work/differ.txt"
            break 2
        fi
        if [ -n "$linger" ]; then
            echo "watched for $linger s before $name" >> "$work/rows.txt"
            until=$(awk -v now="$EPOCHREALTIME" -v s="$linger" 'BEGIN { printf "%.3f", now + s }')
            while awk -v now="$EPOCHREALTIME" -v until="$until" 'BEGIN { exit !(now < until) }'; do
                screen "$work/dos/watch.bin"
                sleep 0.15
            done
        fi
        echo "key $name" >> "$work/rows.txt"
        monitor "sendkey $name"
        n=$((n + 1))
    done
    wait_line "vtr-dos: run$i status" || fail "run $i did not end after its keys"
    screen "$work/dos/$i-after.bin"
done
wait "$machine"
status=$?
wait "$stamper"
[ $failed -ne 0 ] || [ $status -eq 0 ] || fail "the run ended with $status: $(cat "$work/run.err")"

echo "what the rows showed (host time, then the screen's rows, each change once):"
awk '$1 !~ /^[0-9.]+$/ { print; last = ""; next } { r = $0; sub(/^[^ ]+ /, "", r); if (r != last) print; last = r }' "$work/rows.txt"
# Each run's status, the screen it left, and the clocks after it.
before=$(clock_reading "$work/stamped.txt" before)
[ -n "$before" ] && echo "the reference: the chip read $(cut -d' ' -f2 <<< "$before") before the tool (DOS $(cut -d' ' -f3 <<< "$before"))" ||
    fail "the clocks were not read before the tool: $(tr -d '\r' < "$com1")"
for i in "${!runs[@]}"; do
    IFS='|' read -r program args _ _ want_status want_screen clocks <<< "${runs[$i]}"
    line=$(tr -d '\r' < "$com1" | grep "^vtr-dos: run$i status")
    [ "$line" = "vtr-dos: run$i status $want_status" ] || fail "run $i ($program $args): ${line:-no status}, not $want_status"
    if [ -n "$want_screen" ]; then
        IFS=';' read -ra patterns <<< "$want_screen"
        for p in "${patterns[@]}"; do
            "$cells" text "$work/dos/$i-after.bin" 2> /dev/null | sed 's/ *$//' | grep -Eq "^$p\$" ||
                { fail "run $i: no line '$p' on the screen after it:"; "$cells" text "$work/dos/$i-after.bin"; }
        done
    fi
    after=$(clock_reading "$work/stamped.txt" "after$i")
    [ -n "$after" ] && [ -n "$before" ] || { fail "run $i: the clocks were not read after it"; continue; }
    echo "after run $i ($program $args):"
    if [ "$clocks" = back ]; then
        judged=$(judge_clocks "$before" "$after")
        echo "$judged"
        grep -q '^FAIL' <<< "$judged" && failed=1
    else
        chip=$(cut -d' ' -f2 <<< "$after")
        echo "the chip read $chip, left as the simulation set it"
        ref_date=$(date -u -d "@$(awk -v t0="$(cut -d' ' -f1 <<< "$before")" -v t="$(cut -d' ' -f1 <<< "$after")" \
            -v e="$(epoch_of "$(cut -d' ' -f2 <<< "$before")")" 'BEGIN { printf "%d", e + t - t0 }')" +%Y-%m-%d)
        [ "${chip%T*}" != "$ref_date" ] || fail "run $i: the chip is at the reference's date $ref_date: something put it back"
    fi
done

# The rows during a watch: each row's distinct readings in order, with the time each was first seen.
readings_between() {
    awk -v from="$1" -v to="$2" -v row="$3" '
        $0 ~ "^" from { on = 1; next }
        $0 ~ "^" to { on = 0 }
        on && $1 ~ /^[0-9.]+$/ {
            split($0, parts, / [|] /); r = parts[row]; sub(/^[0-9.]+ /, "", r); sub(/^[a-z]+ /, "", r)
            if (r != last) { print $1, r; last = r }
        }' "$work/rows.txt"
}
row_names=(dos rtc bios)
# Each row moves on once a second: each change one second on, or two where the refresh (at the
# turn of DOS's second) met the chip's or the BIOS's turn a moment before or after its own; and
# as many seconds on from the first change seen to the last as the host's clock took, within
# 1.5 s. A row that shows no value yet ("--") is left out until it shows one.
check_moving() {
    local from=$1 to=$2 rows=$3 r name
    for r in $rows; do
        name=${row_names[$((r - 1))]}
        readings_between "$from" "$to" $r | grep -v -- '--' | awk -v name="$name" '
            { split($3, t, ":"); s = t[1] * 3600 + t[2] * 60 + t[3]
              if (n == 1) { first = $1; from = s }
              if (n > 0) { step = (s - last + 86400) % 86400; if (step < 1 || step > 2) bad = bad sprintf(" %s after %s;", $3, prev) }
              if (n > 0) { span = $1 - first; moved = (s - from + 86400) % 86400 }
              last = s; prev = $3; ++n }
            END { off = moved - span
                  if (n < 3 || off > 1.5 || off < -1.5 || bad != "")
                      printf "FAIL: the %s row did not move once a second: %d readings, %d s on in %.1f s;%s\n", name, n, moved, span, bad
                  else printf "the %s row moved once a second: %d readings, %d s on in %.1f s\n", name, n, moved, span }'
    done
}
# Each row showed a time 23:59:5x on the eve (the year as that row reads it), then 00:00:0x on
# another day: it passed midnight by its own logic. What each showed is printed.
check_midnight() {
    local from=$1 to=$2 eve=$3 r name shown
    for r in 1 2 3; do
        name=${row_names[$((r - 1))]}
        shown=$(readings_between "$from" "$to" $r | awk '{ printf "%s%s %s", sep, $2, $3; sep = ", " }')
        echo "the $name row showed: $shown"
        readings_between "$from" "$to" $r | awk -v name="$name" -v eve="$eve" '
            index($2, eve) == 1 && $3 ~ /^23:59:5[0-9]$/ { seen = $2 }
            seen != "" && $2 != seen && $3 ~ /^00:00:0[0-9]$/ { passed = 1 }
            END { if (!passed) printf "FAIL: the %s row did not pass from %s.. 23:59:5x into another day\n", name, eve }'
    done
}
out=$(
    case $case in
    rollover)
        check_moving "watched for 3.5 s before alt-s" "key alt-s" "1 2 3"
        check_midnight "key alt-s" "key alt-r" 31/12/
        ;;
    help)
        # What F1 showed: the error box without the help file, the help window with it.
        "$cells" text "$work/dos/0-1.bin" | grep -q 'Could not open help file\.' ||
            echo "FAIL: F1 with no VTRHELP.HLP showed no 'Could not open help file.'"
        "$cells" text "$work/dos/1-1.bin" | grep -q 'VANTORO1 HELP' ||
            echo "FAIL: F1 with VTRHELP.HLP showed no help window"
        ;;
    breaks)
        # During the simulation, across both breaks, the rows went on a second at a time.
        check_moving "watched for 2 s before ctrl-pause" "watched for 2 s before alt-r" "1 2"
        ;;
    esac
)
[ -z "$out" ] || echo "$out"
grep -q '^FAIL' <<< "$out" && failed=1

[ $failed -eq 0 ] && echo "qemu-tool.sh $case: at every key the screen was the tool's in memory; each run's status, screen and clocks as they should be"
exit $failed
