#!/bin/sh
# compare.sh SCRIPT OUTPUT EXPECTED: whether a case's output equals its expectation once both are
# normalised (normalise.sh, which reads the script to know which call each register line answers);
# prints the difference and exits 1 when not.
set -eu
here=$(dirname "$0")
[ $# -eq 3 ] || { echo "usage: compare.sh SCRIPT OUTPUT EXPECTED" >&2; exit 2; }
for f in "$1" "$2" "$3"; do
  [ -r "$f" ] || { echo "compare.sh: cannot read $f" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A last line without its end counts as ended ($a\ adds the end where it is missing).
sed -e '$a\' "$2" | "$here/normalise.sh" "$1" > "$tmp/output"
sed -e '$a\' "$3" | "$here/normalise.sh" "$1" > "$tmp/expected"
diff -u --label expected --label output "$tmp/expected" "$tmp/output"
