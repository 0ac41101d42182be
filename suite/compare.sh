#!/bin/sh
# compare.sh OUTPUT EXPECTED: whether a case's output equals its expectation once both are
# normalised (normalise.sed); prints the difference and exits 1 when not.
set -eu
here=$(dirname "$0")
[ $# -eq 2 ] || { echo "usage: compare.sh OUTPUT EXPECTED" >&2; exit 2; }
for f in "$1" "$2"; do
  [ -r "$f" ] || { echo "compare.sh: cannot read $f" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A last line without its end counts as ended ($a\ adds the end where it is missing).
sed -E -f "$here/normalise.sed" -e '$a\' "$1" > "$tmp/output"
sed -E -f "$here/normalise.sed" -e '$a\' "$2" > "$tmp/expected"
diff -u --label expected --label output "$tmp/expected" "$tmp/output"
