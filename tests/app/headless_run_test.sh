#!/usr/bin/env bash
# Headless runs are a fast-forward of a real session, with the stand-ins answering on their own
# threads:
#  - start-up: a run on the default stand-ins shows the whole start-up in order (startup_expected_log.txt),
#    stores the country, writes the analytics file, and a second start on the same data folder does
#    not ask for the country again;
#  - determinism: one seeded autoplay game with every network filling, played twice (the second
#    time with the stand-ins' threads slowed down), logs the same lines in the same order and ends
#    in the same analytics events and the same state.
#   headless_run_test.sh SCENARIOS_DIR [EMULATOR...] PATH_TO_BRIXEL
set -uo pipefail
here=$(dirname "$0")
scenarios=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start=(--headless --seed 3 --clock-start 2027-01-01T12:00:00Z --country US --frames 600 --data-dir "$work/start")
"$@" "${start[@]}" >"$work/start1.log" 2>&1 || fail "the first start exited with $?"
bash "$here/expect_log.sh" "first start" "$work/start1.log" "$here/startup_expected_log.txt" || failures=$((failures + 1))
grep -qF '"name":"login"' "$work/start/analytics_events.jsonl" 2>/dev/null || fail "no login event in analytics_events.jsonl"
"$@" "${start[@]}" >"$work/start2.log" 2>&1 || fail "the second start exited with $?"
grep -qxF 'mysdk: getcountry code' "$work/start2.log" && fail "the second start asked for the country again: it was not stored"
grep -qxF 'mysdk: ads helper cf ads=us' "$work/start2.log" || fail "the second start did not apply the stored region us"
[ $failures -gt 0 ] && { echo "--- first start:"; cat "$work/start1.log"; echo "--- second start:"; cat "$work/start2.log"; }

game=(--headless --autoplay --seed 12 --clock-start 2027-03-01T23:59:30Z --country us --frames 4200
      --stand-ins "$scenarios/all_fill")
for run in quiet slowed; do
  delay=0
  [ $run = slowed ] && delay=3
  BRIXEL_STAND_IN_THREAD_DELAY_MS=$delay "$@" "${game[@]}" --data-dir "$work/$run" --dump "$work/$run.json" 2>&1 |
    grep -v '^brixel: state written to ' >"$work/$run.log"
done
grep -qxF 'gameOver' "$work/quiet.log" || fail "the seeded game did not end within its frames"
grep -qxF 'mysdk: netb showFull' "$work/quiet.log" || fail "no full-screen ad after the game"
cmp -s "$work/quiet.log" "$work/slowed.log" || { fail "the logs differ:"; diff "$work/quiet.log" "$work/slowed.log" | head -40; }
cmp -s "$work/quiet.json" "$work/slowed.json" || fail "the dumps differ"
cmp -s "$work/quiet/analytics_events.jsonl" "$work/slowed/analytics_events.jsonl" || fail "the analytics events differ"
exit $((failures > 0))
