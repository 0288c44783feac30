#!/usr/bin/env bash
# Installs what is missing, builds the game (the release preset, build/release)
# and opens its window. Options go to the game, e.g.
# scripts/play.sh --window 720x1280; scripts/play.sh --help lists them.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/app/lanehold

headless=0
for arg in "$@"; do
  case "$arg" in
    -h | --help)
      echo "usage: scripts/play.sh [lanehold options]: builds the release preset, then runs the game with them"
      if [ -x "$exe" ]; then "$exe" --help; else echo "(build once to list the game's options: lanehold --help)"; fi
      exit 0
      ;;
    --headless | sim | balance) headless=1 ;;
  esac
done
# Said before a build that may take minutes; the game says the same itself.
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "lanehold: no display: run under a virtual display (xvfb-run) or use --headless" >&2
  exit 1
fi

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target lanehold

exec "$exe" "$@"
