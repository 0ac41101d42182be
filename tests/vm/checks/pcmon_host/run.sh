#!/bin/sh
# pcmon --host in the virtual PC: a script on the real chip and system clock, the real time back
# after it (orderly, after a bad line, after SIGTERM, after kill -9 at the next start), the
# refusals (a port that is not 70h/71h, irq, no root) and --keep.
A=$(./guest-clock anchor)
. ./tap.sh
echo "1..16"

printf 'boot 1999-12-31 23:59:58\nwait 3 s\ncmos 09\ncmos 32\ncmos 08\ncmos 07\nint 21 ax=2a00\nint 1a ax=0400\n' > roll.pcm
./pcmon --host roll.pcm > out 2> err; st=$?
cat out err
# QEMU's chip rewrites the century byte at the year turn; DOS's stand-in is the system clock.
printf '00\n20\n01\n01\nAX=2A06 BX=0000 CX=07D0 DX=0101 CF=0\nAX=0400 BX=0000 CX=2000 DX=0101 CF=0\n' > want
[ $st -eq 0 ] && [ ! -s err ] && ok "the rollover script ran" || notok "the rollover script: status $st"
cmp -s out want && ok "the chip, DOS and the BIOS read 2000-01-01" || notok "readings: $(cat out | tr '\n' ' ')"
back "after the script"

printf 'cmos 0b\nin 40\ncmos 00 00\n' | ./pcmon --host > out 2> err; st=$?
[ $st -eq 2 ] && [ "$(cat err)" = "pcmon: line 2: port 40h: on Linux only the CMOS ports 70h and 71h are reached" ] \
    && [ "$(wc -l < out)" -eq 1 ] && ok "a port that is not 70h/71h is refused with the line: $(cat err)" \
    || notok "port 40h: status $st, $(cat err)"
printf 'boot 2010-05-05 05:05:05\nirq\n' | ./pcmon --host > out 2> err; st=$?
[ $st -eq 2 ] && grep -q '^pcmon: line 2: irq: ' err && ok "irq is refused: $(cat err)" || notok "irq: status $st, $(cat err)"
back "after a bad line"

# A boot the system clock cannot take (before 1970): the line says so, and the chip set before it
# goes back too.
printf 'boot 1950-01-01 00:00:00\ncmos 09\n' | ./pcmon --host > out 2> err; st=$?
[ $st -eq 2 ] && grep -q '^pcmon: line 1: boot: could not set the system clock: clock_settime: ' err && [ ! -s out ] \
    && ok "a boot before 1970: $(cat err)" || notok "a boot before 1970: status $st, $(cat out err)"
back "after a boot the system clock refused"

# SIGTERM during a wait: the real time goes back, then the run ends as SIGTERM would.
printf 'boot 1999-12-31 23:59:58\nwait 60 s\ncmos 00\n' > long.pcm
./pcmon --host long.pcm > out 2> err &
pid=$!
i=0; while [ ! -e $J ] && [ $i -lt 100 ]; do usleep 50000; i=$((i + 1)); done
y=$(date -u +%Y)
[ -e $J ] && { [ "$y" = 1999 ] || [ "$y" = 2000 ]; } && ok "during the run: journal written, system clock $(date -u +%F)" \
    || notok "during the run: journal $(ls $J 2>&1), system clock $(date -u +%F)"
sleep 1
kill -TERM $pid
wait $pid; st=$?
[ $st -eq 143 ] && [ ! -s out ] && ok "SIGTERM ends the run as SIGTERM would ($st)" || notok "SIGTERM: status $st, $(cat out err)"
back "after SIGTERM"

# kill -9 during a run: the journal stays, and the next start puts the real time back.
./pcmon --host long.pcm > out 2> err &
pid=$!
i=0; while [ ! -e $J ] && [ $i -lt 100 ]; do usleep 50000; i=$((i + 1)); done
sleep 1
kill -9 $pid
wait $pid
[ -e $J ] && ok "kill -9 leaves the journal; system clock $(date -u +%F)" || notok "kill -9: no journal"
printf 'cmos 0b\n' | ./pcmon --host > out 2> err; st=$?
cat err
[ $st -eq 0 ] && grep -q 'real time from its journal was put back' err && ok "the next start gives the real time back" \
    || notok "the next start: status $st, $(cat err)"
back "after kill -9 and the next start"

su -s /bin/sh -c './pcmon --host < /dev/null' nobody > out 2> err; st=$?
[ $st -eq 1 ] && [ "$(wc -l < err)" -eq 1 ] && grep -q '^pcmon: needs root' err && ok "without root: $(cat err)" \
    || notok "without root: status $st, $(cat err)"

printf 'boot 2001-02-03 04:05:06\n' | ./pcmon --host --keep > out 2> err; st=$?
y=$(./guest-clock getreg 09)
[ $st -eq 0 ] && [ ! -e $J ] && [ "$(date +%Y)" = 2001 ] && ok "--keep leaves the clocks ($(date +%F), chip year $y) and no journal" \
    || notok "--keep: status $st, $(date +%F), chip year $y, journal $(ls $J 2>&1)"
