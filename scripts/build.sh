#!/usr/bin/env bash
# Configures and builds both presets: the native core with its tests, and the Windows programs.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null
cmake --build --preset linux
cmake --preset windows >/dev/null
cmake --build --preset windows
# The portable zip: build/dist/tovanel-1.3-portable.zip.
bash scripts/package.sh >/dev/null
