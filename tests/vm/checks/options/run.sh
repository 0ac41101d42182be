#!/bin/sh
# vantoro1-host's two options answer on standard output with status 0 and never start the tool;
# a word they do not know is a palette word, so the tool starts (and stops at once here, with its
# standard input not a terminal) instead of being refused as an option.
echo "1..4"
out=$(./vantoro1-host --help 2>err); status=$?
[ $status -eq 0 ] && [ "$out" = "usage: vantoro1-host [--help] [--version] [M|B]" ] && [ ! -s err ] \
    && echo "ok 1 --help" || echo "not ok 1 --help: $status '$out' '$(cat err)'"
out=$(./vantoro1-host --version 2>err); status=$?
case "$out" in "vantoro1-host (vantoro1) "[0-9]*.[0-9]*.[0-9]*) ok=yes ;; *) ok=no ;; esac
[ $status -eq 0 ] && [ $ok = yes ] && [ ! -s err ] \
    && echo "ok 2 --version: $out" || echo "not ok 2 --version: $status '$out' '$(cat err)'"
out=$(./vantoro1-host B --help < /dev/null 2>err); status=$?
[ $status -eq 0 ] && [ "${out%% *}" = "usage:" ] && echo "ok 3 --help after the palette" || echo "not ok 3 $status '$out'"
out=$(./vantoro1-host -x < /dev/null 2>err); status=$?
[ $status -eq 1 ] && [ -z "$out" ] && ! grep -q option err \
    && echo "ok 4 -x is a palette word: $(cat err)" || echo "not ok 4 -x: $status '$out' '$(cat err)'"
