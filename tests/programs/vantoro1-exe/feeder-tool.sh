#!/usr/bin/env bash
# VANTORO1.EXE where no monitor types keys or reads the screen: FreeDOS under Bochs (its text
# display reads the terminal it runs in), and DOSBox (without a window). FEEDER.COM, resident,
# waits until the window is drawn, then types the keys and copies the text screen on a schedule of
# timer ticks; its copies are read back afterwards. The first copy must equal the tool's in memory
# (vantoro1-twin), value fields aside.
#   bochs   start, a refresh, Alt+S (the rows change: the RTC row to the eve), Alt+R (the Simulate
#           button back), Alt+Q; status 0; the clocks read back by PCMON.COM: the date the one
#           before, the chip and DOS on from before by the time the feeder counted, less 1 s at
#           most, more by 4.5 s at most (the loads of FEEDER.COM and PCMON.COM from the floppy
#           and PCMON.COM's wait for the chip's next second lie between the readings; 2.9 s here)
#   dosbox  start, a refresh seen, Alt+Q, status 0 (the rows recorded, not judged: DOSBox's chip
#           ignores writes to its time)
# Usage: feeder-tool.sh bochs|dosbox RUNNER WORK VANTORO1.EXE HELPFILE FEEDER.BIN PCMON.COM TWIN CELLS [FLOPPY]
#   RUNNER  scripts/freedos/run.sh (bochs, with FLOPPY) or tests/support/run-dosbox.sh (dosbox)
set -u
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 9 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
machine=$1 runner=$2 work=$3 exe=$4 help=$5 feeder=$6 pcmon=$7 twin=$8 cells=$9 floppy=${10:-}
# shellcheck source=clock-reference.sh
. "$here/clock-reference.sh"
start=2027-03-10T14:20:00
rm -rf "$work" && mkdir -p "$work/c" "$work/twin" "$work/copies" || exit 2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The screen the tool shows first, and where its title lies in text memory: the feeder's cue.
cp "$help" "$work/twin/vtrhelp.hlp" || exit 2
(cd "$work/twin" && "$twin" "$work/twin" "$start" 1000) || { echo "FAIL: vantoro1-twin failed"; exit 1; }
title=$("$cells" text "$work/twin/0.bin" | awk '{ at = index($0, " Vantoro1 ") } at { printf "%X", ((NR - 1) * 80 + at) * 2; exit }')
[ -n "$title" ] || { echo "FAIL: no title in the tool's first screen in memory"; exit 1; }
# The first copy a second after the window is drawn; a second one 1.5 s later.
schedule=("0:until:$title:56" "18:copy" "27:copy")
case $machine in
bochs) schedule+=("0:key:1F00" "36:copy" "0:key:1300" "36:copy" "0:key:1000") ;;
dosbox) schedule+=("0:key:1000") ;;
*) echo "feeder-tool.sh: no machine $machine" >&2; exit 2 ;;
esac
"$here/feeder-schedule.sh" "$feeder" "$work/c/FEEDER.COM" "${schedule[@]}" || exit 2
cp "$exe" "$work/c/VANTORO1.EXE" && cp "$help" "$work/c/VTRHELP.HLP" && cp "$pcmon" "$work/c/PCMON.COM" || exit 2
clock_script > "$work/c/CHIP.TXT"

if [ "$machine" = dosbox ]; then
    printf '%s\r\n' '@ECHO OFF' 'FEEDER' 'VANTORO1' 'IF ERRORLEVEL 1 ECHO status not 0> STATUS.TXT' 'FEEDER D > COPIES.BIN' \
        > "$work/c/RUN.BAT"
    "$runner" -l 60 dosbox "$work" || fail "DOSBox ended with $?"
    copies=$work/c/COPIES.BIN
    # DOSBox's shell opens a redirection's file before it looks at the IF: read what it holds.
    ! grep -q 'status not 0' "$work/c/STATUS.TXT" 2> /dev/null || fail "the tool's status was not 0"
else
    printf '%s\n' 'ECHO vtr: read before>COM1' 'PCMON.COM /K < CHIP.TXT >COM1' 'FEEDER' 'VANTORO1' 'CALL STATUS.BAT tool' \
        'FEEDER D > COPIES.BIN' 'ECHO vtr: read after>COM1' 'PCMON.COM /K < CHIP.TXT >COM1' > "$work/lines"
    "$runner" -l 150 -s "$start" -g COPIES.BIN bochs "$floppy" "$work/run" "$work/lines" "$work/c/"* 2> "$work/run.err" ||
        fail "the run ended with $?: $(cat "$work/run.err")"
    copies=$work/run/COPIES.BIN
    line=$(tr -d '\r' < "$work/run/com1.txt" | grep '^vtr-dos: tool status')
    [ "$line" = "vtr-dos: tool status 0" ] || fail "the tool: ${line:-no status}"
fi

# The copies: a double word of ticks counted, a count word, then each the BIOS's tick count and
# the screen.
word() { od -An -tu${3:-2} -j "$2" -N "${3:-2}" "$1" | tr -d ' '; }
[ -s "$copies" ] || { fail "the feeder left no copies"; exit 1; }
counted=$(word "$copies" 0 4) count=$(word "$copies" 4)
echo "the feeder counted $counted ticks and made $count copies"
[ "$count" -eq "$(printf '%s\n' "${schedule[@]}" | grep -c ':copy$')" ] || fail "the feeder made $count copies, not as many as it was given"
for ((k = 0; k < count; ++k)); do
    dd if="$copies" of="$work/copies/$k.bin" bs=1 skip=$((6 + k * 4004 + 4)) count=4000 2> /dev/null
    echo "copy $k at BIOS tick $(word "$copies" $((6 + k * 4004)) 4): $("$cells" rows "$work/copies/$k.bin")"
done
# DOSBox's own mouse driver shows its pointer, a cell in inverted colours.
pointer=""
[ "$machine" = bochs ] || pointer=pointer
"$cells" same "$work/copies/0.bin" "$work/twin/0.bin" $pointer || fail "the tool's first screen is not the one in memory"
rows() { "$cells" rows "$work/copies/$1.bin"; }
[ "$(rows 0)" != "$(rows 1)" ] || fail "no refresh seen: the rows stood still for 1.5 s"
if [ "$machine" = bochs ]; then
    case $(rows 2) in *"| rtc 31/12/"*" 23:59:5"*Restore) ;; *) fail "after Alt+S the RTC row is not at the eve, or no Restore button: $(rows 2)" ;; esac
    case $(rows 3) in *Simulate) ;; *) fail "after Alt+R the Simulate button is not back: $(rows 3)" ;; esac
    # No host reference here: Bochs's clocks run on its instruction count. DOS's clock must
    # have moved on by the ticks the feeder counted (the loads of FEEDER and PCMON between).
    sed 's/^/0 /' < <(tr -d '\r' < "$work/run/com1.txt") > "$work/run/stamped.txt"
    before=$(clock_reading "$work/run/stamped.txt" before) after=$(clock_reading "$work/run/stamped.txt" after)
    if [ -z "$before" ] || [ -z "$after" ]; then
        fail "the clocks were not read before and after the tool: $(tr -d '\r' < "$work/run/com1.txt")"
    else
        read -r _ chip0 dos0 _ <<< "$before"
        read -r _ chip1 dos1 _ bios1 <<< "$after"
        echo "before the tool: chip $chip0, DOS $dos0; after: chip $chip1, DOS $dos1, BIOS $bios1"
        [ "${chip1%T*}" = "${chip0%T*}" ] && [ "${dos1%T*}" = "${dos0%T*}" ] || fail "the date is not the one before the tool"
        awk -v c0="$(epoch_of "$chip0")" -v c1="$(epoch_of "$chip1")" -v d0="$(epoch_of "$dos0")" -v d1="$(epoch_of "$dos1")" \
            -v counted="$counted" 'BEGIN {
                fed = counted * 65536 / 1193182
                printf "DOS moved on %.2f s, the chip %.0f s, the feeder counted %.2f s\n", d1 - d0, c1 - c0, fed
                if (c1 - c0 < fed - 1) printf "FAIL: the chip is behind the time the feeder counted\n"
                if (c1 - c0 > fed + 4.5) printf "FAIL: the chip is ahead of the time the feeder counted\n"
                if (d1 - d0 < fed - 1) printf "FAIL: DOS is behind the time the feeder counted\n"
                if (d1 - d0 > fed + 4.5) printf "FAIL: DOS is ahead of the time the feeder counted\n"
            }' | tee "$work/judged.txt"
        grep -q '^FAIL' "$work/judged.txt" && failed=1
    fi
fi
[ $failed -eq 0 ] && echo "$machine: the tool's screens and status as they should be"
exit $failed
