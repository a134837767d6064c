#!/usr/bin/env bash
# The program's main job under Wine. Page turning by hotkey in the test browser arrives with the
# tool window; until then this builds tovanel.exe and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
echo "built $root/build/windows/tovanel.exe"
echo "page turning by hotkey is not wired into the executable yet; nothing to demonstrate."
