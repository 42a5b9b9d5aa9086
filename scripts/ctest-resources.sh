#!/usr/bin/env bash
# Writes CTest's resource spec for this machine to the file named ($1): one "cores" resource with a
# slot per core. Display tests hold one slot each and the end-to-end games three (Tests/CMakeLists.txt),
# so CTest never runs more of them at once than the cores can carry.
set -euo pipefail
cores="$(nproc)"
cat > "$1" <<JSON
{
  "version": {"major": 1, "minor": 0},
  "local": [{"cores": [{"id": "0", "slots": ${cores}}]}]
}
JSON
