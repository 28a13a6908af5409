#!/bin/sh
# check-usage.sh PROGRAM NAME: --help prints the usage to standard output and exits 0, --version
# prints "NAME VERSION" and exits 0, and an unknown option exits 2 with the usage on standard error
# and nothing on standard output.
program=$1 name=$2
out=$("$program" --help) || { echo "--help: exit $?"; exit 1; }
case $out in "usage: $name "*) ;; *) echo "--help: no usage on standard output"; exit 1 ;; esac
out=$("$program" --version) || { echo "--version: exit $?"; exit 1; }
case $out in "$name "[0-9]*) ;; *) echo "--version: printed '$out'"; exit 1 ;; esac
err=$("$program" --no-such-option 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || { echo "unknown option: exit $status"; exit 1; }
case $err in *"usage: $name "*) ;; *) echo "unknown option: no usage on standard error"; exit 1 ;; esac
[ -z "$("$program" --no-such-option 2>/dev/null)" ] || { echo "unknown option: printed on standard output"; exit 1; }
