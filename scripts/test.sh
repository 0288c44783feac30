#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in
# the release build and once under AddressSanitizer and UBSan.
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
