#!/bin/sh
# The bed itself: the PC starts at the moment asked for, has the RTC device, the serial size and
# port access, and the chip and system clock agree.
echo "1..5"
year=$(date -u +%Y-%m-%d)
[ "$year" = 1999-12-31 ] && echo "ok 1 starts on the -rtc base date" || echo "not ok 1 starts on $year"
[ -c /dev/rtc0 ] && echo "ok 2 /dev/rtc0" || echo "not ok 2 no /dev/rtc0"
[ "$(stty size)" = "25 80" ] && echo "ok 3 serial line is 80x25" || echo "not ok 3 serial line is $(stty size)"
rtc=$(./guest-clock rtc)
case "$rtc" in rtc=1999-12-31T23:5* | rtc=2000-01-01T00:00:*) echo "ok 4 chip $rtc" ;; *) echo "not ok 4 chip $rtc" ;; esac
./guest-clock iodelay 20000 | grep -q '^iodelay_ns=' && echo "ok 5 post-code port through ioperm" || echo "not ok 5 ioperm"
./guest-clock iodelay 20000
