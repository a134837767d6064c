#!/usr/bin/env bash
# End-to-end runs of tovanel.exe with the test browser: real processes, real X key events.
# Writes "passed failed" to OUT/e2e.counts and a line per scenario to the output.
# E2E_ONLY=REGEX picks scenarios. TOVANEL_E2E_RERUN=0 turns the second run of a failed
# scenario off (scripts/stress.sh does, so that a flaky scenario shows as a failure).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/test-output}
mkdir -p "$out"
wine_root="$root"
source "$root/scripts/lib/wine.sh"
E2E_WORK="$root/build/e2e"
source "$root/scripts/lib/e2e.sh"
source "$root/scripts/lib/e2e_scenarios.sh"
rerun=${TOVANEL_E2E_RERUN:-1}

# run_scenario NAME OUTPUT: one run; passes when the scenario did and its browser log is whole.
run_scenario() {
  rm -f "$browser_log" "$browser_log.err"
  ("$1") >"$2" 2>&1 || return 1
  ! e2e_log_lost "$browser_log" >>"$2"
}

wine_session_start
passed=0
failed=0
second_runs=0
for scenario in "${e2e_scenarios[@]}"; do
  [[ -n "${E2E_ONLY:-}" && ! "$scenario" =~ $E2E_ONLY ]] && continue
  log="$out/e2e-$scenario.log"
  rm -f "$log.retry"
  if run_scenario "$scenario" "$log"; then
    echo "  ok   $scenario"
    passed=$((passed + 1))
  elif [ "$rerun" = 0 ]; then
    echo "  FAIL $scenario: $(tail -n 1 "$log")"
    failed=$((failed + 1))
  else
    # Under Wine on a loaded machine a start can miss its time limit; a scenario that fails is
    # run once more, and the first failure is still shown.
    first=$(tail -n 1 "$log")
    e2e_stop_all >/dev/null 2>&1
    if run_scenario "$scenario" "$log.retry"; then
      echo "  ok   $scenario (on the second run; the first ended: $first)"
      passed=$((passed + 1))
      second_runs=$((second_runs + 1))
    else
      echo "  FAIL $scenario: $first / again: $(tail -n 1 "$log.retry")"
      failed=$((failed + 1))
    fi
  fi
  e2e_stop_all >/dev/null 2>&1
done
note=""
[ "$second_runs" = 0 ] || note="$second_runs passed on a second run"
echo "$passed $failed $note" >"$out/e2e.counts"
