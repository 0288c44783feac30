#!/usr/bin/env bash
# The browser build: installs what it needs from Debian, builds SDL2, Bullet,
# Recast/Detour and SQLite from Debian's source packages with emscripten
# (once, into build/web-deps; later runs reuse them), builds the game for the
# browser with its data packed in, and serves it on loopback.
#
#   scripts/web.sh            build, then serve and print the address
#   scripts/web.sh build      build only (what the tests use)
#   scripts/web.sh test       build, then the browser tests in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
  cat <<'EOF'
usage: scripts/web.sh [serve|build|test]
  serve   build, then serve on loopback and print the address (the default)
  build   build only; a second run with nothing changed rebuilds nothing
  test    build, then the browser tests in headless Chromium (needs the
          release build: scripts/play.sh or cmake --build --preset release)
The first run builds SDL2, Bullet, Recast/Detour and SQLite from the source
packages of the machine's own Debian suites into build/web-deps (some ten
minutes; LANEHOLD_WEB_DEPS puts them elsewhere, to share them between
clones). LANEHOLD_WEB_PORT sets the port of serve (default 8765).
EOF
}

# The mode is checked before anything is installed or built.
[ $# -le 1 ] || { echo "web.sh: one mode at most; try --help" >&2; exit 2; }
mode=${1:-serve}
case "$mode" in
  serve | build | test) ;;
  -h | --help) usage; exit 0 ;;
  *) echo "web.sh: unknown mode $mode; try --help" >&2; exit 2 ;;
esac

deps=${LANEHOLD_WEB_DEPS:-$root/build/web-deps}
# The web preset's toolchain file (cmake/WebToolchain.cmake) reads it.
export LANEHOLD_WEB_DEPS=$deps
out=$root/build/web
port=${LANEHOLD_WEB_PORT:-8765}

# emscripten's optimiser imports acorn, which Debian ships outside node's own
# path; the browser tests drive Debian's chromium through puppeteer-core;
# fonttools cuts the packed font down to the characters the game draws.
PACKAGES=(emscripten node-acorn binaryen chromium fonttools tcl dpkg-dev cmake ninja-build python3 xz-utils)

install_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  # node and npm may come from elsewhere than Debian's packages (a newer node
  # bundles its npm); either will do.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "web.sh: missing packages: ${missing[*]} (run: sudo apt-get install ${missing[*]})" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Compiles are cached when ccache is there; paths under the tree are taken
# relative to it, so another clone hits the same entries.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# A private apt configuration with the source index of the machine's own
# Debian suites: where the archive is and which suites are wanted is the
# machine's choice, and its own sources stay as they are.
apt_private() {
  apt-get -o APT::Sandbox::User=root -o Dir::Etc::sourcelist="$deps/apt/sources.list" -o Dir::Etc::sourceparts="$deps/apt/parts" \
    -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache="$deps/apt/cache" "$@"
}

# One deb-src line for every Debian suite the machine installs from, read
# from the release files apt keeps for it (other origins are left out: they
# rarely serve sources).
machine_debian_suites() {
  apt-get indextargets --format '$(ORIGIN)|$(REPO_URI)|$(RELEASE)|$(COMPONENT)' 'Identifier: Packages' |
    awk -F'|' '$1 == "Debian" { print "deb-src " $2 " " $3 " " $4 }' | sort -u
}

fail() {
  echo "web.sh: $*" >&2
  exit 1
}

# source-package folder: unpacks the upstream tarball of a fetched source
# package into src/folder (Debian's own patches are for Debian's builds).
unpack() {
  local tarballs=("$1"_*.orig.tar.*)
  [ -f "${tarballs[0]}" ] || fail "Debian's source of $1 came without its upstream tarball"
  rm -rf "$2"
  mkdir "$2"
  tar xf "${tarballs[0]}" -C "$2" --strip-components=1
}

fetch_sources() {
  [ -f "$deps/src/fetched" ] && return 0
  rm -rf "$deps/apt" "$deps/src"
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/apt/parts" "$deps/src"
  machine_debian_suites >"$deps/apt/sources.list"
  if [ ! -s "$deps/apt/sources.list" ] && [ "$(id -u)" -eq 0 ]; then
    # A machine whose package lists were cleaned keeps no release files.
    apt-get update -qq >/dev/null 2>&1 || true
    machine_debian_suites >"$deps/apt/sources.list"
  fi
  [ -s "$deps/apt/sources.list" ] ||
    fail "this machine installs from no Debian suite (apt-get indextargets names none), so there is nowhere to fetch Debian's sources from"
  apt_private update >"$deps/apt/update.log" 2>&1 && ! grep -q '^E:' "$deps/apt/update.log" ||
    fail "the source index of this machine's Debian suites cannot be fetched (see $deps/apt/update.log)"
  cd "$deps/src"
  # apt checks every file against the signed index as it lands. The suites'
  # own versions are the ones the desktop build links, Recast/Detour's too.
  local package
  for package in libsdl2 bullet sqlite3 recastnavigation; do
    apt_private source --download-only -qq "$package" >>"$deps/apt/source.log" 2>&1 ||
      fail "Debian's source of $package cannot be had from this machine's suites (see $deps/apt/source.log)"
  done
  unpack libsdl2 sdl2
  unpack bullet bullet
  unpack sqlite3 sqlite
  unpack recastnavigation recast
  touch fetched
  cd "$root"
}

emcmake_build() {  # name source-dir cmake-args...
  local name=$1 source=$2
  shift 2
  [ -f "$deps/$name.built" ] && return 0
  emcmake cmake -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/sysroot" "$@" >"$deps/$name.log" 2>&1
  cmake --build "$deps/build/$name" >>"$deps/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1 ||
    { echo "web.sh: building $name failed; see $deps/$name.log" >&2; tail -20 "$deps/$name.log" >&2; exit 1; }
  touch "$deps/$name.built"
}

build_sqlite() {
  [ -f "$deps/sqlite.built" ] && return 0
  local source=$deps/src/sqlite work=$deps/build/sqlite
  mkdir -p "$work" "$deps/sysroot/include" "$deps/sysroot/lib"
  # The single-file amalgamation is generated by the host's tools (tclsh),
  # then compiled for the browser.
  (cd "$work" && "$source/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null) >"$deps/sqlite.log" 2>&1 ||
    { echo "web.sh: generating sqlite3.c failed; see $deps/sqlite.log" >&2; exit 1; }
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$deps/sysroot/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$work/sqlite3ext.h" "$deps/sysroot/include/"
  touch "$deps/sqlite.built"
}

build_deps() {
  fetch_sources
  local src=$deps/src
  emcmake_build sdl2 "$src/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF &
  local sdl=$!
  emcmake_build bullet "$src/bullet" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF &
  local bullet=$!
  emcmake_build recast "$src/recast" -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF &
  local recast=$!
  build_sqlite
  wait $sdl && wait $bullet && wait $recast
}

# Header-only libraries come from the machine's own Debian packages. Their
# times are kept, so a second run finds nothing changed.
copy_headers() {
  mkdir -p "$deps/sysroot/include" "$deps/sysroot/share/cmake"
  cp -R --preserve=timestamps /usr/include/nlohmann /usr/include/stb "$deps/sysroot/include/"
  cp -R --preserve=timestamps /usr/share/cmake/nlohmann_json "$deps/sysroot/share/cmake/"
}

build_game() {
  copy_headers
  cmake --preset web >"$out.configure.log" 2>&1 ||
    { cat "$out.configure.log" >&2; fail "configuring the browser build failed"; }
  cmake --build --preset web
  echo "web.sh: the browser build is $out/app/lanehold.html"
}

serve() {
  echo "web.sh: playing at http://127.0.0.1:$port/lanehold.html (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/app"
}

install_packages
build_deps
build_game
case "$mode" in
  build) ;;
  serve) serve ;;
  test) "$root/tests/web/run.sh" "$out/app" "$deps/node" ;;
esac
