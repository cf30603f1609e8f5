#!/usr/bin/env bash
# A small run of the simulator: its summary says what its CSVs hold, the same arguments give the
# same CSVs, two shards merged are the run that had every player, and the ads follow the record in
# force (a record allowing fewer full-screen ads a day shows fewer; where nothing fills, none).
# A few players, two days: the second is the first whose allowance comes from the fetched record.
# The players of the ads' runs change no piece: a change keeps a game going, and the full-screen
# ads come between games. SIMULATE_TEST_SHORT=1 (the sanitizer builds) plays shorter sessions.
#   simulate_test.sh SCENARIOS_DIR [EMULATOR...] PATH_TO_SIMULATE
set -uo pipefail
scenarios=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Two records for the device's country: one full-screen ad a day, or forty; no wait between them.
for allowed in 1 40; do
  mkdir -p "$work/full$allowed"
  cat >"$work/full$allowed/remote_config.json" <<EOF_CONFIG
{"ads_region": {"us": {"typeBanner": 0, "fullTotalOfday": $allowed, "fullLevelStart": 0, "fullNumover": 1,
 "fullDeltatime": 0, "fullShowWhenReplay": 1, "giftTotalOfday": 40, "giftDeltatime": 0, "countLoseShowSkip": 3,
 "banner_circle": 0, "native_circle": 0, "full_circle": 0, "gift_circle": 0, "step_show_banner": "1,0",
 "step_show_native": "1,0", "step_show_full": "1,0,2,3,4", "step_show_gift": "1,0,2,3,4", "show_splash": "0",
 "count_lose_show_full": 5}}}
EOF_CONFIG
done

two_days_minutes=6 one_day_minutes=2
if [ "${SIMULATE_TEST_SHORT:-0}" = 1 ]; then two_days_minutes=4 one_day_minutes=1; fi
common=(--seed 2 --country us --no-progress --data-root "$work/data")
two_days=("${common[@]}" --players 2 --days 2 --sessions-per-day 1 --games-per-session 3 --session-minutes $two_days_minutes
  --jobs 2 --change-stuck 0)
one_day=("${common[@]}" --players 2 --days 1 --sessions-per-day 1 --games-per-session 1 --session-minutes $one_day_minutes
  --no-charts)
run() { local out=$1; shift; "$@" >"$out.txt" 2>&1 || fail "exit $? of: ${*: -6}"; }
run "$work/a" "$@" "${two_days[@]}" --stand-ins "$work/full40" --out "$work/a"
run "$work/few" "$@" "${two_days[@]}" --stand-ins "$work/full1" --out "$work/few" --no-charts
run "$work/b" "$@" "${one_day[@]}" --stand-ins "$work/full40" --out "$work/b" --jobs 2
run "$work/c" "$@" "${one_day[@]}" --stand-ins "$work/full40" --out "$work/c" --jobs 1
run "$work/s0" "$@" "${one_day[@]}" --stand-ins "$work/full40" --out "$work/s0" --shard 0/2
run "$work/s1" "$@" "${one_day[@]}" --stand-ins "$work/full40" --out "$work/s1" --shard 1/2
run "$work/m" "$@" --merge "$work/s0" "$work/s1" --out "$work/m" --no-charts
run "$work/none" "$@" "${one_day[@]}" --stand-ins "$scenarios/no_fill" --out "$work/none"
# Weak players who take every offer: with this seed each of them soon has a piece that fits nowhere.
run "$work/offer" "$@" --seed 3 --country us --no-progress --data-root "$work/data" --players 2 --days 1 --sessions-per-day 1 \
  --games-per-session 1 --session-minutes 2 --skills 2 --accept 1 --change-stuck 1 --jobs 2 --no-charts \
  --stand-ins "$work/full40" --out "$work/offer"

for t in games sessions; do
  cmp -s "$work/b/$t.csv" "$work/c/$t.csv" || fail "the same arguments gave another $t.csv"
  cmp -s "$work/b/$t.csv" "$work/m/$t.csv" || fail "the merged shards' $t.csv is not the whole run's"
done
cmp -s "$work/b/summary.txt" "$work/m/summary.txt" || fail "the merged shards sum up otherwise"
for chart in scores ads_by_day missions_by_day; do
  [ -s "$work/a/$chart.png" ] || fail "no $chart.png"
done

# summary line LABEL -> its figure
figure() { grep -F "  $2 " "$1/summary.txt" | head -1 | awk '{print $NF}'; }
# column COLUMN_NAME FILE -> its sum
column_sum() { awk -F, -v name="$1" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) c = i; next } { s += $c } END { print s + 0 }' "$2"; }
rows() { echo $(($(wc -l <"$1") - 1)); }
a=$work/a
[ "$(figure "$a" sessions)" = 4 ] || fail "summary: $(figure "$a" sessions) sessions, the plan has 4"
[ "$(figure "$a" games)" = "$(rows "$a/games.csv")" ] || fail "summary: $(figure "$a" games) games, games.csv has $(rows "$a/games.csv")"
[ "$(figure "$a" 'sessions that broke off')" = 0 ] || fail "sessions broke off: $(grep -v ',ok$' "$a/sessions.csv")"
full=$(column_sum full_screen_ads "$a/sessions.csv")
per=$(awk -v f="$full" -v s="$(rows "$a/sessions.csv")" 'BEGIN { printf "%.2f", f / s }')
[ "$(figure "$a" 'full-screen ads per session')" = "$per" ] || fail "summary: $(figure "$a" 'full-screen ads per session') full-screen ads per session, the CSV $per"
moves=$(awk -v m="$(column_sum moves "$a/games.csv")" -v g="$(rows "$a/games.csv")" 'BEGIN { printf "%.2f", m / g }')
[ "$(figure "$a" moves)" = "$moves" ] || fail "summary: $(figure "$a" moves) moves per game, the CSV $moves"

# The one-day runs' players change stuck pieces: the changes and the change offers as the CSV has them.
b=$work/b
for label in 'change offered:change_offers' 'change taken:change_takes'; do
  [ "$(figure "$b" "${label%%:*}")" = "$(column_sum "${label#*:}" "$b/games.csv")" ] || fail "summary: ${label%%:*} is not the CSV's"
done
changes=$(awk -v c="$(column_sum changes "$b/games.csv")" -v g="$(rows "$b/games.csv")" 'BEGIN { printf "%.2f", c / g }')
[ "$(figure "$b" changes)" = "$changes" ] || fail "summary: $(figure "$b" changes) changes per game, the CSV $changes"

# Players who take the change offer are shown it, take it, watch its video and change the piece.
o=$work/offer
[ "$(column_sum change_takes "$o/games.csv")" -gt 0 ] || fail "no player took a change offer: $(cat "$o/games.csv")"
for label in 'change offered:change_offers' 'change taken:change_takes'; do
  [ "$(figure "$o" "${label%%:*}")" = "$(column_sum "${label#*:}" "$o/games.csv")" ] || fail "summary: ${label%%:*} is not the CSV's"
done
short=$(awk -F, 'NR == FNR { if (FNR > 1) taken[$1] += $16; next }
  FNR > 1 && $10 < taken[$1] { print "player " $1 ": " taken[$1] " changes taken, " $10 " videos" }' "$o/games.csv" "$o/sessions.csv")
[ -z "$short" ] || fail "a change offer taken without its video: $short"
[ "$(column_sum changes "$o/games.csv")" -ge "$(column_sum change_takes "$o/games.csv")" ] || fail "fewer pieces changed than change offers taken"

# The first day's allowance is counted from the shipped record (the fetched one comes later in the
# first session); from the second day on it is the stored record's.
day2() { awk -F, 'NR > 1 && $2 == 1' "$1" | awk -F, '{ s += $9 } END { print s + 0 }'; }
few=$(day2 "$work/few/sessions.csv") many=$(day2 "$a/sessions.csv")
[ "$few" -lt "$many" ] || fail "on day 2 one full-screen ad a day showed $few, forty a day $many"
[ "$few" -le 2 ] || fail "on day 2 one full-screen ad a day for 2 players showed $few"
for kind in full_screen_ads rewarded_videos; do
  n=$(column_sum $kind "$work/none/sessions.csv")
  [ "$n" = 0 ] || fail "nothing fills, yet $n $kind"
done
[ "$(column_sum games_played "$work/none/sessions.csv")" -gt 0 ] || fail "nothing fills: no game was played"

if [ "$failures" -gt 0 ]; then cat "$a/summary.txt"; fi
exit $((failures > 0))
