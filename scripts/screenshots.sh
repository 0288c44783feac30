#!/usr/bin/env bash
# Regenerates docs/screenshots from the current release build, under Xvfb,
# with the same pointer scripts and frame counts the README describes.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/release/app/lanehold
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # name frames [script]
  local args=(--screenshot "$out/$1.png" --frames "$2" --data-dir "$(mktemp -d -p "$work")")
  [ $# -ge 3 ] && args+=(--script "$3")
  # No sound card is needed for a picture.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 540x960x24" "$exe" "${args[@]}" >/dev/null
}

# Play is pressed once the loading cover has gone (it takes presses for the
# first half second).
printf '70 down 270 750\n72 up 270 750\n' >"$work/press-play.txt"
cat "$work/press-play.txt" - >"$work/place-soldier.txt" <<'SCRIPT'
950 down 172 785
955 move 200 720
960 move 240 660
965 move 270 650
970 up 270 650
SCRIPT
# Collect on the level-end screen once the first wave is cleared: the banked
# coins stream to the wallet while the main menu comes back.
cat "$out/clear_first_wave.txt" - >"$work/collect-coins.txt" <<'SCRIPT'
3460 down 270 530
3462 up 270 530
SCRIPT

shoot main_menu 70
shoot wave 990 "$work/place-soldier.txt"
shoot wave_cleared 3450 "$out/clear_first_wave.txt"
shoot game_over 3850 "$work/press-play.txt"
shoot coins_in_flight 3508 "$work/collect-coins.txt"
echo "screenshots written to $out"
