#!/usr/bin/env bash
# Measures the running tool, side by side in one run:
#  - idle CPU over 20 s in tmux, beside `watch -n1 date` (process and children), as a ratio;
#  - the refresh latency after each change of the DOS second (median and 99th percentile, >= 60 s);
#  - bytes written to the terminal per second in steady state.
# Usage: bench/clockwin/live-clock.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
build=$(cd "$build" && pwd)
bin=$build/vantoro1
probe=$build/bench/clockwin/vantoro1_latency_probe
[ -x "$bin" ] && [ -x "$probe" ] || { echo "build first: $bin and $probe" >&2; exit 1; }
tmp=$(mktemp -d)
sock=vtr-bench-$$
cleanup() { tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
hz=$(getconf CLK_TCK)

# CPU ticks of a process and its waited-for children: utime stime cutime cstime.
ticks() { awk '{print $14 + $15 + $16 + $17}' "/proc/$1/stat"; }
# Nanoseconds a single-threaded process has spent on a CPU (finer than ticks; no children).
runtime_ns() { awk '{print $1}' "/proc/$1/schedstat"; }

printf 'set -g status off\nset -g escape-time 0\n' > "$tmp/tmux.conf"
tmux -L "$sock" -f "$tmp/tmux.conf" new-session -d -s tool -x 80 -y 25 -c "$build" "$bin"
tmux -L "$sock" new-session -d -s watch -x 80 -y 25 "watch -n1 date"
tmux -L "$sock" pipe-pane -o -t tool "cat > $tmp/tool.out"
sleep 3   # past start-up: the first full draw is not steady state
tool_pid=$(tmux -L "$sock" display -p -t tool '#{pane_pid}')
watch_pid=$(tmux -L "$sock" display -p -t watch '#{pane_pid}')
t0=$(ticks "$tool_pid"); w0=$(ticks "$watch_pid"); b0=$(stat -c %s "$tmp/tool.out"); n0=$(runtime_ns "$tool_pid")
sleep 20
t1=$(ticks "$tool_pid"); w1=$(ticks "$watch_pid"); b1=$(stat -c %s "$tmp/tool.out"); n1=$(runtime_ns "$tool_pid")
tmux -L "$sock" send-keys -t tool M-q
tmux -L "$sock" kill-session -t watch

tool_cpu=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN{printf "%.3f", (b-a)/hz}')
watch_cpu=$(awk -v a="$w0" -v b="$w1" -v hz="$hz" 'BEGIN{printf "%.3f", (b-a)/hz}')
tool_exact=$(awk -v a="$n0" -v b="$n1" 'BEGIN{printf "%.4f", (b-a)/1e9}')
ratio=$(awk -v t="$tool_exact" -v w="$watch_cpu" 'BEGIN{ if (w > 0) printf "%.3f", t/w; else print "n/a" }')
bps=$(awk -v a="$b0" -v b="$b1" 'BEGIN{printf "%.1f", (b-a)/20}')

# The latency probe: the same program with a stopwatch around its refresh, for 65 s.
tmux -L "$sock" new-session -d -s probe -x 80 -y 25 -c "$build" "$probe 65 $tmp/latency.txt"
for _ in $(seq 1 90); do [ -s "$tmp/latency.txt" ] && break; sleep 1; done
latency=$(cat "$tmp/latency.txt" 2>/dev/null || echo "no result")

echo "idle CPU over 20 s: vantoro1 ${tool_exact} s (${tool_cpu} s in ticks), watch -n1 date ${watch_cpu} s, ratio ${ratio}"
echo "terminal output in steady state: ${bps} bytes/s"
echo "refresh latency after the DOS second changes: ${latency}"
