#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only those that are missing. Run as root on Debian 12.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins libqt6svg6 qt6-translations-l10n libx11-dev libxcb1-dev
  libsqlite3-dev libpq-dev postgresql libboost-context-dev
  libgtest-dev googletest
  fonts-liberation2 fontconfig
  poppler-utils xvfb xauth openbox wmctrl x11-utils xdotool
  cups printer-driver-cups-pdf
  dpkg-dev file desktop-file-utils debootstrap libpq5
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
