#!/usr/bin/env bash
# Installs what is missing, builds the game and opens its window. Options go
# to the game (see `lanehold --help`), e.g. scripts/play.sh --window 720x1280.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target lanehold

exec build/release/app/lanehold "$@"
