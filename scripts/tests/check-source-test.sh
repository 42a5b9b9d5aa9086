#!/usr/bin/env bash
# Checks scripts/check-source.sh on a small checkout made up here: each rule flags what it should,
# and leaves alone what it allows. Exit 77 (skipped) without git or clang-format.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v git >/dev/null 2>&1 || { echo "no git"; exit 77; }
command -v clang-format >/dev/null 2>&1 || { echo "no clang-format"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/../../.clang-format" "$work/"
git -C "$work" init -q

write() {
  mkdir -p "$(dirname "$work/$1")"
  printf '%s\n' "$2" >"$work/$1"
}
write Tools/Miscellaneous/Physics/PhysicsWorld.cpp '#include <box2d/box2d.h>'
write Code/States/Game/GameScene.cpp '#include "States/Menu/MenuScene.h"'
write Tools/Miscellaneous/Scene.cpp '#include "Miscellaneous/GameData.h"'
write Tools/Miscellaneous/Camera/Camera.cpp '#include "States/Game/Player.h"'
write Tools/Miscellaneous/Ui/Button.h '#  include "../../../Code/States/Menu/MenuScene.h"'
write Code/States/Game/Player.cpp '#include <box2d/b2_body.h>'
write Tests/Physics/PhysicsTest.cpp '#include "box2d/box2d.h"'
write Code/main.cpp 'int main() { if (true) return 0; }'
git -C "$work" add -A
write Code/Untracked.cpp 'int  x;'

output="$("$here/../check-source.sh" "$work")"
status=$?
echo "$output"

failures=0
expect() {
  if [ "$2" = yes ] && ! grep -qE -- "$1" <<<"$output"; then
    echo "FAILED: expected a report for: $1"
    failures=$((failures + 1))
  elif [ "$2" = no ] && grep -qE -- "$1" <<<"$output"; then
    echo "FAILED: expected no report for: $1"
    failures=$((failures + 1))
  fi
}
expect '^Tools/Miscellaneous/Camera/Camera.cpp:1:.*: the engine includes from States/' yes
expect '^Tools/Miscellaneous/Ui/Button.h:1:.*: the engine includes from States/' yes
expect '^Code/States/Game/Player.cpp:1:.*: includes Box2D outside' yes
expect '^Tests/Physics/PhysicsTest.cpp:1:.*: includes Box2D outside' yes
expect '^Code/main.cpp: not formatted' yes
expect '^Code/Untracked.cpp: not formatted' yes
expect '^Tools/Miscellaneous/Ui/Button.h: not formatted' yes
expect '^Code/States/Game/GameScene.cpp' no
expect '^Tools/Miscellaneous/Physics/PhysicsWorld.cpp' no
expect '^Tools/Miscellaneous/Scene.cpp' no
expect '^Source checks: 7 problem' yes
[ "$status" -ne 0 ] || { echo "FAILED: the check passed"; failures=$((failures + 1)); }

# A clean checkout passes.
git -C "$work" rm -q --cached Code/main.cpp Code/States/Game/Player.cpp Tests/Physics/PhysicsTest.cpp \
  Tools/Miscellaneous/Camera/Camera.cpp Tools/Miscellaneous/Ui/Button.h
rm -f "$work"/Code/main.cpp "$work"/Code/Untracked.cpp "$work"/Code/States/Game/Player.cpp \
  "$work"/Tests/Physics/PhysicsTest.cpp "$work"/Tools/Miscellaneous/Camera/Camera.cpp \
  "$work"/Tools/Miscellaneous/Ui/Button.h
"$here/../check-source.sh" "$work" || { echo "FAILED: a clean checkout fails"; failures=$((failures + 1)); }

exit "$failures"
