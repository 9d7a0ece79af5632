#!/usr/bin/env bash
# Builds Belvane and runs every test. Widget tests need no display: they use the offscreen
# platform, with their own temporary data and preference folders.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)"
