#!/usr/bin/env bash
# Each scenario folder of the stand-ins, replayed headless on a fresh data folder, logs the lines
# its expected_log.txt lists, in that order, and none of the lines marked with "!". A folder's
# "flags" file holds further flags for its run (a bot, more frames).
#   stand_in_scenarios_test.sh SCENARIOS_DIR [EMULATOR...] PATH_TO_BRIXEL
set -uo pipefail
here=$(dirname "$0")
scenarios=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for folder in "$scenarios"/*/; do
  name=$(basename "$folder")
  flags=()
  [ -f "$folder/flags" ] && read -ra flags <"$folder/flags"
  if ! "$@" --headless --seed 1 --clock-start 2027-01-01T12:00:00Z --country us --frames 1800 \
      --data-dir "$work/$name" --stand-ins "$folder" "${flags[@]}" >"$work/$name.log" 2>&1; then
    echo "FAIL: $name: exited with an error"; failures=$((failures + 1)); continue
  fi
  bash "$here/expect_log.sh" "$name" "$work/$name.log" "$folder/expected_log.txt" || failures=$((failures + 1))
done
exit $((failures > 0))
