#!/usr/bin/env bash
# Checks a log against a list of expected lines: each line of EXPECTED must be in LOG, in that
# order (as a part of a line); a line starting with "!" must not be in it anywhere; empty lines and
# lines starting with "#" are comments. Prints every miss, and the log when there is one.
#   expect_log.sh NAME LOG EXPECTED
set -uo pipefail
name=$1 log=$2 expected_file=$3
misses=0 from=0
[ -f "$expected_file" ] || { echo "FAIL: $name: no $expected_file"; exit 1; }
while IFS= read -r expected; do
  case $expected in
    '' | '#'*) ;;
    '!'*)
      if grep -qF -- "${expected#!}" "$log"; then echo "FAIL: $name: logged '${expected#!}'"; misses=$((misses + 1)); fi ;;
    *)
      at=$(tail -n +$((from + 1)) "$log" | grep -nF -m1 -- "$expected" | cut -d: -f1)
      if [ -z "$at" ]; then
        echo "FAIL: $name: no '$expected' after line $from"; misses=$((misses + 1))
      else
        from=$((from + at))
      fi ;;
  esac
done <"$expected_file"
[ $misses -gt 0 ] && { echo "--- $name's log:"; cat "$log"; }
exit $((misses > 0))
