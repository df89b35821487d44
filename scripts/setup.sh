#!/usr/bin/env bash
# Installs what the build, the tests and the program need (Debian 12 packages), then
# configures and builds everything in ./build (or only the targets named in $TALVEX_TARGETS).
# Safe to run again, and quick when nothing changed: no package check while dpkg's record of
# the installed packages is unchanged, no configure step once ./build is configured (the build
# configures again by itself when a CMake file changed; options given to this script always
# configure), and, for a list of targets, no build while no file of the tree is newer than
# their last build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core poppler-utils
  cups-daemon cups-client
  clang-format clang-tidy clang python3
)

# The check is skipped while the list is the one last found installed and dpkg's own record of
# the installed packages has not changed since; otherwise one query covers the whole list and
# names a package that is missing or not fully installed.
mkdir -p build
packages_stamp=build/.packages-installed
dpkg_status=/var/lib/dpkg/status
if ! { [ -f "$packages_stamp" ] && [ "$(cat "$packages_stamp")" = "${packages[*]}" ] \
  && [ -f "$dpkg_status" ] && [ ! "$dpkg_status" -nt "$packages_stamp" ]; }; then
  missing=()
  # dpkg-query fails for a package the machine has never heard of: that one is simply missing.
  installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '$4 == "installed" {print $1}' || true)
  for p in "${packages[@]}"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
  fi
  printf '%s\n' "${packages[*]}" >"$packages_stamp"
fi

jobs=$(nproc 2>/dev/null || echo 2)
if (($#)) || ! grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' build/CMakeCache.txt 2>/dev/null; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi

if [ -z "${TALVEX_TARGETS:-}" ]; then
  cmake --build build -j"$jobs"
  exit 0
fi
# The targets' last build is marked by a stamp naming them, taken when that build began: a file
# of the tree (outside the build folders, the data and git's own) changed after it means a build.
stamp=build/.targets-built
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$TALVEX_TARGETS" ] \
  && [ -z "$(find . -mindepth 1 \( -path ./build -o -path './build-*' -o -path ./data -o -path ./.git \) -prune \
    -o -newer "$stamp" -print -quit)" ]; then
  exit 0
fi
printf '%s\n' "$TALVEX_TARGETS" >"$stamp.new"
# shellcheck disable=SC2086  # the targets are a list of words
cmake --build build -j"$jobs" --target $TALVEX_TARGETS
mv "$stamp.new" "$stamp"
