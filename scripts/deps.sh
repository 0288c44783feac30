#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing need.
# As root it runs apt-get; otherwise it prints the command and fails.
set -euo pipefail
case "${1:-}" in
  "") ;;
  -h | --help) echo "usage: scripts/deps.sh (installs the Debian packages the build, the tests and the game need)"; exit 0 ;;
  *) echo "deps.sh: takes no arguments, $1 given; try --help" >&2; exit 2 ;;
esac

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  librecast-dev libbullet-dev
  libsdl2-dev libstb-dev fonts-dejavu-core
  libgl-dev libgl1-mesa-dri
  libcpp-httplib-dev libssl-dev
  clang libclang-rt-14-dev
  xvfb xauth
  desktop-file-utils appstream
  jq python3
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
