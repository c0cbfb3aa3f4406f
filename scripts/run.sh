#!/usr/bin/env bash
# Installs what building and running the program needs where it is missing
# (not what the tests and the package need), builds the program alone and
# starts it in the current directory, where it keeps its data files
# (FORMA1.sqlite, ANIM.sqlite). A build/ that is new is set up without the
# tests, so GoogleTest is not needed; one set up before is kept as it is.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh" --program
settings=()
[[ -f "$here/build/CMakeCache.txt" ]] || settings=(-DBUILD_TESTING=OFF)
bash "$here/scripts/build.sh" "${settings[@]}" kvendar
exec "$here/build/app/kvendar"
