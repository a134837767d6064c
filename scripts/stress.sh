#!/usr/bin/env bash
# scripts/stress.sh N: the wine and e2e tiers N times back to back, with the e2e tier's second
# runs off, so that a test that fails now and then shows as a failure instead of hiding behind a
# rerun. Sets up and builds once first. Prints a line per run and a total; exits non-zero when any run had a
# failure. Not part of CI (scripts/test.sh): it takes N times as long.
# Each run's output stays in build/stress/run-K/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${1:-}
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/stress.sh N   (N runs of the wine and e2e tiers)" >&2
  exit 2
fi
mkdir -p build/stress
# Installs what is missing first, as the test command does, so a fresh clone runs it as it stands.
bash scripts/setup.sh >build/stress/setup.log 2>&1 || { tail -n 40 build/stress/setup.log; exit 1; }
bash scripts/build.sh >build/stress/build.log 2>&1 || { tail -n 40 build/stress/build.log; exit 1; }

export TOVANEL_E2E_RERUN=0
total_passed=0
total_failed=0
bad_runs=0
for k in $(seq 1 "$runs"); do
  out="$root/build/stress/run-$k"
  rm -rf "$out" && mkdir -p "$out"
  start=$SECONDS
  bash scripts/tier-wine.sh "$out" >"$out/wine.out" 2>&1
  read -r w_pass w_fail <"$out/wine.counts" 2>/dev/null || { w_pass=0; w_fail=1; }
  bash scripts/tier-e2e.sh "$out" >"$out/e2e.out" 2>&1
  read -r e_pass e_fail _ <"$out/e2e.counts" 2>/dev/null || { e_pass=0; e_fail=1; }
  printf 'run %d/%d: wine %d passed, %d failed; e2e %d passed, %d failed (%d s)\n' "$k" "$runs" \
    "$w_pass" "$w_fail" "$e_pass" "$e_fail" $((SECONDS - start))
  # What failed, by name.
  grep -h 'FAIL' "$out/e2e.out" | sed 's/^ */    /'
  tr -d '\r' <"$out/wine.log" 2>/dev/null | cat - "$out/wine.out" |
    grep -E '^\[  FAILED  \] [A-Za-z]|did not run' | sed -E 's/ \([0-9]+ ms\)$//' | sort -u |
    sed 's/^/    /'
  total_passed=$((total_passed + w_pass + e_pass))
  total_failed=$((total_failed + w_fail + e_fail))
  [ $((w_fail + e_fail)) = 0 ] || bad_runs=$((bad_runs + 1))
done
echo "total: $runs runs, $total_passed passed, $total_failed failed ($bad_runs runs with failures)"
[ "$total_failed" = 0 ]
