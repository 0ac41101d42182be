#!/usr/bin/env bash
# Runs every case of a folder on every PC this machine can start and prints two Markdown tables,
# a row per case and a column per PC: a summary (a cell is "same", or how many lines differ and
# the cause of the first departure), then the detail ("same" where the PC's output equals the
# case's hand-written expectation once both are normalised, else the lines that differ).
#
# Usage: scripts/pc-table.sh [-b BUILD] [-c CASES] [-n NORMALISER] [-p PC,PC...] [-j JOBS] [-o DIR]
#   BUILD       the build folder (default build)
#   CASES       a folder of NAME.pcm with NAME.expected beside each (default suite/cases)
#   NORMALISER  a command given the case's script as its last argument that reads the case's output
#               or expectation on standard input and writes what is compared (default:
#               suite/normalise.sh, the suite's own)
#   PC          the columns, in this order (default every runner in scripts/pc-table/)
#   JOBS        runs of the real-time PCs at the same time (default 1: a virtual PC that waits for
#               a processor misses the chip's update of about 100 us, and its waits time out);
#               the emulated PC runs on every processor
#   DIR         keeps each run's output, messages, status and time there (default a temporary
#               folder); NAME.got is the output as compared
#
# A PC is a runner, scripts/pc-table/PC.sh, with these verbs:
#   PC.sh available BUILD        status 0 when the PC can be started here, else one line saying why
#   PC.sh prepare BUILD WORK     once before the runs (an image to build, for example)
#   PC.sh run BUILD WORK CASE    the case's output on standard output as the PC gives it, the
#                                messages on standard error, and the program's status
#   PC.sh version BUILD WORK     after the runs: one line naming the PC's programs and versions
# Columns without a runner, or whose PC is not available, are named under the tables. The named
# departures (scripts/pc-table/departures) give the summary its causes.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
runners=$here/pc-table
departures=$runners/departures
build=$root/build cases=$root/suite/cases normaliser="" pcs="" jobs=1 keep=""
# Every PC the table knows, in its column order (scripts/pc-table/columns); a runner of another
# name comes after them, headed by its name.
known_pcs() { sed -n 's/^\([a-z0-9-]*\) .*/\1/p' "$runners/columns"; }
heading() {
    local h
    h=$(awk -v pc="$1" '$1 == pc { $1 = ""; sub(/^ /, ""); print }' "$runners/columns")
    echo "${h:-$1}"
}

while getopts "b:c:n:p:j:o:" opt; do
    case $opt in
    b) build=$(cd "$OPTARG" 2>/dev/null && pwd) || { echo "pc-table.sh: no build folder $OPTARG" >&2; exit 2; } ;;
    c) cases=$(cd "$OPTARG" 2>/dev/null && pwd) || { echo "pc-table.sh: no folder of cases $OPTARG" >&2; exit 2; } ;;
    n) normaliser=$OPTARG ;;
    p) pcs=${OPTARG//,/ } ;;
    j) jobs=$OPTARG
       [[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "pc-table.sh: -j takes a number of runs, not '$jobs'" >&2; exit 2; } ;;
    o) keep=$OPTARG ;;
    *) sed -n '/^# Usage/,/^#   DIR/p' "$0" >&2; exit 2 ;;
    esac
done
[ -n "$normaliser" ] || normaliser=$root/suite/normalise.sh
[ -n "$pcs" ] || pcs=$( (known_pcs; for r in "$runners"/*.sh; do basename "$r" .sh; done) | awk '!seen[$0]++')
shopt -s nullglob
case_files=("$cases"/*.pcm)
[ ${#case_files[@]} -gt 0 ] || { echo "pc-table.sh: no cases (*.pcm) in $cases" >&2; exit 2; }
for c in "${case_files[@]}"; do
    [ -f "${c%.pcm}.expected" ] || { echo "pc-table.sh: $c has no ${c%.pcm}.expected" >&2; exit 2; }
done

if [ -n "$keep" ]; then mkdir -p "$keep" && work=$(cd "$keep" && pwd); else work=$(mktemp -d); trap 'rm -rf "$work"' EXIT; fi
columns=() notes=()
for pc in $pcs; do
    runner=$runners/$pc.sh
    if [ ! -x "$runner" ]; then
        notes+=("$(heading "$pc"): no runner yet (scripts/pc-table/$pc.sh)")
        continue
    fi
    if ! why=$("$runner" available "$build" 2>&1); then
        notes+=("$(heading "$pc"): not available here: ${why:-no reason given}")
        continue
    fi
    mkdir -p "$work/$pc"
    echo "pc-table.sh: preparing $(heading "$pc")" >&2
    if ! why=$("$runner" prepare "$build" "$work/$pc" 2>&1); then
        notes+=("$(heading "$pc"): could not be prepared: $(printf '%s' "$why" | tail -n 1)")
        continue
    fi
    columns+=("$pc")
done

# Every run; each leaves NAME.out, NAME.err, NAME.status and NAME.took (milliseconds) in its
# PC's folder, and says on standard error what it is running.
runs() {
    for pc in "${columns[@]}"; do
        if [ "$1" = emulated ] && [ "$pc" != emulated ]; then continue; fi
        if [ "$1" = others ] && [ "$pc" = emulated ]; then continue; fi
        for c in "${case_files[@]}"; do printf '%s\t%s\n' "$pc" "$c"; done
    done
}
run_all() {
    xargs -P "$1" -d '\n' -n 1 bash -c '
    IFS=$'"'"'\t'"'"' read -r pc case <<< "$1"
    name=$(basename "$case" .pcm)
    echo "pc-table.sh: running $pc $name" >&2
    t0=$(date +%s%N)
    "'"$runners"'/$pc.sh" run "'"$build"'" "'"$work"'/$pc" "$case" > "'"$work"'/$pc/$name.out" 2> "'"$work"'/$pc/$name.err"
    echo $? > "'"$work"'/$pc/$name.status"
    echo $((($(date +%s%N) - t0) / 1000000)) > "'"$work"'/$pc/$name.took"' _
}
start=$(date +%s)
runs emulated | run_all "$(nproc)"
runs others | run_all "$jobs"
took=$(( $(date +%s) - start ))

# One case on one PC: its detailed cell and its summary cell, a line each. A line the PC printed as
# dashes (pcmon.img's int 21, which has no DOS to call) is "no DOS", once, not a difference.
cells() {
    local pc=$1 c=$2 name out err status
    name=$(basename "$c" .pcm)
    out=$work/$pc/$name.out err=$work/$pc/$name.err
    status=$(cat "$work/$pc/$name.status" 2>/dev/null || echo "?")
    sed -e '$a\' "$out" | $normaliser "$c" > "$work/$pc/$name.got"
    sed -e '$a\' "${c%.pcm}.expected" | $normaliser "$c" > "$work/$pc/$name.want"
    awk -v pc="$pc" -v cs="$name" -v status="$status" -v message="$(head -n 1 "$err" | tr -d '\r|')" '
        BEGIN { nodos = "AX=---- BX=---- CX=---- DX=---- CF=-" }
        # A departure: the PCs (a comma list), the cases (a glob), the line, its text, its cause.
        function globbed(g) { gsub(/[.]/, "[.]", g); gsub(/[*]/, ".*", g); gsub(/[?]/, ".", g); return "^" g "$" }
        FILENAME == ARGV[1] {
            if ($0 ~ /^#/ || NF == 0) next
            split($0, f, / [|] /); split(f[1], key, / +/)
            if (index("," key[1] ",", "," pc ",") && cs ~ globbed(key[2])) cause[key[3]] = f[3]
            next
        }
        FILENAME == ARGV[2] { want[FNR] = $0; nwant = FNR; next }
        { got[FNR] = $0; ngot = FNR }
        END {
            n = nwant > ngot ? nwant : ngot; shown = 0; count = 0; text = ""; first = ""; named = ""; causes = 0; dos = 0
            for (i = 1; i <= n; ++i) {
                g = (i in got) ? "`" got[i] "`" : "none"; w = (i in want) ? "`" want[i] "`" : "none"
                if (g == w) continue
                if ((i in got) && got[i] == nodos) { dos = 1; continue }
                ++count
                line = "line " i ": " g " (" w ")"
                if (first == "") first = line
                # The summary names up to three causes, in the order of their lines.
                if ((i in cause) && !(cause[i] in seen) && causes < 3) { seen[cause[i]]; named = named (causes++ ? "; " : "") cause[i] }
                if (shown < 4) { text = text (text == "" ? "" : "<br>") line; ++shown }
            }
            if (count > shown) text = text "<br>and " count - shown " more"
            if (dos) text = "no DOS" (text == "" ? "" : "<br>" text)
            if (status != "0") text = "status " status (message == "" ? "" : ": " message) (text == "" ? "" : "<br>" text)
            print text == "" ? "same" : text
            brief = status != "0" ? "status " status (("status" in cause) ? " (" cause["status"] ")" : "") : ""
            if (dos) brief = brief (brief == "" ? "" : ", ") "no DOS"
            if (count > 0)
                brief = brief (brief == "" ? "" : ", ") count (count == 1 ? " line: " : " lines: ") (named != "" ? named : first)
            print brief == "" ? "same" : brief
        }' "$departures" "$work/$pc/$name.want" "$work/$pc/$name.got" | tr -d '|'
}
for c in "${case_files[@]}"; do
    for pc in "${columns[@]}"; do cells "$pc" "$c" > "$work/$pc/$(basename "$c" .pcm).cells"; done
done
table() {
    local row=$1
    printf '| Case |'
    for pc in "${columns[@]}"; do printf ' %s |' "$(heading "$pc")"; done
    printf '\n|---|'
    for pc in "${columns[@]}"; do printf -- '---|'; done
    printf '\n'
    for c in "${case_files[@]}"; do
        printf '| %s |' "$(basename "$c" .pcm)"
        for pc in "${columns[@]}"; do printf ' %s |' "$(sed -n "${row}p" "$work/$pc/$(basename "$c" .pcm).cells")"; done
        printf '\n'
    done
}
table 2
printf '\n'
table 1
printf '\nA cell of the second table lists each line that differs as `what the PC printed` (`the expectation`), both normalised by `%s`; "no DOS" stands for the `int 21` lines of a PC without DOS; "status N" is the run'"'"'s status with its first message. The first table counts those lines and names the causes of the first of them (scripts/pc-table/departures), else shows the first.\n' "${normaliser#"$root"/}"
printf '%s cases on %s PCs in %s s (the real-time PCs %s at a time):' "${#case_files[@]}" "${#columns[@]}" "$took" "$jobs"
for pc in "${columns[@]}"; do
    printf ' %s %s s%s' "$(heading "$pc")" "$(cat "$work/$pc"/*.took | awk '{ s += $1 } END { printf "%.0f", s / 1000 }')" \
        "$([ "$pc" = "${columns[-1]}" ] && echo . || echo ,)"
done
printf '\n'
for pc in "${columns[@]}"; do
    v=$("$runners/$pc.sh" version "$build" "$work/$pc" 2>/dev/null | head -n 1)
    [ -z "$v" ] || printf -- '- %s: %s\n' "$(heading "$pc")" "$v"
done
for n in "${notes[@]}"; do printf -- '- %s\n' "$n"; done
exit 0
