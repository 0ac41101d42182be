#!/usr/bin/env bash
# Bochs with its own BIOS and the DOS boot floppy: PCMON.COM booted from it, one boot a case
# (scripts/freedos/). See scripts/pc-table.sh for the verbs.
exec "$(dirname "$0")/../freedos/table-column.sh" bochs "$@"
