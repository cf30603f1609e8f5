#!/usr/bin/env bash
# Each scenario folder of the stand-ins, replayed headless on a fresh data folder, logs the lines
# its expected_log.txt lists, in that order, and none of the lines marked with "!".
#   stand_in_scenarios_test.sh SCENARIOS_DIR [EMULATOR...] PATH_TO_BRIXEL
set -uo pipefail
scenarios=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for folder in "$scenarios"/*/; do
  name=$(basename "$folder")
  log=$work/$name.log
  "$@" --headless --seed 1 --clock-start 2027-01-01T12:00:00Z --country us --frames 1800 \
    --data-dir "$work/$name" --stand-ins "$folder" >"$log" 2>&1 || { echo "FAIL: $name: exited with $?"; failures=$((failures + 1)); continue; }
  from=0
  before=$failures
  while IFS= read -r expected; do
    case $expected in
      '' | '#'*) ;;
      '!'*)
        if grep -qF -- "${expected#!}" "$log"; then echo "FAIL: $name: logged '${expected#!}'"; failures=$((failures + 1)); fi ;;
      *)
        at=$(tail -n +$((from + 1)) "$log" | grep -nF -m1 -- "$expected" | cut -d: -f1)
        if [ -z "$at" ]; then
          echo "FAIL: $name: no '$expected' after line $from"; failures=$((failures + 1))
        else
          from=$((from + at))
        fi ;;
    esac
  done <"$folder/expected_log.txt"
  [ $failures -gt $before ] && { echo "--- $name's log:"; cat "$log"; }
done
exit $((failures > 0))
