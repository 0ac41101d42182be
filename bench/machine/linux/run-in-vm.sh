#!/usr/bin/env bash
# Runs host_bench inside a throwaway virtual PC and prints its figures. Usage: run-in-vm.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../../.." && pwd)
vm="$src/scripts/vm"
kernel=$("$vm/kernel.sh")
"$vm/base-image.sh" "$build/vm/bench-base.img" vt100 "$build/bench/machine/linux/host_bench"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
chmod 755 "$dir"
cp "$build/bench/machine/linux/host_bench" "$dir/"
printf '#!/bin/sh\n./host_bench --benchmark_min_time=0.5\n' > "$dir/run.sh"
chmod +x "$dir/run.sh"
"$vm/boot.sh" "$kernel" "$build/vm/bench-base.img" "$dir" 2026-03-14T15:09:26 < /dev/null
