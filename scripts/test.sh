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

# A short libFuzzer run of each fuzz target from its corpus, when the
# sanitizer build made them (it needs clang). New inputs go to a scratch
# folder, a failing one to build/sanitize/fuzz/; copy inputs worth keeping
# into fuzz/corpus/ by hand.
fuzzers=build/sanitize/fuzz/libfuzzer
if [ -x "$fuzzers/parse_json_fuzzer" ]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for target in parse_json settings_store; do
    echo "== fuzz: ${target}"
    mkdir -p "$scratch/$target"
    if ! "$fuzzers/${target}_fuzzer" -max_total_time="${LANEHOLD_FUZZ_SECONDS:-20}" -print_final_stats=1 \
        -artifact_prefix=build/sanitize/fuzz/ "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1; then
      cat "$scratch/$target.log"
      exit 1
    fi
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$scratch/$target.log"
  done
fi

if [ "${LANEHOLD_SKIP_WEB:-0}" != 1 ]; then
  echo "== web: browser build and tests"
  started=$SECONDS
  scripts/web.sh test
  echo "== web: done in $((SECONDS - started)) s"
fi
