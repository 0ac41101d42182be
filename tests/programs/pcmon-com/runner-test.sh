#!/usr/bin/env bash
# scripts/freedos/run.sh on one machine: exit statuses read back exactly (programs of two
# instructions that end with a given ERRORLEVEL), a file DOS wrote copied back, a run that never
# ends stopped at its limit as "timeout", a missing file and a name DOS cannot take refused.
# Usage: runner-test.sh RUN.SH qemu|bochs IMAGE WORK
set -u
run=$1 machine=$2 image=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# mov ax, 4C00h + N; int 21h
statuses="0 1 2 3 9 10 99 100 127 128 200 254 255"
programs=()
: > "$work/lines"
for n in $statuses; do
    printf "\\xb8\\x$(printf %02x "$n")\\x4c\\xcd\\x21" > "$work/E$n.COM"
    programs+=("$work/E$n.COM")
    printf 'E%s.COM\nCALL STATUS.BAT e%s\n' "$n" "$n" >> "$work/lines"
done
echo 'ECHO written by DOS>OUT.TXT' >> "$work/lines"
"$run" -s 2024-06-15T12:00:00 -g OUT.TXT "$machine" "$image" "$work/statuses" "$work/lines" "${programs[@]}" 2> "$work/err"
status=$?
[ $status -eq 0 ] || fail "the run ended with $status: $(cat "$work/err")"
got=$(tr -d '\r' < "$work/statuses/com1.txt" | grep '^vtr-dos: ')
want=$(for n in $statuses; do echo "vtr-dos: e$n status $n"; done; echo "vtr-dos: end")
[ "$got" = "$want" ] || fail "the statuses on COM1:"$'\n'"$got"$'\n'"expected:"$'\n'"$want"
[ "$(cat "$work/statuses/OUT.TXT" 2>/dev/null)" = $'written by DOS\r' ] || fail "OUT.TXT did not come back as DOS wrote it"

printf 'ECHO waiting>COM1\nPAUSE\n' > "$work/hang.lines"
t0=$(date +%s)
"$run" -l 5 "$machine" "$image" "$work/hang" "$work/hang.lines" 2> "$work/err"
status=$? took=$(($(date +%s) - t0))
[ $status -eq 124 ] || fail "a run that waits for a key ended with $status, not 124"
[ "$(cat "$work/err")" = timeout ] || fail "a run that waits for a key said '$(cat "$work/err")', not 'timeout'"
grep -q waiting "$work/hang/com1.txt" || fail "the run that hung never began"
[ $took -lt 60 ] || fail "the run of limit 5 s took $took s"

echo 'ECHO nothing written' > "$work/none.lines"
"$run" -g NONE.TXT "$machine" "$image" "$work/none" "$work/none.lines" 2> "$work/err"
status=$?
[ $status -eq 1 ] && grep -q 'no NONE.TXT' "$work/err" || fail "a missing NONE.TXT: status $status, '$(cat "$work/err")'"

cp "$work/E0.COM" "$work/toolongname.com"
"$run" "$machine" "$image" "$work/name" "$work/none.lines" "$work/toolongname.com" 2> "$work/err"
status=$?
[ $status -eq 2 ] && grep -q '8.3' "$work/err" || fail "a name DOS cannot take: status $status, '$(cat "$work/err")'"

[ $failed -eq 0 ] && echo "run.sh on $machine: statuses $statuses read back; OUT.TXT back; timeout at the limit; refusals"
exit $failed
