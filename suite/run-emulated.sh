#!/bin/sh
# run-emulated.sh PCMON CASE.pcm: runs a case on the emulated PC and compares its output with
# CASE.expected (compare.sh). The run must end with status 0 and nothing on standard error.
set -eu
here=$(dirname "$0")
[ $# -eq 2 ] || { echo "usage: run-emulated.sh PCMON CASE.pcm" >&2; exit 2; }
case=$2
expected=${case%.pcm}.expected
[ -r "$case" ] || { echo "run-emulated.sh: cannot read $case" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
"$1" < "$case" > "$tmp/output" 2> "$tmp/errors" || status=$?
if [ "$status" -ne 0 ] || [ -s "$tmp/errors" ]; then
  echo "pcmon ended with status $status:" >&2
  cat "$tmp/errors" >&2
  exit 1
fi
"$here/compare.sh" "$case" "$tmp/output" "$expected"
