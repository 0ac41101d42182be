#!/usr/bin/env bash
# The table over a folder of cases on the PCs named, printed, with only what is known asserted:
# every emulated cell is "same"; a named PC must have its column; each FACT holds; and each named
# departure (scripts/pc-table/departures) of a case and a PC in the table reads as named there,
# unless it is marked as moving from run to run.
# Usage: check-table.sh BUILD CASES PCS [FACT...]
#   PCS   comma-separated runners, as scripts/pc-table.sh -p takes them
#   FACT  COLUMN|CASE|TEXT: the cell of that column and case contains TEXT
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts
build=$1 cases=$2 pcs=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
table=$("$scripts/pc-table.sh" -b "$build" -c "$cases" -p "$pcs" -o "$work") || { echo "the table failed"; exit 1; }
printf '%s\n' "$table"
failed=0
# The detailed table is the second: its heading line and its rows.
detail=$(printf '%s\n' "$table" | awk '/^[|] Case [|]/ { ++t } t == 2 && /^[|]/')
header=$(printf '%s\n' "$detail" | head -n 1)
# The cell of a column (by heading) in a case's row.
cell() {
    printf '%s\n' "$detail" | awk -F' [|] ' -v col="$1" -v row="$2" '
        NR == 1 { for (i = 1; i <= NF; ++i) { h = $i; gsub(/^[|] | [|]$/, "", h); if (h == col) c = i } }
        NR > 2 && /^[|]/ { r = $1; sub(/^[|] /, "", r); if (r == row) { v = $c; sub(/ [|]$/, "", v); print v } }'
}
heading() {
    local h
    h=$(awk -v pc="$1" '$1 == pc { $1 = ""; sub(/^ /, ""); print }' "$scripts/pc-table/columns")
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
# The departures, against each run's output as compared (NAME.got); * and ? in a text stand for
# what moves.
while IFS= read -r entry; do
    case $entry in '#'* | '') continue ;; esac
    read -r some_pcs some_cases line <<< "${entry%% | *}"
    rest=${entry#* | } text=${rest%% | *} cause=${rest#* | }
    for pc in ${some_pcs//,/ }; do
        for got_file in "$work/$pc"/$some_cases.got; do
            [ -f "$got_file" ] || continue
            name=$(basename "$got_file" .got)
            what="$(heading "$pc"), $name $([ "$line" = status ] || echo "line ")$line"
            [ "$text" != "~" ] || { echo "moves, not asserted: $what: $cause"; continue; }
            if [ "$line" = status ]; then
                got=$(cat "$work/$pc/$name.status") want=0
            else
                got=$(sed -n "${line}p" "$got_file") want=$(sed -n "${line}p" "$work/$pc/$name.want")
            fi
            # shellcheck disable=SC2053 # the text is a pattern
            if [[ $got == $text ]] && [ "$got" != "$want" ]; then
                echo "ok: $what: $cause"
            else
                version=$(printf '%s\n' "$table" | sed -n "s/^- $(heading "$pc"): //p" | head -n 1)
                echo "FAIL: $what (${version:-version unknown}), named '$cause': '$text' expected, '$got' read (the plain PC's: '$want')"
                failed=1
            fi
        done
    done
done < "$scripts/pc-table/departures"
exit $failed
