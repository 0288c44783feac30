#!/usr/bin/env bash
# Regenerates docs/screenshots from the current release build, under Xvfb,
# with the same pointer scripts and frame counts the README describes.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") ;;
  -h | --help) echo "usage: scripts/screenshots.sh (redraws docs/screenshots from build/release under Xvfb)"; exit 0 ;;
  *) echo "screenshots.sh: takes no arguments, $1 given; try --help" >&2; exit 2 ;;
esac
exe=build/release/app/lanehold
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A data folder of a player who has seen the first-run guide and answered
# the privacy question, so the game opens on the plain main menu.
played() {
  local data
  data=$(mktemp -d -p "$work")
  sqlite3 "$data/settings.db" "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
    INSERT INTO settings VALUES ('TutorialPlayed______', 'int', 1);"
  answered "$data"
  echo "$data"
}

# Stores the privacy answer (agreed) in a data folder, made or not: the
# simulator skips the question and never answers it for the player.
answered() {
  sqlite3 "$1/settings.db" "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
    INSERT OR REPLACE INTO settings VALUES ('TESTconsent001', 'int', 1);"
}

# A first start, asked nothing yet.
fresh() { mktemp -d -p "$work"; }

# A first start past the privacy question: the guide comes next.
first_start() {
  local data
  data=$(fresh)
  answered "$data"
  echo "$data"
}

# The pictures are taken at 540 x 960 unless WINDOW says otherwise.
WINDOW=540x960
shoot() {  # name frames [script [data folder]]
  local data=${4:-$(played)}
  local args=(--screenshot "$out/$1.png" --frames "$2" --data-dir "$data" --window "$WINDOW")
  [ $# -ge 3 ] && [ -n "$3" ] && args+=(--script "$3")
  # No sound card is needed for a picture.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1600x24" "$exe" "${args[@]}" >/dev/null
}

# The same picture on a small phone, 360 x 640: the script's points scaled
# by two thirds (the window keeps the 9:16 shape, so the field scales alike),
# on a copy of the data folder, since a run changes it.
shoot_small() {  # name frames [script [data folder]]
  local script=""
  if [ $# -ge 3 ] && [ -n "$3" ]; then
    script="$work/small-$(basename "$3")"
    awk '/^[0-9]/ { printf "%s %s %d %d\n", $1, $2, $3 * 2 / 3, $4 * 2 / 3; next } { print }' "$3" >"$script"
  fi
  local data
  data=$(mktemp -d -p "$work")
  cp -r "${4:-$(played)}/." "$data"
  WINDOW=360x640 shoot "$1_360" "$2" "$script" "$data"
}

# Both sizes of one picture.
shoot_both() {
  local data=${4:-$(played)}
  local copy
  copy=$(mktemp -d -p "$work")
  cp -r "$data/." "$copy"
  shoot "$1" "$2" "${3:-}" "$data"
  shoot_small "$1" "$2" "${3:-}" "$copy"
}

# Play is pressed once the loading cover has gone (it takes presses for the
# first half second).
printf '70 down 270 705\n72 up 270 705\n' >"$work/press-play.txt"
cat "$work/press-play.txt" - >"$work/place-soldier.txt" <<'SCRIPT'
950 down 172 785
955 move 200 720
960 move 240 660
965 move 270 650
970 up 270 650
SCRIPT
# The same soldier held in front of the barricade: the lanes it will cover.
cat "$work/press-play.txt" - >"$work/hold-soldier.txt" <<'SCRIPT'
950 down 172 785
955 move 200 720
960 move 240 660
965 move 270 650
990 up 270 650
SCRIPT
# Collect on the level-end screen once the first wave is cleared: the banked
# coins stream to the wallet while the main menu comes back.
cat "$out/clear_first_wave.txt" - >"$work/collect-coins.txt" <<'SCRIPT'
3460 down 270 530
3462 up 270 530
SCRIPT

# Progress to shop with: ten waves of the bot leave some 600 coins; the
# greedy player wins map level 1 and stands on map level 2.
saved=$(mktemp -d -p "$work")
"$exe" sim --player bot --waves 10 --data-dir "$saved" >/dev/null 2>&1
cleared=$(mktemp -d -p "$work")
"$exe" sim --player greedy --waves 80 --until-level 1 --data-dir "$cleared" >/dev/null 2>&1
twice=$(mktemp -d -p "$work")
"$exe" sim --player greedy --waves 160 --until-level 2 --data-dir "$twice" >/dev/null 2>&1
answered "$saved"
answered "$cleared"
answered "$twice"
# The Upgrade tab, then the soldier on the first base: its robot menu.
printf '80 down 108 910\n82 up 108 910\n' >"$work/upgrade-tab.txt"
cat "$work/upgrade-tab.txt" - >"$work/robot-menu.txt" <<'SCRIPT'
120 down 170 780
122 up 170 780
SCRIPT
printf '80 down 432 910\n82 up 432 910\n' >"$work/map-tab.txt"
# With an empty wallet, the barricade's upgrade pressed at frame 120: the
# key shakes and says what is missing.
cat "$work/upgrade-tab.txt" - >"$work/denied-press.txt" <<'SCRIPT'
120 down 395 235
122 up 395 235
SCRIPT

# Map level 2's second wave, two shield carriers among its zombies: its
# first wave won by the greedy player, then the soldier on the first base
# dragged out at frame 1100; the second shield carrier dies at frame 1484,
# and its last plank is falling away from it.
shields=$(mktemp -d -p "$work")
cp -r "$cleared/." "$shields"
"$exe" sim --player greedy --level 1 --wave 0 --waves 1 --data-dir "$shields" >/dev/null 2>&1
answered "$shields"
cat "$work/press-play.txt" - >"$work/shield-falls.txt" <<'SCRIPT'
1100 down 121 790
1105 move 160 740
1110 move 220 680
1115 move 260 640
1120 up 260 640
SCRIPT

# Two seconds into the first wave the corner button pauses it; by frame 230
# every row of the settings panel has appeared.
cat "$work/press-play.txt" - >"$work/pause-wave.txt" <<'SCRIPT'
190 down 45 125
192 up 45 125
SCRIPT

# Two seconds into the first wave the red X asks before giving it up.
cat "$work/press-play.txt" - >"$work/give-up.txt" <<'SCRIPT'
190 down 470 60
192 up 470 60
SCRIPT

# A first start: the intro's START, then the hand showing the drag.
printf '70 down 270 565\n72 up 270 565\n' >"$work/tutorial-start.txt"
# The guided wave cleared with the first wave's drags, its coins collected at
# frame 1410: by frame 1650 the guide's upgrade step shows on the Upgrade page.
{
  cat "$work/tutorial-start.txt"
  awk '/^[0-9]/ && $1 >= 200 && $1 < 1400' "$out/clear_first_wave.txt"
  printf '1410 down 270 535\n1412 up 270 535\n'
} >"$work/guide-upgrade.txt"

# The battle hints on the sixth level's wave: the soldier is sent out at
# frame 600 and earns the wave's first coins; by frame 2400 it stands on its
# base again with its shots loaded, and the zombies have reached the wall.
cat "$work/press-play.txt" - >"$work/readable-battle.txt" <<'SCRIPT'
600 down 172 785
605 move 200 720
610 move 240 660
615 move 270 650
620 up 270 650
SCRIPT
battle=$(mktemp -d -p "$work")
cp -r "$saved/." "$battle"

# Rewarded videos. A player who has answered the privacy question, so the
# ads start and the sponsor card is loaded; Double on the level-end screen
# after the first wave is pressed at frame 3460 and the card's countdown runs.
# Another holds a skip token, which the 2x COINS button spends at frame 80.
played_with() {  # extra SQL
  local data
  data=$(played)
  [ -n "$1" ] && sqlite3 "$data/settings.db" "$1"
  echo "$data"
}
cat "$out/clear_first_wave.txt" - >"$work/watch-card.txt" <<'SCRIPT'
3460 down 270 625
3462 up 270 625
SCRIPT
printf '80 down 270 210\n82 up 270 210\n' >"$work/double-income.txt"

shoot_both main_menu 70
WINDOW=960x540 shoot main_menu_960x540 70
shoot tutorial 285 "$work/tutorial-start.txt" "$(first_start)"
shoot_both guide_upgrade 1650 "$work/guide-upgrade.txt" "$(first_start)"
# With no service addresses the player's region is unknown, so a first start
# asks: the terms page over the main menu.
shoot terms_page 70 "" "$(fresh)"
shoot wave 990 "$work/place-soldier.txt"
shoot range_drag 975 "$work/hold-soldier.txt"
# The undefended first wave: zombies strike the barricade and the view shakes.
shoot wall_hit_shake 2400 "$work/press-play.txt"
shoot zombie_losing_part 1492 "$work/shield-falls.txt" "$shields"
shoot_both wave_cleared 3450 "$out/clear_first_wave.txt"
shoot_both game_over 3850 "$work/press-play.txt"
shoot coins_in_flight 3508 "$work/collect-coins.txt"
shoot_both upgrade_page 130 "$work/upgrade-tab.txt" "$saved"
shoot_both robot_menu 170 "$work/robot-menu.txt" "$saved"
shoot world_map_cleared 160 "$work/map-tab.txt" "$cleared"
shoot_both world_map_two_levels 160 "$work/map-tab.txt" "$twice"
shoot_both denied_press 130 "$work/denied-press.txt"
shoot_both pause_settings 270 "$work/pause-wave.txt"
shoot give_up_confirm 230 "$work/give-up.txt"
shoot readable_battle 2400 "$work/readable-battle.txt" "$battle"
shoot level_end_double 3450 "$out/clear_first_wave.txt" "$(played_with "")"
shoot sponsor_card 3530 "$work/watch-card.txt" "$(played_with "")"
shoot double_income 260 "$work/double-income.txt" "$(played_with "INSERT INTO settings VALUES ('SkipIt', 'int', 1);")"
# Money stored as text: kept as it is, the game plays on, and says so.
shoot store_notice 70 "" "$(played_with "INSERT INTO settings VALUES ('player_normalCoins', 'int', 'lots');")"
echo "screenshots written to $out"
