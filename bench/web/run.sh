#!/usr/bin/env bash
# The crowd's frame time in the browser build (headless Chromium, on
# loopback) against the native release build, on this machine:
#   bench/web/run.sh   (after scripts/web.sh build and the release preset)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
native=$root/build/release/bench/web/crowd_frame_time
site=$root/build/web/bench/web
node_dir=${LANEHOLD_WEB_DEPS:-$root/build/web-deps}/node
cmake --build build/release --target crowd_frame_time >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build/web --target crowd_frame_time >/dev/null

native_line=$("$native" "$root/data")
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 0.5
browser_line=$(LANEHOLD_NODE_MODULES=$node_dir/node_modules node "$root/bench/web/in_browser.mjs" \
  "http://127.0.0.1:$port/crowd_frame_time.html")
echo "native:  $native_line"
echo "browser: $browser_line"
python3 - "$native_line" "$browser_line" <<'PY'
import re, sys
ms = [float(re.search(r"([0-9.]+) ms per frame", line).group(1)) for line in sys.argv[1:]]
print(f"browser / native: {ms[1] / ms[0]:.2f}")
PY
