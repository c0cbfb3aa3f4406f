#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests) and starts it
# in the current directory, where it keeps its data files (FORMA1.sqlite,
# ANIM.sqlite).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" kvendar
exec "$here/build/app/kvendar"
