#!/usr/bin/env bash
# Draws the game's icon again with its own interface code (app/install/
# DrawIcons.cpp), under a virtual display, into app/install/icons: the
# install's hicolor icons and the browser page's favicon and manifest icons.
# Run it after changing the icon's drawing; the PNGs are kept in the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") ;;
  -h | --help) echo "usage: scripts/icons.sh (redraws app/install/icons/hicolor from the release build)"; exit 0 ;;
  *) echo "icons.sh: takes no arguments, $1 given; try --help" >&2; exit 2 ;;
esac
cmake --preset release >/dev/null
cmake --build --preset release --target lanehold_icons
rm -rf app/install/icons/hicolor
xvfb-run -a -s "-screen 0 512x512x24" env LIBGL_ALWAYS_SOFTWARE=1 \
  build/release/app/lanehold_icons app/install/icons/hicolor org.lanehold.Lanehold
