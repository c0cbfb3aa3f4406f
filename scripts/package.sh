#!/usr/bin/env bash
# Installs what is missing, builds kvendar and writes its Debian package to
# dist/kvendar_<version>_amd64.deb, which an office installs with
#   apt install ./kvendar_<version>_amd64.deb
# Builds the programs alone (no tests) into build-package/, apart from the
# developers' build/; JOBS sets how many compilers run at once (default: one
# per core).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
cd "$here"
# Two builds of one commit give the same bytes: every time inside the
# package is the commit's (the changelog's outside a git checkout), and the
# files stand in a fixed order.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || dpkg-parsechangelog -l package/changelog -S Timestamp)"
fi
export SOURCE_DATE_EPOCH
# The directories the package holds are made as it is put together: under
# the user's umask they would be, say, 700, and the installed ones
# unreadable to every other user.
umask 022
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-package -j "${JOBS:-$(nproc)}" --target kv_package_files
rm -rf build-package/cpack
(cd build-package && cpack -G DEB -B "$here/build-package/cpack" >/dev/null)
mkdir -p dist
for deb in build-package/cpack/kvendar_*.deb; do
  cp "$deb" dist/
  echo "dist/$(basename "$deb")"
done
