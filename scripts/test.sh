#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in
# the release build with warnings as errors (the ci preset, build/ci, apart
# from the build scripts/play.sh makes) and once under AddressSanitizer and
# UBSan (build/sanitize); then the browser build and its tests in headless
# Chromium (scripts/web.sh test; LANEHOLD_SKIP_WEB=1 leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "") ;;
  -h | --help)
    cat <<'USAGE'
usage: scripts/test.sh
  builds the ci and sanitize presets and runs every test in both, then the
  browser build's tests; some 15 minutes on a laptop the first time, far less
  when the builds are up to date. LANEHOLD_SKIP_WEB=1 leaves the browser out.
USAGE
    exit 0
    ;;
  *) echo "test.sh: takes no arguments, $1 given; try --help" >&2; exit 2 ;;
esac

scripts/deps.sh

jobs=$(nproc)
for preset in ci sanitize; do
  echo "== ${preset}: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== ${preset}: tests"
  ctest --preset "$preset" -j "$jobs"
done

if [ "${LANEHOLD_SKIP_WEB:-0}" != 1 ]; then
  echo "== web: browser build and tests"
  started=$SECONDS
  # The browser's references come from the release build just tested.
  LANEHOLD_NATIVE=$PWD/build/ci/app/lanehold scripts/web.sh test
  echo "== web: done in $((SECONDS - started)) s"
fi
