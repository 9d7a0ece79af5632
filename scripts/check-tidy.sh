#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the model layer, one process per core, and
# fails on any finding. Needs the dev preset's compile database; configures it when missing.
# Usage: scripts/check-tidy.sh [files...]   (default: every source of src/model)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/compile_commands.json ]; then
  cmake --preset dev >/dev/null
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  files=(src/model/*.cpp)
fi
log=$(mktemp)
db=$(mktemp -d)
trap 'rm -rf "$log" "$db"' EXIT
# The build precompiles Qt's headers with GCC, whose precompiled files clang cannot read: the
# checks read the headers themselves.
sed -E 's# -include [^ "]*/cmake_pch\.hxx##g' build/compile_commands.json >"$db/compile_commands.json"
status=0
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$db" --quiet >"$log" 2>&1 || status=$?
# clang-tidy counts the diagnostics it suppressed in the Qt headers; only findings matter.
grep -v -E '^[0-9]+ warnings? generated\.$' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "clang-tidy: ${#files[@]} files clean"
