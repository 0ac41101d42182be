#!/usr/bin/env bash
# A non-interactive guest check: boots the PC with the check folder, reads the serial output as
# TAP ("1..N", "ok ...", "not ok ...") and passes when all N checks passed and the guest ended well.
# Usage: run-check.sh BOOT.sh VM_DIR CHECK_DIR RTC_BASE
set -uo pipefail
boot=$1 vmdir=$2 check=$3 rtc=$4
out=$(timeout 120 "$boot" "$(cat "$vmdir/kernel.path")" "$vmdir/base.img" "$check" "$rtc" < /dev/null 2>&1)
status=$?
printf '%s\n' "$out"
plan=$(printf '%s\n' "$out" | sed -n 's/^1\.\.\([0-9]*\)\r\{0,1\}$/\1/p' | head -n1)
passed=$(printf '%s\n' "$out" | grep -c '^ok ')
failed=$(printf '%s\n' "$out" | grep -c '^not ok ')
[ "$status" -eq 0 ] || { echo "qemu ended with $status"; exit 1; }
[ -n "$plan" ] || { echo "no plan line from the guest"; exit 1; }
[ "$failed" -eq 0 ] && [ "$passed" -eq "$plan" ] || { echo "$passed of $plan passed, $failed failed"; exit 1; }
printf '%s\n' "$out" | grep -q '^\[guest exit 0\]' || { echo "the guest's check did not end with 0"; exit 1; }
