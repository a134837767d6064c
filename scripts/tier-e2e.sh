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
  log="$out/e2e-$scenario.log"
  # Under Wine on a loaded machine a start can miss its time limit; a scenario that fails is run
  # once more, and the first failure is still shown.
  if ("$scenario") >"$log" 2>&1; then
    echo "  ok   $scenario"
    passed=$((passed + 1))
  else
    first=$(tail -n 1 "$log")
    e2e_stop_all >/dev/null 2>&1
    if ("$scenario") >"$log.retry" 2>&1; then
      echo "  ok   $scenario (on the second run; the first ended: $first)"
      passed=$((passed + 1))
    else
      echo "  FAIL $scenario: $first / again: $(tail -n 1 "$log.retry")"
      failed=$((failed + 1))
    fi
  fi
  e2e_stop_all >/dev/null 2>&1
done
echo "$passed $failed" >"$out/e2e.counts"
