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
  # The browser's references come from the release build just tested.
  LANEHOLD_NATIVE=$PWD/build/ci/app/lanehold scripts/web.sh test
  echo "== web: done in $((SECONDS - started)) s"
fi
