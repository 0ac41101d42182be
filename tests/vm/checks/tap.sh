# Sourced by the guest checks that set the real clocks: numbered TAP lines, and whether the real
# time is back (system clock within 0.1 s, chip within 1 s, no journal) against the anchor $A
# taken at the start.
J=/run/vantoro1-host.journal
n=0
ok() { n=$((n + 1)); echo "ok $n $*"; }
notok() { n=$((n + 1)); echo "not ok $n $*"; }
back() {
    v=$(./guest-clock check "$A")
    sys=$(echo "$v" | sed -n 's/.*system_ms=\([-0-9.]*\).*/\1/p')
    chip=$(echo "$v" | sed -n 's/.*chip_ms=\([-0-9.]*\).*/\1/p')
    if awk -v s="$sys" -v c="$chip" 'BEGIN { exit !(s < 100 && s > -100 && c < 1000 && c > -1000) }' && [ ! -e $J ]; then
        ok "$1: real time back ($v)"
    else
        notok "$1: real time not back ($v, journal $(ls $J 2>&1))"
    fi
}
