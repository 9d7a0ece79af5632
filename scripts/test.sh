#!/usr/bin/env bash
# Builds Belvane and runs every test, with the preset given ("dev" when none is). Widget tests
# need no display: they use the offscreen platform, with their own temporary data and
# preference folders.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/build.sh "$preset"
ctest --preset "$preset" --parallel "$(nproc)"
