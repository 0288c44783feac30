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

# Two seconds into the first wave the corner button pauses it; by frame 230
# every row of the settings panel has appeared.
cat "$work/press-play.txt" - >"$work/pause-wave.txt" <<'SCRIPT'
190 down 45 125
192 up 45 125
SCRIPT

shoot main_menu 70
shoot wave 990 "$work/place-soldier.txt"
shoot wave_cleared 3450 "$out/clear_first_wave.txt"
shoot game_over 3850 "$work/press-play.txt"
shoot pause_settings 270 "$work/pause-wave.txt"
echo "screenshots written to $out"
