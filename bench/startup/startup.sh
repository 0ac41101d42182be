#!/usr/bin/env bash
# Start-up to the full first frame, side by side in one run: the bare ncurses clock drawing the
# same first frame (the ratios are to it), vantoro1, the three-row bare clock, and the terminal
# library's own start. Usage: bench/startup/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-300}
[ -x "$build/bench/startup/startup_bench" ] || { echo "startup.sh: no $build/bench/startup/startup_bench; build first" >&2; exit 1; }
exec "$build/bench/startup/startup_bench" "$runs" "$build/bench/startup/bare_frame_clock" "$build/vantoro1" \
    "$build/bench/clockwin/bare_clock" "$build/bench/startup/bare_start"
