#!/usr/bin/env bash
# Installs what the project needs, builds the optimised game and starts it in its game home,
# on the Veldmark demo unless other arguments are given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# Sources compile in batches (unity build), as in the test build.
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DFWN_BUILD_TESTS=OFF -DCMAKE_UNITY_BUILD=ON
cmake --build build/play
cd build/play/home
if [ $# -eq 0 ]; then
  set -- Scenarios/Veldmark.scn
fi
exec ./fwn1 "$@"
