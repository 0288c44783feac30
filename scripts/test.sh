#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in
# the release build and once under AddressSanitizer and UBSan; then the
# browser build and its tests in headless Chromium (scripts/web.sh test;
# LANEHOLD_SKIP_WEB=1 leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

jobs=$(nproc)
for preset in release sanitize; do
  echo "== ${preset}: configure and build"
  cmake --preset "$preset" -DLANEHOLD_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== ${preset}: tests"
  ctest --preset "$preset" -j "$jobs"
done

if [ "${LANEHOLD_SKIP_WEB:-0}" != 1 ]; then
  echo "== web: browser build and tests"
  started=$SECONDS
  scripts/web.sh test
  echo "== web: done in $((SECONDS - started)) s"
fi
