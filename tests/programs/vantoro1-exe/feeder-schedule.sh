#!/usr/bin/env bash
# Makes a FEEDER.COM: the feeder's code (FEEDER.BIN) with a schedule appended.
# Usage: feeder-schedule.sh FEEDER.BIN OUT.COM ENTRY...
#   ENTRY  TICKS:key:WORD       the key word (scan code, character; hex) into the keyboard buffer
#          TICKS:copy           a copy of the text screen
#          TICKS:until:OFF:BYTE wait until text memory at OFF (hex) holds BYTE (hex)
#   TICKS  timer ticks (about 18.2 a second) after the previous entry has acted
set -u
[ $# -ge 2 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
bin=$1 out=$2
shift 2
word() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
{
    cat "$bin" || exit 2
    for entry in "$@"; do
        IFS=: read -r ticks what a b <<< "$entry"
        [[ $ticks =~ ^[0-9]+$ ]] || { echo "feeder-schedule.sh: no tick count in '$entry'" >&2; exit 2; }
        case $what in
        key) [[ $a =~ ^[0-9A-Fa-f]{4}$ ]] && [ $((16#$a)) -lt $((16#FFF0)) ] || { echo "feeder-schedule.sh: bad key in '$entry'" >&2; exit 2; }
             word "$ticks"; word $((16#$a)); word 0; word 0 ;;
        copy) word "$ticks"; word $((16#FFF0)); word 0; word 0 ;;
        until) [[ $a =~ ^[0-9A-Fa-f]{1,4}$ && $b =~ ^[0-9A-Fa-f]{1,2}$ ]] || { echo "feeder-schedule.sh: bad wait in '$entry'" >&2; exit 2; }
               word "$ticks"; word $((16#FFF1)); word $((16#$a)); word $((16#$b)) ;;
        *) echo "feeder-schedule.sh: no action '$what' in '$entry'" >&2; exit 2 ;;
        esac
    done
    word 0; word $((16#FFFF)); word 0; word 0
} > "$out"
