#!/usr/bin/env bash
# Installs what is missing, builds kvendar and starts it. Data files are kept
# in the current directory, as the program always has; by default that is
# data/ beside the build, made on first start.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
mkdir -p "${KVENDAR_DATA:-$here/build/data}"
cd "${KVENDAR_DATA:-$here/build/data}"
exec "$here/build/app/kvendar"
