#!/bin/sh
# /init of the test PC: mounts the kernel's file systems, sizes the serial terminal, runs the test
# that the appended archive brought (/test/run.sh) and powers off.
export PATH=/bin:/sbin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts /run /tmp
mount -t devpts devpts /dev/pts
mount -t tmpfs run /run

rows=25 cols=80 term=vt100
for arg in $(cat /proc/cmdline); do
    case "$arg" in
    vtr_rows=*) rows=${arg#vtr_rows=} ;;
    vtr_cols=*) cols=${arg#vtr_cols=} ;;
    vtr_term=*) term=${arg#vtr_term=} ;;
    esac
done
export TERM=$term HOME=/root LANG=C.UTF-8
stty rows "$rows" cols "$cols" < /dev/console

# The serial line is the controlling terminal, so a full-screen program and ^C work.
if [ -x /test/run.sh ]; then
    setsid -c /bin/sh -c 'cd /test && exec ./run.sh' < /dev/console > /dev/console 2>&1
    echo "[guest exit $?]"
else
    echo "[guest: no /test/run.sh]"
fi
sync
poweroff -f
