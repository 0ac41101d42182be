#!/usr/bin/env bash
# Runs COMMAND (scripts/freedos/run.sh with -M SOCKET) and, while it runs, sends each line
# "host: CMD" that the guest writes to COM1 (into COM1-FILE) to QEMU's monitor on SOCKET, once,
# in order: a key, an NMI, asked for by the program at the moment it waits for it.
# Usage: host-relay.sh SOCKET COM1-FILE COMMAND...
set -u
[ $# -ge 3 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
socket=$1 com1=$2
shift 2
command -v socat > /dev/null || { echo "host-relay.sh: socat is missing (scripts/setup.sh test installs it)" >&2; exit 2; }
"$@" &
pid=$!
trap 'kill "$pid" 2> /dev/null' EXIT
sent=0
while kill -0 "$pid" 2> /dev/null; do
    mapfile -t asks < <(grep -a '^host: ' "$com1" 2> /dev/null | tr -d '\r')
    while [ "$sent" -lt "${#asks[@]}" ]; do
        printf '%s\n' "${asks[$sent]#host: }" | socat -t 1 - "UNIX-CONNECT:$socket" > /dev/null 2>&1 ||
            echo "host-relay.sh: the monitor did not take '${asks[$sent]#host: }'" >&2
        sent=$((sent + 1))
    done
    sleep 0.2
done
wait "$pid"
