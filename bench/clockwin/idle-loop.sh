#!/usr/bin/env bash
# The idle event loop, side by side in one run with a bare ncurses clock (bare_clock, built from
# bench/clockwin/BareClock.cpp), each in an 80x25 pane of one tmux server:
#  1. idle: wake-ups a second (voluntary context switches), CPU time (schedstat) as a ratio, and
#     bytes to the terminal a second (tmux pipe-pane);
#  2. idle, with strace -c attached to both: system calls a second;
#  3. vantoro1 with help open (the bare program as before): wake-ups a second.
# Each phase lasts SECONDS (at least 30). Usage: bench/clockwin/idle-loop.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
secs=${2:-30}
build=$(cd "$build" && pwd)
tool=$build/vantoro1
bare=$build/bench/clockwin/bare_clock
[ -x "$tool" ] && [ -x "$bare" ] || { echo "build first: $tool and $bare" >&2; exit 1; }
command -v strace >/dev/null || { echo "strace is needed (apt-get install strace)" >&2; exit 1; }
[ "$secs" -ge 30 ] || { echo "measure for at least 30 s" >&2; exit 1; }
tmp=$(mktemp -d)
sock=vtr-idle-$$
cleanup() { tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT

# The program's own process: the pane's process, or its child when a shell stayed between.
pid_of() {
    local pid
    pid=$(tmux -L "$sock" display -p -t "$1" '#{pane_pid}')
    if [ "$(cat "/proc/$pid/comm")" != "$2" ]; then pid=$(awk '{print $1}' "/proc/$pid/task/$pid/children"); fi
    echo "$pid"
}
wakes() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
bytes() { stat -c %s "$1"; }
per_second() { awk -v a="$1" -v b="$2" -v s="$secs" 'BEGIN{printf "%.3f", (b-a)/s}'; }

printf 'set -g status off\nset -g escape-time 0\n' > "$tmp/tmux.conf"
tmux -L "$sock" -f "$tmp/tmux.conf" new-session -d -s tool -x 80 -y 25 -c "$build" "$tool"
tmux -L "$sock" new-session -d -s bare -x 80 -y 25 "$bare"
tmux -L "$sock" pipe-pane -o -t tool "cat > $tmp/tool.out"
tmux -L "$sock" pipe-pane -o -t bare "cat > $tmp/bare.out"
sleep 3   # past start-up: the first full draw is not the idle loop
tp=$(pid_of tool vantoro1)
bp=$(pid_of bare bare_clock)

# 1. Idle, nothing attached.
tw0=$(wakes "$tp"); bw0=$(wakes "$bp"); tc0=$(cpu_ns "$tp"); bc0=$(cpu_ns "$bp")
tb0=$(bytes "$tmp/tool.out"); bb0=$(bytes "$tmp/bare.out")
sleep "$secs"
tw1=$(wakes "$tp"); bw1=$(wakes "$bp"); tc1=$(cpu_ns "$tp"); bc1=$(cpu_ns "$bp")
tb1=$(bytes "$tmp/tool.out"); bb1=$(bytes "$tmp/bare.out")

# 2. System calls, both traced at once.
timeout -s INT "$secs" strace -c -p "$tp" -o "$tmp/tool.strace" 2>/dev/null &
timeout -s INT "$secs" strace -c -p "$bp" -o "$tmp/bare.strace" 2>/dev/null &
wait
calls() { awk '$NF == "total" {print $4}' "$1"; }
tcalls=$(calls "$tmp/tool.strace"); bcalls=$(calls "$tmp/bare.strace")

# 3. Help open.
tmux -L "$sock" send-keys -t tool F1
sleep 2
hw0=$(wakes "$tp"); hb0=$(wakes "$bp")
sleep "$secs"
hw1=$(wakes "$tp"); hb1=$(wakes "$bp")
tmux -L "$sock" send-keys -t tool Escape
sleep 0.5
tmux -L "$sock" send-keys -t tool M-q
tmux -L "$sock" send-keys -t bare q
sleep 0.5

ratio=$(awk -v t="$((tc1 - tc0))" -v b="$((bc1 - bc0))" 'BEGIN{ if (b > 0) printf "%.3f", t/b; else print "n/a" }')
echo "over ${secs} s each, idle unless said          vantoro1   bare ncurses clock"
printf 'wake-ups a second                            %8s   %8s\n' "$(per_second "$tw0" "$tw1")" "$(per_second "$bw0" "$bw1")"
printf 'system calls a second (strace -c)            %8s   %8s\n' "$(per_second 0 "$tcalls")" "$(per_second 0 "$bcalls")"
printf 'CPU time, ms                                 %8s   %8s   ratio %s\n' \
    "$(awk -v n="$((tc1 - tc0))" 'BEGIN{printf "%.2f", n/1e6}')" "$(awk -v n="$((bc1 - bc0))" 'BEGIN{printf "%.2f", n/1e6}')" "$ratio"
printf 'bytes to the terminal a second               %8s   %8s\n' "$(per_second "$tb0" "$tb1")" "$(per_second "$bb0" "$bb1")"
printf 'wake-ups a second, vantoro1 with help open   %8s   %8s\n' "$(per_second "$hw0" "$hw1")" "$(per_second "$hb0" "$hb1")"
echo "system calls by kind, vantoro1:"; sed -n '3,$p' "$tmp/tool.strace" | grep -v -- '----' | head -12
echo "system calls by kind, bare clock:"; sed -n '3,$p' "$tmp/bare.strace" | grep -v -- '----' | head -12
