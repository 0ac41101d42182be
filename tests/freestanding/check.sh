#!/usr/bin/env bash
# Compiles one library's files as freestanding 32-bit code and fails on what the compiler refuses
# there (exceptions, type information at run time, 128-bit integers), on any warning, and on a
# header of the hosted library or of the system that one of our own files includes: streams and
# stdio, time and threads, signals, locales, errno, files and the POSIX calls. What the standard
# library's own headers include is theirs.
# Usage: check.sh CXX DIR SOURCE_ROOT BINARY_ROOT
#   DIR holds flags, includes, defines and files, one a line.
set -euo pipefail
[ $# -eq 4 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
cxx=$1 dir=$2 source_root=$3 binary_root=$4

mapfile -t flags < "$dir/flags"
mapfile -t includes < "$dir/includes"
mapfile -t defines < "$dir/defines"
mapfile -t files < "$dir/files"
args=("${flags[@]}")
for i in "${includes[@]}"; do [ -z "$i" ] || args+=("-I$i"); done
for d in "${defines[@]}"; do [ -z "$d" ] || args+=("-D$d"); done

hosted='(cstdio|stdio\.h|iostream|istream|ostream|fstream|sstream|spanstream|syncstream|iomanip|ios|streambuf|print|format|chrono|ctime|time\.h|thread|mutex|shared_mutex|condition_variable|future|stop_token|semaphore|latch|barrier|filesystem|csignal|signal\.h|clocale|locale\.h|locale|codecvt|cerrno|errno\.h|unistd\.h|fcntl\.h|pthread\.h|dirent\.h|termios\.h|poll\.h|sys/[^/]*\.h)'

# -H names each header the compiler opens, one line each, with a dot for every level of nesting:
# the hosted ones whose includer is ours.
hosted_includes() {
    awk -v main="$1" -v source="$source_root/" -v binary="$binary_root/" -v hosted="(^|/)$hosted\$" '
        function ours(path) { return substr(path, 1, 1) != "/" || index(path, source) == 1 || index(path, binary) == 1 }
        /^\.+ / {
            depth = index($0, " ") - 1
            path = substr($0, depth + 2)
            at[depth] = path
            includer = depth == 1 ? main : at[depth - 1]
            if (ours(includer) && !ours(path) && path ~ hosted) print includer ": includes " path
        }'
}

status=0
for file in "${files[@]}"; do
    [ -n "$file" ] || continue
    if out=$("$cxx" "${args[@]}" -H -c "$file" -o "$dir/check.o" 2>&1); then
        compiled=yes
    else
        compiled=no
    fi
    found=$(printf '%s\n' "$out" | hosted_includes "$file")
    if [ $compiled = no ]; then
        # The compiler's messages without the header tree and its advice on include guards.
        printf '%s\n' "$out" | grep -v '^\.\+ ' | sed '/^Multiple include guards may be useful for:$/,$d'
        echo "FAILED: $file"
        status=1
    fi
    if [ -n "$found" ]; then
        printf '%s\n' "$found"
        echo "FAILED: $file: a hosted header"
        status=1
    fi
done
rm -f "$dir/check.o"
[ $status -eq 0 ] && echo "${#files[@]} files compile as freestanding 32-bit code: ${flags[*]}"
exit $status
