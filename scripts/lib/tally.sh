# Sourced by scripts/test.sh: collects per-tier counts.
total_passed=0
total_failed=0
tier_report() {  # tier passed failed [note]
  printf '%s: %d passed, %d failed%s\n' "$1" "$2" "$3" "${4:+ ($4)}"
  total_passed=$((total_passed + $2))
  total_failed=$((total_failed + $3))
}
