#!/usr/bin/env bash
# Runs the table of some cases on some PCs several times: every cell must be the same each time.
# Usage: repeat-table.sh BUILD PCS RUNS CASE.pcm...
#   PCS   comma-separated runners, as scripts/pc-table.sh -p takes them
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 pcs=$2 runs=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cases"
for c in "$@"; do cp "$c" "${c%.pcm}.expected" "$work/cases/"; done
failed=0
for ((i = 1; i <= runs; ++i)); do
    # The tables' rows: the cells, without the run's time.
    "$here/../../scripts/pc-table.sh" -b "$build" -c "$work/cases" -p "$pcs" 2> /dev/null | grep '^|' > "$work/table.$i" ||
        { echo "FAIL: run $i of the table failed"; exit 1; }
    echo "run $i:"
    cat "$work/table.$i"
    [ "$i" -eq 1 ] || cmp -s "$work/table.1" "$work/table.$i" ||
        { echo "FAIL: run $i differs from run 1:"; diff "$work/table.1" "$work/table.$i"; failed=1; }
done
[ "$(wc -l < "$work/table.1")" -gt 2 ] || { echo "FAIL: no rows"; failed=1; }
exit $failed
