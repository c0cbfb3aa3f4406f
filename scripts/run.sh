#!/usr/bin/env bash
# Installs what building and running the program needs where it is missing
# (not what the tests and the package need), builds the program alone (no
# tests) and starts it in the current directory, where it keeps its data
# files (FORMA1.sqlite, ANIM.sqlite).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh" --program
bash "$here/scripts/build.sh" kvendar
exec "$here/build/app/kvendar"
