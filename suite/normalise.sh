#!/bin/sh
# normalise.sh SCRIPT: what a case's output (or its expectation) on standard input is compared
# on, the readings that are stable by design. Which call a register line answers comes from the
# script's own int lines, the Nth register line answering the Nth int line: a BIOS may hand AH
# back changed (SeaBIOS's 02h and 04h return AH 00), so the reply cannot tell.
[ $# -eq 1 ] && [ -r "$1" ] || { echo "usage: normalise.sh SCRIPT < OUTPUT" >&2; exit 2; }
exec awk '
    BEGIN {
        h = "[0-9A-F-][0-9A-F-][0-9A-F-][0-9A-F-]"
        registers = "^AX=" h " BX=" h " CX=" h " DX=" h " CF=[01-]$"
    }
    # The script: each int line'"'"'s vector and AH (AX not given is 0000).
    NR == FNR {
        line = toupper($0); sub(/#.*/, "", line)
        if (match(line, /^[ \t]*INT[ \t]+[0-9A-F]+/)) {
            n = split(substr(line, RSTART, RLENGTH), w, /[ \t]+/); v = w[n]; sub(/^0+/, "", v)
            ah = "00"
            if (match(line, /[ \t]AX=[0-9A-F]+/)) {
                ax = "0000" substr(line, RSTART + 4, RLENGTH - 4); ah = substr(ax, length(ax) - 3, 2)
            }
            call[++calls] = v " " ah
        }
        next
    }
    # DOS writes CR LF: every line end becomes LF.
    { sub(/\r$/, "") }
    # A wait until or wait irq that was met: how long it took is a measurement, only that it was
    # met counts ("timeout" stays as it is).
    /^[0-9]+ us$/ { print "- us"; next }
    $0 ~ registers {
        c = call[++reply]
        # INT 21h 2Ch: DL holds the hundredths.
        if (c == "21 2C") $0 = substr($0, 1, 29) "--" substr($0, 32)
        # INT 1Ah 00h: DX is the tick count'"'"'s low word, which moves 18.2 times a second; CX, the
        # high word (an hour is 65536 ticks), and AL, the midnight flag, stay.
        if (c == "1A 00") $0 = substr($0, 1, 27) "----" substr($0, 32)
    }
    { print }' "$1" -
