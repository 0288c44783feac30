#!/usr/bin/env bash
# Plays every wave of one map level with the bot, each followed by the next
# attempt (so the last wave runs on into the next map level). Under the
# sanitizer build any report stops the run with a non-zero exit.
# usage: sim_soak.sh LANEHOLD_EXE LEVEL WAVES_PER_LEVEL
set -euo pipefail
exe=$1
level=$2
waves=$3
for ((wave = 0; wave <= waves; ++wave)); do
  if ! out=$("$exe" sim --level "$level" --wave "$wave" --waves 2 --seed "$((wave + 1))" --player bot 2>&1); then
    printf 'level %s wave %s failed:\n%s\n' "$level" "$wave" "$out" >&2
    exit 1
  fi
  grep -q '"total"' <<<"$out" || { printf 'level %s wave %s printed no total:\n%s\n' "$level" "$wave" "$out" >&2; exit 1; }
done
echo "level $level: $((waves + 1)) starts played"
