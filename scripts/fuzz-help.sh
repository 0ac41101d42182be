#!/usr/bin/env bash
# Fuzzes the help file reader with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz-help.sh [EXECUTIONS]     (default 10000000, shared among the jobs)
# Environment: FUZZ_DIR (default build-fuzz-help), FUZZ_JOBS (default: half the processors, at most 8).
# Seeds are help files compiled from help/topics. Crashing inputs land in $FUZZ_DIR/crashes/;
# keep each as a case of tests/tv/help/DamagedFileTest.cpp. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10000000}
dir=${FUZZ_DIR:-build-fuzz-help}
cpus=$(nproc)
jobs=${FUZZ_JOBS:-$(( cpus / 2 > 8 ? 8 : (cpus / 2 > 0 ? cpus / 2 : 1) ))}

# clang and its libFuzzer runtime, from Debian, when missing.
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in clang-14 libclang-rt-14-dev; do have_pkg "$pkg" || need+=("$pkg"); done
if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
root=$(pwd)

# The fuzzer and the help compiler from one clang build with the fuzzer and the sanitizers on.
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTR_FUZZ=ON \
    -DVTR_SANITIZE=ON -DBUILD_TESTING=OFF -DVTR_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target help_fuzz vtrhelpc
mkdir -p "$dir/seeds" "$dir/corpus" "$dir/crashes"

# The compiler makes the seeds: the whole help file and one file per topic source.
"$dir/help/vtrhelpc" -o "$dir/seeds/vtrhelp.hlp" help/topics/*.txt
for src in help/topics/*.txt; do
    "$dir/help/vtrhelpc" -o "$dir/seeds/$(basename "$src" .txt).hlp" "$src" 2>/dev/null || true
done

per_job=$(( (runs + jobs - 1) / jobs ))
echo "fuzzing: $jobs job(s) x $per_job executions"
rm -f "$dir"/fuzz-*.log
(
    cd "$dir"
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./fuzz/help_fuzz -runs="$per_job" -jobs="$jobs" \
        -workers="$jobs" -max_len=16384 -malloc_limit_mb=64 -dict="$root/fuzz/help.dict" \
        -artifact_prefix=crashes/ corpus seeds >/dev/null 2>&1 || true
)

total=0
for log in "$dir"/fuzz-*.log; do
    n=$(grep -oE 'Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' || true)
    if [ -z "$n" ]; then
        echo "job log $log has no completion line:"; tail -20 "$log"
    else
        total=$(( total + n ))
    fi
done
crashes=$(find "$dir/crashes" -type f | wc -l)
echo "executions: $total; crashing inputs: $crashes (in $dir/crashes)"
[ "$crashes" -eq 0 ]
