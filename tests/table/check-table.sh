#!/usr/bin/env bash
# The table over a folder of cases on the PCs named, printed, with only what is known asserted:
# every emulated cell is "same"; a named PC must have its column; and each FACT holds.
# Usage: check-table.sh BUILD CASES PCS [FACT...]
#   PCS   comma-separated runners, as scripts/pc-table.sh -p takes them
#   FACT  COLUMN|CASE|TEXT: the cell of that column and case contains TEXT
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 cases=$2 pcs=$3
shift 3
table=$("$here/../../scripts/pc-table.sh" -b "$build" -c "$cases" -p "$pcs") || { echo "the table failed"; exit 1; }
printf '%s\n' "$table"
failed=0
header=$(printf '%s\n' "$table" | head -n 1)
# The cell of a column (by heading) in a case's row.
cell() {
    printf '%s\n' "$table" | awk -F' [|] ' -v col="$1" -v row="$2" '
        NR == 1 { for (i = 1; i <= NF; ++i) { h = $i; gsub(/^[|] | [|]$/, "", h); if (h == col) c = i } }
        NR > 2 && /^[|]/ { r = $1; sub(/^[|] /, "", r); if (r == row) { v = $c; sub(/ [|]$/, "", v); print v } }'
}
heading() {
    local h
    h=$(awk -v pc="$1" '$1 == pc { $1 = ""; sub(/^ /, ""); print }' "$here/../../scripts/pc-table/columns")
    echo "${h:-$1}"
}
for pc in ${pcs//,/ }; do
    h=$(heading "$pc")
    case $header in *"| $h |"*) ;; *) echo "FAIL: no column for $h"; failed=1 ;; esac
done
for c in "$cases"/*.pcm; do
    name=$(basename "$c" .pcm)
    got=$(cell Emulated "$name")
    [ "$got" = same ] || { echo "FAIL: the emulated PC differs from $name's expectation: $got"; failed=1; }
done
for fact in "$@"; do
    IFS='|' read -r col name text <<< "$fact"
    got=$(cell "$col" "$name")
    case $got in *"$text"*) echo "ok: $col, $name: $text" ;; *) echo "FAIL: $col, $name: no '$text' in: $got"; failed=1 ;; esac
done
exit $failed
