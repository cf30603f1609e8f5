#!/usr/bin/env bash
# adcfg-check reports what the game does with an "ads_region" value, and its exit status says
# whether anything is dropped.
#   adcfg_check_test.sh ASSETS_DIR [EMULATOR...] PATH_TO_ADCFG_CHECK
set -uo pipefail
assets=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"ads_region":"","cf_show_coin":"1"}' >"$work/empty.json"
echo '{"ads_region":"{not json","cf_show_coin":"1"}' >"$work/not_json.json"
failures=0
# file | exit status | a line the report must hold
while IFS='|' read -r file status says; do
  out=$("$@" "$file" 2>&1)
  code=$?
  [ "$code" = "$status" ] || { echo "FAIL: $file: exit $code, expected $status"; failures=$((failures + 1)); }
  grep -qF -- "$says" <<<"$out" || { echo "FAIL: $file: no '$says' in:"; echo "$out"; failures=$((failures + 1)); }
done <<EOF_CASES
$work/empty.json|0|the game skips the region table, keeps its configuration and still processes "cf_show_coin"
$work/not_json.json|2|skips "cf_show_coin"
$assets/ads_region_example.json|0|dropped: none
$assets/ads_region_broken_example.json|1|DROPPED
$work/missing.json|2|cannot read
EOF_CASES
exit $((failures > 0))
