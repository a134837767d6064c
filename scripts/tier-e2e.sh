#!/usr/bin/env bash
# End-to-end runs of tovanel.exe with the test browser. Writes "passed failed note" to
# OUT/e2e.counts.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/test-output}
mkdir -p "$out"
echo "0 0 no end-to-end scenarios yet" >"$out/e2e.counts"
