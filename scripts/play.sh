#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target lanehold

echo "The desktop window arrives with the front end; until then the game runs headless."
exec build/release/app/lanehold --headless --frames 600 "$@"
