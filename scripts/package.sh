#!/usr/bin/env bash
# Installs what is missing, builds (Release), makes the Debian package
# build/orvo-configurator_<version>_<arch>.deb with cpack and installs it with
# apt: directly as root, through sudo otherwise. The package puts the
# configurator in the desktop's menu and gives the user at the seat access to
# the device's port (a udev rule), so it runs without root.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "${JOBS:-$(nproc)}"
(cd build && cpack -G DEB)

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)"
deb="$(find build -maxdepth 1 -name "orvo-configurator_${version}_*.deb" | head -1)"
[ -n "$deb" ] || { echo "no package for version $version in build/" >&2; exit 1; }
echo "Installing $deb"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -q "./$deb"
