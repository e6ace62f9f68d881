#!/usr/bin/env bash
# Installs the Debian 12 packages the configurator needs to build, run and test.
# Runs as root or through sudo; installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-serialport-dev qt6-5compat-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools libgl-dev libssh-dev
  libzbar-dev libqrencode-dev libzip-dev openssh-server openssh-client xvfb xauth
  fonts-dejavu-core libnss-wrapper
  cups-daemon cups-client printer-driver-cups-pdf poppler-utils
)
# The Debian package and its checks: the scalable icon (Qt SVG), dpkg-shlibdeps,
# the desktop entry and metainfo validators, lintian.
PACKAGES+=(qt6-svg-dev dpkg-dev desktop-file-utils appstream lintian)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"

# The print tests start a private scheduler of their own. Stop the system one
# that installing the scheduler may have started, so nothing else serves jobs.
if [[ " ${missing[*]} " == *" cups-daemon "* ]]; then
  if [ -d /run/systemd/system ]; then
    $SUDO systemctl stop cups.service cups.socket cups.path >/dev/null 2>&1 || true
  elif [ -x /etc/init.d/cups ]; then
    $SUDO /etc/init.d/cups stop >/dev/null 2>&1 || true
  fi
fi
