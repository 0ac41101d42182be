#!/usr/bin/env bash
# Builds vantoro1, runs every test, then runs the unit tests again under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
jobs=$(nproc)

# Tests and benchmarks on, also in a build folder that the quick run configured without them; the
# emulator tests on too, so a kernel that cannot be had fails the run.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVTR_BENCH=ON -DVTR_EMULATOR_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVTR_SANITIZE=ON -DVTR_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
# ncurses' own leftovers are suppressed; a leak of the project's code still fails the run. The
# full unwinder at malloc reaches the library's frames past code without frame pointers.
suppressions=$PWD/scripts/lsan-ncurses.supp
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$suppressions" \
    ctest --output-on-failure -j "$jobs" -L unit)
