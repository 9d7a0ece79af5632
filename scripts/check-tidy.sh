#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) and fails on any finding. Needs the dev preset's
# compile database; configures it when missing.
#
# Usage: scripts/check-tidy.sh            every source of src (the whole tree is kept clean)
#        scripts/check-tidy.sh --changed  the sources a change touches (what CI runs)
#        scripts/check-tidy.sh FILE...    those files
#
# --changed compares with BELVANE_TIDY_BASE when set; otherwise with the merge base of HEAD
# and origin/main (a branch), or with HEAD's first parent (main itself). A changed header
# brings in the source of the same name. Without git history to compare with (an export, a
# shallow clone of one commit) it checks the command line's sources, a small fixed set that
# reaches the core libraries' headers.
set -euo pipefail
cd "$(dirname "$0")/.."

fallback=(src/cli/*.cpp)

changed_sources() {
  local base="${BELVANE_TIDY_BASE:-}"
  if [ -z "$base" ] && git rev-parse --git-dir >/dev/null 2>&1; then
    if git rev-parse -q --verify origin/main >/dev/null; then
      base=$(git merge-base HEAD origin/main 2>/dev/null || true)
      [ "$base" = "$(git rev-parse HEAD)" ] && base=""
    fi
    if [ -z "$base" ] && git rev-parse -q --verify 'HEAD^1' >/dev/null; then
      base=$(git rev-parse 'HEAD^1')
    fi
  fi
  if [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    echo "clang-tidy: no earlier commit to compare with; checking ${fallback[*]}" >&2
    printf '%s\n' "${fallback[@]}"
    return
  fi
  git diff --name-only --diff-filter=AMR "$base" HEAD -- 'src/*.cpp' 'src/*.h' |
    while read -r file; do
      case "$file" in
        *.h) [ -f "${file%.h}.cpp" ] && echo "${file%.h}.cpp" ;;
        *) [ -f "$file" ] && echo "$file" ;;
      esac
    done | sort -u
}

if [ "${1:-}" = "--changed" ]; then
  mapfile -t files < <(changed_sources)
  if [ ${#files[@]} -eq 0 ]; then
    echo "clang-tidy: no changed sources"
    exit 0
  fi
elif [ $# -gt 0 ]; then
  files=("$@")
else
  files=(src/*/*.cpp)
fi

if [ ! -f build/compile_commands.json ]; then
  cmake --preset dev >/dev/null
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
