#!/usr/bin/env bash
# Builds Belvane and launches it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec ./build/belvane "$@"
