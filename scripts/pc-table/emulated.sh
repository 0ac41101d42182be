#!/usr/bin/env bash
# The emulated PC: build/pcmon, in virtual time. See scripts/pc-table.sh for the verbs.
set -u
verb=$1 build=$2
case $verb in
available) [ -x "$build/pcmon" ] || { echo "no $build/pcmon (build the project)"; exit 1; } ;;
prepare) ;;
run) exec "$build/pcmon" "$4" ;;
version) "$build/pcmon" --version ;;
*) echo "emulated.sh: unknown verb $verb" >&2; exit 2 ;;
esac
