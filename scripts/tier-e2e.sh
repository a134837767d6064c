#!/usr/bin/env bash
# End-to-end runs of tovanel.exe with the test browser: real processes, real X key events.
# Writes "passed failed" to OUT/e2e.counts and a line per scenario to the output.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/test-output}
mkdir -p "$out"
wine_root="$root"
source "$root/scripts/lib/wine.sh"
E2E_WORK="$root/build/e2e"
source "$root/scripts/lib/e2e.sh"
source "$root/scripts/lib/e2e_scenarios.sh"

wine_session_start
passed=0
failed=0
for scenario in "${e2e_scenarios[@]}"; do
  [[ -n "${E2E_ONLY:-}" && ! "$scenario" =~ $E2E_ONLY ]] && continue
  reason=""
  if ("$scenario") >"$out/e2e-$scenario.log" 2>&1; then
    echo "  ok   $scenario"
    passed=$((passed + 1))
  else
    echo "  FAIL $scenario: $(tail -n 1 "$out/e2e-$scenario.log")"
    failed=$((failed + 1))
  fi
  e2e_stop_all >/dev/null 2>&1
done
echo "$passed $failed" >"$out/e2e.counts"
