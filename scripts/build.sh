#!/usr/bin/env bash
# Installs what is missing, then configures and builds with a preset of CMakePresets.json:
# "dev" (the default, into build/) or "asan" (sanitizers, into build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
