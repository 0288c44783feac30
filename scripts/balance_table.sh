#!/usr/bin/env bash
# The difficulty table of docs/BALANCE.md: every map level played by the
# scripted bot (no spending) and by the greedy shopper, each seed on its own
# fresh start, with a budget of attempts per map level.
#   scripts/balance_table.sh [LANEHOLD] [SEEDS] [BUDGET]
# LANEHOLD defaults to build/release/app/lanehold, SEEDS to 10 (seeds 1..N),
# BUDGET to 30 attempts (twice a map level's 15 waves). A seed clears a map
# level when the next one starts within the budget. Runs in parallel.
# ASSETS=DIR plays another data folder (sim --assets) instead of data/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n 2,9p "$0" | sed 's/^# \{0,1\}//'; }
fail() { echo "balance_table.sh: $*; try --help" >&2; exit 2; }
case "${1:-}" in -h | --help) usage; exit 0 ;; esac
[ $# -le 3 ] || fail "three arguments at most, $# given"
lanehold=${1:-build/release/app/lanehold}
seeds=${2:-10}
budget=${3:-30}
# Checked before the minutes of runs start.
[ -x "$lanehold" ] || fail "$lanehold is not an executable (build the release preset first)"
[[ "$seeds" =~ ^[1-9][0-9]*$ ]] || fail "SEEDS takes a whole number, 1 or more, not $seeds"
[[ "$budget" =~ ^[1-9][0-9]*$ ]] || fail "BUDGET takes a whole number of attempts, 1 or more, not $budget"
jobs=$(nproc)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

assets=${ASSETS:-}
levels=$(find "${assets:-data}/levels" -name 'level_*.json' | wc -l)

# One line per run: player level seed, then its summary.
{
  for seed in $(seq 1 "$seeds"); do
    echo "none 0 $seed 1"
    echo "bot 0 $seed 3"
    for level in $(seq 0 $((levels - 1))); do
      for player in bot greedy; do echo "$player $level $seed $budget"; done
    done
  done
} | xargs -P "$jobs" -L 1 sh -c '
  "$0" sim --player "$1" --level "$2" --seed "$3" --waves "$4" --until-level $(($2 + 1)) \
    ${ASSETS:+--assets "$ASSETS"} 2>/dev/null > "'"$out"'/$1-$2-$3-$4.jsonl"' "$lanehold"

echo "First waves of map level 1, seeds 1-$seeds:"
lost=0; held=0
for seed in $(seq 1 "$seeds"); do
  [ "$(jq -r 'select(.outcome) | .outcome' "$out/none-0-$seed-1.jsonl")" = lost ] && lost=$((lost + 1))
  [ "$(jq -s '[.[] | select(.outcome == "won")] | length' "$out/bot-0-$seed-3.jsonl")" = 3 ] && held=$((held + 1))
done
echo "  --player none loses wave 1: $lost of $seeds seeds"
echo "  --player bot wins waves 1-3: $held of $seeds seeds"
echo
echo "Budget $budget attempts per map level; cleared = seeds of $seeds reaching the next map level."
echo
echo "| Map level | bot cleared | bot waves won / attempts | greedy cleared | greedy waves won / attempts | greedy purchases | greedy spent | greedy bought a robot kind | lost waves (both players) with a doomed zombie standing |"
echo "|---|---|---|---|---|---|---|---|---|"
for level in $(seq 0 $((levels - 1))); do
  row="| $((level + 1)) |"
  for player in bot greedy; do
    cleared=0; won=0; played=0; bought=0; spent=0; kinds=0
    for seed in $(seq 1 "$seeds"); do
      run="$out/$player-$level-$seed-$budget.jsonl"
      total=$(jq -c 'select(.total) | .total' "$run")
      [ "$(jq '.state.mapLevel' <<<"$total")" -gt "$level" ] && cleared=$((cleared + 1))
      won=$((won + $(jq '.won' <<<"$total")))
      played=$((played + $(jq '.waves' <<<"$total")))
      bought=$((bought + $(jq '.purchases' <<<"$total")))
      spent=$((spent + $(jq '.moneySpent | floor' <<<"$total")))
      [ "$(jq '.robotKinds // 0' <<<"$total")" -gt 0 ] && kinds=$((kinds + 1))
      # Both players' lost waves, and those a zombie every soldier had given
      # up on (doomed) was still standing at.
      losses=$((${losses:-0} + $(jq -s '[.[] | select(.outcome == "lost")] | length' "$run")))
      doomedLosses=$((${doomedLosses:-0} + $(jq -s '[.[] | select(.outcome == "lost" and (.doomed // 0) > 0)] | length' "$run")))
    done
    row="$row $cleared / $seeds | $won / $played |"
    if [ "$player" = greedy ]; then
      row="$row $((bought / seeds)) a seed | $((spent / seeds)) a seed | $kinds / $seeds seeds | $doomedLosses of $losses |"
      losses=0; doomedLosses=0
    fi
  done
  echo "$row"
done
