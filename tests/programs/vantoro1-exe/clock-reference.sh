# shellcheck shell=bash
# The clocks of a DOS machine read back against the host's reference, for the tests' scripts
# (sourced). PCMON.COM reads them: CHIP.TXT waits for the chip's next update to end (its seconds
# then just turned) and reads the chip, then DOS and the BIOS. The COM1 lines are stamped with the
# host's clock as they arrive (stamp_com1), so a reading of the chip at the turn of its second,
# sent at once, ties the chip to the host's clock: the reference is that reading carried forward
# by the host's clock. Judged: DOS's and the chip's date and time within 2 s of the reference and
# never ahead of it (by more than the 0.1 s the stamps themselves may be late).

# What PCMON.COM runs for a reading, and the lines it prints, in order. Run it with /K: without,
# a script with an "int" sets the clocks back at its end, which restarts the chip's second.
clock_script() {
    printf '%s\r\n' 'wait until cmos 0a & 80 = 80 within 2 s' 'wait until cmos 0a & 80 = 00 within 2 s' \
        'cmos 00' 'cmos 02' 'cmos 04' 'cmos 07' 'cmos 08' 'cmos 09' 'cmos 32' 'int 21 ax=2a00' 'int 21 ax=2c00' \
        'int 1a ax=0400' 'int 1a ax=0200'
}

# Every line that arrives in COM1-FILE, stamped "SECONDS.MICROSECONDS LINE" into OUT, until the
# process PID has ended.
stamp_com1() {
    local com1=$1 out=$2 pid=$3
    : > "$out"
    tail --pid="$pid" -s 0.01 -n +1 -F "$com1" 2> /dev/null | while IFS= read -r line; do
        printf '%s %s\n' "$EPOCHREALTIME" "${line%$'\r'}"
    done >> "$out"
}

# A reading's values from the stamped lines after the line "vtr: read NAME": prints
# "STAMP CHIP-EPOCH DOS-EPOCH.HUNDREDTHS DOS-STAMP BIOS-DATE BIOS-TIME" (the chip's date and time
# as seconds since 1970 UTC, the time zone being the machine's own), or nothing.
clock_reading() {
    local stamped=$1 name=$2
    awk -v name="vtr: read $name" '
        function hex(s,    i, v) { v = 0; for (i = 1; i <= length(s); ++i) v = v * 16 + index("0123456789ABCDEF", toupper(substr(s, i, 1))) - 1; return v }
        index($0, name) { on = 1; n = 0; next }
        on && n < 13 { ++n; stamp[n] = $1; $1 = ""; sub(/^ /, ""); line[n] = $0 }
        END {
            if (n < 13) exit 1
            # lines 3-9: seconds, minutes, hours, day, month, year, century (BCD, as hex digits)
            printf "%s %s%s-%s-%sT%s:%s:%s", stamp[3], line[9], line[8], line[7], line[6], line[5], line[4], line[3]
            split(line[10], d, /[ =]/); split(line[11], t, /[ =]/)
            # AX=2A0w BX=0000 CX=yyyy DX=mmdd; AX=2C00 BX=0000 CX=hhmm DX=sshh (hex)
            printf " %d-%02d-%02dT%02d:%02d:%02d.%02d %s", hex(d[6]), hex(substr(d[8], 1, 2)),
                hex(substr(d[8], 3, 2)), hex(substr(t[6], 1, 2)), hex(substr(t[6], 3, 2)),
                hex(substr(t[8], 1, 2)), hex(substr(t[8], 3, 2)), stamp[11]
            split(line[12], bd, /[ =]/); split(line[13], bt, /[ =]/)
            printf " %s-%s-%s %s:%s:%s\n", bd[6], substr(bd[8], 1, 2), substr(bd[8], 3, 2), substr(bt[6], 1, 2),
                substr(bt[6], 3, 2), substr(bt[8], 1, 2)
        }' "$stamped"
}

# Seconds since 1970 of a date and time YYYY-MM-DDTHH:MM:SS[.FF] read as UTC; empty when invalid.
epoch_of() { date -u -d "${1/T/ }" +%s.%N 2> /dev/null; }

# Judges reading AFTER against reference BEFORE (both clock_reading lines): prints what each
# clock read and how far from the reference, one "FAIL: " line for each clock out of bounds.
judge_clocks() {
    local before=$1 after=$2
    local sync_stamp sync_chip stamp chip dos dos_stamp bios_date bios_time
    read -r sync_stamp sync_chip _ <<< "$before"
    read -r stamp chip dos dos_stamp bios_date bios_time <<< "$after"
    local ref0 chip_s dos_s
    ref0=$(epoch_of "$sync_chip") chip_s=$(epoch_of "$chip") dos_s=$(epoch_of "$dos")
    [ -n "$ref0" ] || { echo "FAIL: the reference reading of the chip is no date: $sync_chip"; return; }
    awk -v ref0="$ref0" -v t0="$sync_stamp" -v chip="$chip_s" -v chip_t="$stamp" -v dos="$dos_s" -v dos_t="$dos_stamp" \
        -v chip_text="$chip" -v dos_text="$dos" -v bios="$bios_date $bios_time" '
        function judge(what, text, value, at,    ref, off) {
            if (value == "") { printf "FAIL: %s read %s, no date and time\n", what, text; return }
            ref = ref0 + (at - t0); off = value - ref
            printf "%s read %s, %+.2f s from the reference\n", what, text, off
            if (off > 0.1) printf "FAIL: %s is %.2f s ahead of the reference\n", what, off
            if (off < -2) printf "FAIL: %s is %.2f s behind the reference\n", what, -off
        }
        BEGIN {
            judge("the chip", chip_text, chip, chip_t)
            judge("DOS", dos_text, dos, dos_t)
            printf "the BIOS (INT 1Ah 04h, 02h) read %s\n", bios
        }'
}
