#!/usr/bin/env bash
# The browser tests: the native references first (a returning player's
# settings, the first wave cleared by a pointer script headless, the main
# menu in the desktop window under Xvfb), then browser_test.mjs against the
# browser build served on loopback.
#
#   tests/web/run.sh BROWSER_BUILD_DIR [NODE_DIR]   (scripts/web.sh test runs it)
# LANEHOLD_NATIVE names the desktop executable (default: the release build's).
set -euo pipefail
site=$(realpath "$1")
cd "$(dirname "$0")/../.."
root=$PWD
native=${LANEHOLD_NATIVE:-$root/build/release/app/lanehold}
node_dir=${2:-$root/build/web-deps/node}
[ -x "$native" ] || { echo "tests/web: build the release preset first ($native is missing)" >&2; exit 1; }

# puppeteer-core drives the installed chromium; it downloads no browser.
# The versions are the lockfile's, each checked against its hash; the
# packages come from npm's registry, as npm is set up on the machine.
if ! cmp -s "$root/tests/web/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules" ]; then
  mkdir -p "$node_dir"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$root/tests/web/.npmrc" "$node_dir/"
  npm ci --prefix "$node_dir" --ignore-scripts --no-audit --no-fund --silent >"$node_dir/npm.log" 2>&1 || {
    echo "tests/web: puppeteer-core could not be installed from npm's registry (see $node_dir/npm.log)" >&2
    exit 1
  }
fi

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
reference=$work/reference
mkdir -p "$reference"

sqlite3 "$reference/played.db" "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
  INSERT INTO settings VALUES ('TutorialPlayed______', 'int', 1), ('TESTconsent001', 'int', 1);"
# A player who has seen the guide but never answered the privacy question,
# and the two look-ups' answers served beside the page: an address outside
# the European Union.
sqlite3 "$reference/guided.db" "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
  INSERT INTO settings VALUES ('TutorialPlayed______', 'int', 1);"
echo 203.0.113.7 >"$reference/ip.txt"
mkdir -p "$reference/geo/203.0.113.7/json"
echo '{"in_eu": false}' >"$reference/geo/203.0.113.7/json/index.html"
fresh() {
  local data
  data=$(mktemp -d -p "$work")
  cp "$reference/played.db" "$data/settings.db"
  echo "$data"
}
cp "$root/docs/screenshots/clear_first_wave.txt" "$reference/wave.txt"
# The log (standard error) and the state line (standard output), as the page
# prints them both.
"$native" --headless --window 540x960 --frames 3450 --script "$reference/wave.txt" --data-dir "$(fresh)" \
  >"$reference/wave.out" 2>&1
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 540x960x24" \
  "$native" --screenshot "$reference/menu.png" --frames 70 --data-dir "$(fresh)" >/dev/null 2>&1

# The site and the references side by side, on a free loopback port.
mkdir -p "$work/site"
for file in "$site"/lanehold.*; do ln -s "$file" "$work/site/"; done
ln -s "$reference" "$work/site/reference"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/lanehold.html')" 2>/dev/null && break
  sleep 0.1
done

status=0
LANEHOLD_NODE_MODULES=$node_dir/node_modules node "$root/tests/web/browser_test.mjs" "http://127.0.0.1:$port" "$reference" || status=$?
if [ -n "${LANEHOLD_WEB_ARTIFACTS:-}" ]; then
  mkdir -p "$LANEHOLD_WEB_ARTIFACTS"
  cp "$reference"/*.png "$LANEHOLD_WEB_ARTIFACTS/"
fi
exit $status
