#!/bin/sh
# The comparison's table: an output line, an expectation line, and whether compare.sh must find
# them the same. "\r" stands for a carriage return.
set -u
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
while IFS='|' read -r want output expected; do
  [ -n "$want" ] || continue
  printf %b "$output" > "$tmp/output"
  printf %b "$expected" > "$tmp/expected"
  if "$here/compare.sh" "$tmp/output" "$tmp/expected" > /dev/null 2>&1; then got=same; else got=differs; fi
  if [ "$got" != "$want" ]; then
    echo "expected '$want', got '$got': output '$output', expectation '$expected'"
    failed=1
  fi
done <<'TABLE'
same|01\r\n02\r\n|01\n02\n
same|01\n02|01\n02\n
differs|01\n|01\n02\n
same|2228 us\n|- us\n
differs|timeout\n|- us\n
differs|us\n|- us\n
same|AX=2C00 BX=0000 CX=173B DX=3B07 CF=0\n|AX=2C00 BX=0000 CX=173B DX=3B-- CF=0\n
differs|AX=2C00 BX=0000 CX=173B DX=3A07 CF=0\n|AX=2C00 BX=0000 CX=173B DX=3B-- CF=0\n
differs|AX=2C00 BX=0000 CX=173B DX=3B07 CF=1\n|AX=2C00 BX=0000 CX=173B DX=3B-- CF=0\n
differs|AX=2A00 BX=0000 CX=07D0 DX=0101 CF=0\n|AX=2A00 BX=0000 CX=07D0 DX=01-- CF=0\n
same|AX=0001 BX=0000 CX=0000 DX=0007 CF=0\n|AX=0001 BX=0000 CX=0000 DX=---- CF=0\n
differs|AX=0000 BX=0000 CX=0000 DX=0007 CF=0\n|AX=0001 BX=0000 CX=0000 DX=---- CF=0\n
differs|AX=0001 BX=0000 CX=0018 DX=0007 CF=0\n|AX=0001 BX=0000 CX=0000 DX=---- CF=0\n
differs|AX=0200 BX=0000 CX=0000 DX=0000 CF=0\n|AX=0200 BX=0000 CX=0000 DX=---- CF=0\n
TABLE
exit $failed
