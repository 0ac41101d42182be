#!/bin/sh
# pcmon --host gives the chip back as it found it (registers A and B, the alarms, the time carried
# forward), whatever the script wrote; refuses writes outside the clock registers and the century
# byte; has a kill -9's registers put back at the next start; holds a stop while the clocks are
# changed; reads /etc/adjtime by its lines and is not stopped by a FIFO there; and opens nothing
# onto a closed standard error. The plan comes last.
A=$(./guest-clock anchor)
. ./tap.sh
reg() { ./guest-clock getreg "$1" | sed 's/reg=//'; }
regs() { echo "A=$(reg a) B=$(reg b) alarms=$(reg 1)/$(reg 3)/$(reg 5)"; }
state() { cut -d' ' -f3 "/proc/$1/stat" 2> /dev/null; }
journal() { i=0; while [ ! -e $J ] && [ $i -lt 100 ]; do usleep 50000; i=$((i + 1)); done; }
found=$(regs)
b0=$(reg b)
echo "found: $found"

# The writes that left the chip stopped (divider in reset), frozen (SET held), or read wrongly by
# the kernel's driver (binary, 12-hour).
for w in '0a 70' '0b 82' '0b 06' '0b 00'; do
    printf 'cmos %s\nwait 2 s\n' "$w" | ./pcmon --host > out 2> err; st=$?
    [ $st -eq 0 ] && [ ! -s err ] && ok "cmos $w: status 0" || notok "cmos $w: status $st, $(cat err)"
    now=$(regs)
    [ "$now" = "$found" ] && ok "cmos $w: the registers as found" || notok "cmos $w: $now, not $found"
    back "after cmos $w"
done

printf 'cmos 01 33\ncmos 03 44\ncmos 05 15\ncmos 32 20\n' | ./pcmon --host > out 2> err; st=$?
now=$(regs)
[ $st -eq 0 ] && [ "$now" = "$found" ] && ok "the alarms go back too" || notok "alarms: status $st, $now, not $found, $(cat err)"
back "after the alarms and the century"

# The rest of the CMOS is the BIOS setup and its checksum.
e0=$(reg e) x0=$(reg 40)
for s in 'cmos 0e 00' 'cmos 40 12' 'out 70 0e\nout 71 00' 'out 71 00'; do
    printf "$s\n" | ./pcmon --host > out 2> err; st=$?
    [ $st -eq 2 ] && grep -q 'the BIOS setup and its checksum\|no register is selected' err && [ "$(reg e)" = "$e0" ] &&
        [ "$(reg 40)" = "$x0" ] && ok "refused: $(cat err)" || notok "$s: status $st, $(cat err)"
done
[ ! -e $J ] && ok "no refused line took the real time down" || notok "a journal after the refusals"

# kill -9 with B changed: the journal holds the registers, and the next start puts them back
# before the script reads them.
printf 'cmos 0b 06\nwait 60 s\n' | ./pcmon --host > out 2> err &
p=$!
journal
sleep 1
kill -9 $p
wait $p
line=$(grep '^chip_registers ' $J)
[ "$(reg b)" = 06 ] && [ "${line#chip_registers * }" != "$line" ] && ok "kill -9 leaves B at 06 and the journal's $line" ||
    notok "kill -9: B $(reg b), journal $(cat $J 2>&1 | tr '\n' ' ')"
printf 'cmos 0b\n' | ./pcmon --host > out 2> err; st=$?
cat err
[ $st -eq 0 ] && [ "$(cat out)" = "$b0" ] && grep -q 'registers A and B and the alarms' err &&
    ok "the next start put B back before the script read it ($(cat out))" || notok "the next start: status $st, B $(cat out)"
back "after kill -9 and the next start"

# A stop while the clocks are changed acts once they are back. The run is a job of its own, so
# the stop is not discarded as in an orphaned group.
set -m
(printf 'cmos 0b 06\nwait 3 s\n' | ./pcmon --host > out 2> err; echo $? > status) &
journal
p=$(pidof pcmon)
kill -TSTP $p
sleep 1
s1=$(state $p)
[ "$s1" != T ] && ok "SIGTSTP during the run: it runs on (state $s1)" || notok "SIGTSTP: stopped with the clocks changed"
i=0; while [ "$(state $p)" != T ] && [ $i -lt 100 ]; do usleep 100000; i=$((i + 1)); done
now=$(regs)
[ "$(state $p)" = T ] && [ "$now" = "$found" ] && ok "then stopped, the registers back" ||
    notok "after the run: state $(state $p), $now"
back "while it is stopped"
kill -CONT $p
while kill -0 $p 2> /dev/null; do usleep 100000; done
usleep 200000
st=$(cat status)
set +m
[ "$st" = 0 ] && ok "continued, it ends with status 0" || notok "continued: status $st, $(cat err)"

# /etc/adjtime by its lines, whatever the length of the first.
printf '%0200d 0 0\n0\nLOCAL\n' 0 > /etc/adjtime
printf 'boot 2010-01-01 00:00:00\nwait 60 s\n' | ./pcmon --host > out 2> err &
p=$!
journal
grep -q '^chip_zone local$' $J && ok "a first line of 200 characters: the third says LOCAL" ||
    notok "journal: $(cat $J 2>&1 | tr '\n' ' ')"
kill -TERM $p
wait $p
back "after SIGTERM, the chip on local time"
rm -f /etc/adjtime

mkfifo /etc/adjtime
printf 'cmos 0b\n' | timeout 10 ./pcmon --host > out 2> err; st=$?
rm -f /etc/adjtime
[ $st -eq 0 ] && grep -q '^pcmon: /etc/adjtime is a FIFO, not a regular file: not read' err &&
    ok "a FIFO at /etc/adjtime: $(cat err)" || notok "a FIFO at /etc/adjtime: status $st, $(cat err)"

printf 'wait 3 s\n' | ./pcmon --host 2>&- > out &
p=$!
sleep 1
fd=$(readlink /proc/$p/fd/2)
wait $p
[ "$fd" = /dev/null ] && ok "standard error closed: descriptor 2 holds /dev/null" || notok "standard error closed: descriptor 2 holds $fd"
echo "1..$n"
