#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only those that are missing. Run as root on Debian 12.
#
# Usage: setup.sh [--program]
#   --program  only what building and running the program needs
#              (scripts/run.sh): no database server, print server, desktop
#              for the tests or packaging tools, which would start services
#              a user who only runs the program has no use for.
set -euo pipefail

# Building and running the program.
program=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins libqt6svg6 qt6-translations-l10n libxcb1-dev
  libsqlite3-dev libpq-dev libboost-context-dev
  fonts-liberation2 fontconfig
)
# The tests and the Debian package besides.
tests_and_package=(
  libgtest-dev postgresql
  poppler-utils xvfb xauth openbox wmctrl x11-utils xdotool
  cups printer-driver-cups-pdf
  dpkg-dev file desktop-file-utils debootstrap lintian
)

case "${1:-}" in
  --program) packages=("${program[@]}") ;;
  "") packages=("${program[@]}" "${tests_and_package[@]}") ;;
  *) echo "usage: $0 [--program]" >&2; exit 2 ;;
esac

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
