#!/usr/bin/env bash
# The one test command: installs what is missing, builds both builds and runs every tier.
# Prints a summary line per tier and a last line "N passed, N failed"; exits non-zero when
# anything failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out="$root/build/test-output"
mkdir -p "$out"
source scripts/lib/tally.sh

bash scripts/setup.sh || { echo "setup failed"; echo "0 passed, 1 failed"; exit 1; }
build_ok=1
bash scripts/build.sh >"$out/build.log" 2>&1 || build_ok=0
if [ $build_ok = 0 ]; then
  tail -n 60 "$out/build.log"
  echo "build: failed"
  echo "0 passed, 1 failed"
  exit 1
fi

# Tier 1: native core tests.
ctest --test-dir build/linux --output-on-failure >"$out/native.log" 2>&1
line=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$out/native.log" | tail -n1)
n_total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
n_failed=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")
if [ -z "$line" ]; then n_total=1; n_failed=1; fi
[ "$n_failed" != 0 ] && grep -E '^\s*[0-9]+ - |Failed|FAILED' "$out/native.log" | tail -n 30
tier_report native $((n_total - n_failed)) "$n_failed"

# Tier 2 and 3 run under Wine with their own Xvfb display.
bash scripts/tier-wine.sh "$out"
read -r w_pass w_fail <"$out/wine.counts"
tier_report wine "$w_pass" "$w_fail"
bash scripts/tier-e2e.sh "$out"
read -r e_pass e_fail e_note <"$out/e2e.counts"
tier_report e2e "$e_pass" "$e_fail" "$e_note"

echo "$total_passed passed, $total_failed failed"
[ "$total_failed" = 0 ]
