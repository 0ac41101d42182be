#!/bin/sh
# The comparison's table: whether compare.sh must find them the same, the script, an output and
# an expectation. "\r" stands for a carriage return, "\n" for a line end.
set -u
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
while IFS='|' read -r want script output expected; do
  [ -n "$want" ] || continue
  printf %b "$script" > "$tmp/script.pcm"
  printf %b "$output" > "$tmp/output"
  printf %b "$expected" > "$tmp/expected"
  if "$here/compare.sh" "$tmp/script.pcm" "$tmp/output" "$tmp/expected" > /dev/null 2>&1; then got=same; else got=differs; fi
  if [ "$got" != "$want" ]; then
    echo "expected '$want', got '$got': script '$script', output '$output', expectation '$expected'"
    failed=1
  fi
done <<'TABLE'
same|wait 1 s|01\r\n02\r\n|01\n02\n
same|wait 1 s|01\n02|01\n02\n
differs|wait 1 s|01\n|01\n02\n
same|wait 1 s|2228 us\n|- us\n
differs|wait 1 s|timeout\n|- us\n
differs|wait 1 s|us\n|- us\n
same|int 21 ax=2c00|AX=2C00 BX=0000 CX=173B DX=3B07 CF=0\n|AX=2C00 BX=0000 CX=173B DX=3B-- CF=0\n
differs|int 21 ax=2c00|AX=2C00 BX=0000 CX=173B DX=3A07 CF=0\n|AX=2C00 BX=0000 CX=173B DX=3B-- CF=0\n
differs|int 21 ax=2c00|AX=2C00 BX=0000 CX=173B DX=3B07 CF=1\n|AX=2C00 BX=0000 CX=173B DX=3B-- CF=0\n
differs|int 21 ax=2a00|AX=2A00 BX=0000 CX=07D0 DX=0101 CF=0\n|AX=2A00 BX=0000 CX=07D0 DX=01-- CF=0\n
same|int 1a ax=0000|AX=0001 BX=0000 CX=0000 DX=0007 CF=0\n|AX=0001 BX=0000 CX=0000 DX=---- CF=0\n
differs|int 1a ax=0000|AX=0000 BX=0000 CX=0000 DX=0007 CF=0\n|AX=0001 BX=0000 CX=0000 DX=---- CF=0\n
differs|int 1a ax=0000|AX=0001 BX=0000 CX=0018 DX=0007 CF=0\n|AX=0001 BX=0000 CX=0000 DX=---- CF=0\n
differs|int 1a ax=0200|AX=0200 BX=0000 CX=0000 DX=0000 CF=0\n|AX=0200 BX=0000 CX=0000 DX=---- CF=0\n
same|int 1a|AX=0001 BX=0000 CX=0000 DX=0007 CF=0\n|AX=0001 BX=0000 CX=0000 DX=---- CF=0\n
differs|int 1a ax=0200|AX=0000 BX=0000 CX=1200 DX=0100 CF=0\n|AX=0000 BX=0000 CX=1200 DX=0000 CF=0\n
same|int 1a ax=0200|AX=0000 BX=0000 CX=1200 DX=0100 CF=0\n|AX=0000 BX=0000 CX=1200 DX=0100 CF=0\n
differs|int 1a ax=0400|AX=0020 BX=0000 CX=2000 DX=0615 CF=0\n|AX=0400 BX=0000 CX=2000 DX=0615 CF=0\n
differs|int 1a ax=0100 cx=0018 dx=00a5|AX=0000 BX=0000 CX=0018 DX=00A6 CF=0\n|AX=0000 BX=0000 CX=0018 DX=00A5 CF=0\n
differs|int 21 ax=2c00|AX=0000 BX=0000 CX=173B DX=3B07 CF=0\n|AX=2C00 BX=0000 CX=173B DX=3B-- CF=0\n
same|int 21 ax=2c00|AX=0000 BX=0000 CX=173B DX=3B07 CF=0\n|AX=0000 BX=0000 CX=173B DX=3B-- CF=0\n
differs|int 21 ax=2a00|AX=2C00 BX=0000 CX=173B DX=3B07 CF=0\n|AX=2C00 BX=0000 CX=173B DX=3B-- CF=0\n
same|# int 1a ax=0200\ncmos 00\nint 1a ax=0200 # 02h\nwait 1 s\nINT 1A AX=0000\n|00\nAX=0000 BX=0000 CX=1200 DX=0100 CF=0\n1000000 us\nAX=0000 BX=0000 CX=0000 DX=0007 CF=0\n|00\nAX=0000 BX=0000 CX=1200 DX=0100 CF=0\n- us\nAX=0000 BX=0000 CX=0000 DX=---- CF=0\n
differs|int 1a ax=0200\nint 1a\n|AX=0000 BX=0000 CX=1200 DX=0100 CF=0\nAX=0000 BX=0000 CX=0000 DX=0007 CF=0\n|AX=0000 BX=0000 CX=1200 DX=0000 CF=0\nAX=0000 BX=0000 CX=0000 DX=---- CF=0\n
same|int 21 ax=2a00\nint 1a\n|AX=---- BX=---- CX=---- DX=---- CF=-\nAX=0000 BX=0000 CX=0000 DX=1234 CF=0\n|AX=---- BX=---- CX=---- DX=---- CF=-\nAX=0000 BX=0000 CX=0000 DX=---- CF=0\n
TABLE
exit $failed
