#!/usr/bin/env bash
# The Debian package made with CPack from this build, as Debian's own checker
# reads it: lintian finds no error and no warning (its notes for information
# are let pass). Packaged twice with the same SOURCE_DATE_EPOCH, as
# scripts/package.sh sets it, it gives the same bytes.
#
# Usage: debian_checks.sh <build folder> <version>
set -euo pipefail
build="$1"
version="$2"

fail() { echo "FAILED: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is not installed: run scripts/setup.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1700000000
deb="kvendar_${version}_$(dpkg --print-architecture).deb"
for run in first second; do
    (cd "$build" && cpack -G DEB -B "$work/$run" >"$work/$run.log" 2>&1) || { cat "$work/$run.log"; fail "cpack"; }
    [[ -f "$work/$run/$deb" ]] || fail "no $deb among: $(ls "$work/$run")"
done
cmp "$work/first/$deb" "$work/second/$deb" || fail "two packagings of one build differ"

lintian --fail-on error,warning "$work/first/$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian: the errors and warnings above"; }
echo "$deb: the same bytes twice, and no error or warning from lintian"
