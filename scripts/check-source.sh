#!/usr/bin/env bash
# Source checks run by CI before the build: the engine stays apart from the scenes, Box2D stays
# behind the physics glue, and every C++ file is formatted with the repository's .clang-format.
# Looks at tracked files and new ones not ignored; prints each problem and fails when there is one.
# Usage: scripts/check-source.sh [checkout]   (default: this one)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.inl' |
  sort -u)
problems=0

# The engine (Tools/) never includes from the scenes (Code/States/).
while IFS= read -r hit; do
  echo "$hit: the engine includes from States/"
  problems=$((problems + 1))
done < <(printf '%s\n' "${sources[@]}" | grep '^Tools/' |
  xargs -r -d '\n' grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?States/' || true)

# Box2D is included by the physics glue alone.
while IFS= read -r hit; do
  echo "$hit: includes Box2D outside Tools/Miscellaneous/Physics/"
  problems=$((problems + 1))
done < <(printf '%s\n' "${sources[@]}" | grep -v '^Tools/Miscellaneous/Physics/' |
  xargs -r -d '\n' grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]box2d/' || true)

# Formatting: clang-format 14 is what Debian 12 ships and what the .clang-format is written for.
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  echo "clang-format is not installed (scripts/install-packages.sh installs it)"
  problems=$((problems + 1))
else
  while IFS= read -r file; do
    echo "$file: not formatted (run: $(basename "$format") -i $file)"
    problems=$((problems + 1))
  done < <(printf '%s\n' "${sources[@]}" |
    xargs -r -d '\n' -P 8 -I{} sh -c '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format" {} |
    sort)
fi

if [ "$problems" -gt 0 ]; then
  echo "Source checks: $problems problem(s)"
  exit 1
fi
echo "Source checks: ${#sources[@]} files, no problem"
