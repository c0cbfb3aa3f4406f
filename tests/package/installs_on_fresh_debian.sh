#!/usr/bin/env bash
# Installs the Debian package with apt into a fresh, minimal Debian 12 root,
# as an office installs it, and starts the program there under Xvfb by its
# desktop entry's command: apt must bring everything the program needs, and
# the frame must open in the user's own data folder. Run by hand, as root,
# with the network to Debian's archive (a few minutes):
#
#   bash tests/package/installs_on_fresh_debian.sh dist/kvendar_0.1_amd64.deb
#
# MIRROR names another Debian archive (default: deb.debian.org).
set -euo pipefail
deb="$(realpath "$1")"
mirror="${MIRROR:-http://deb.debian.org/debian}"
frame_title="Ветеринарная служба РФ. Заполнение и печать ветеринарных сопроводительных документов."

root="$(mktemp -d)"
chmod 755 "$root"  # apt downloads as its own user
cleanup() {
    for proc in /proc/[0-9]*; do  # what still runs inside the root: Xvfb, the program
        [[ "$(readlink "$proc/root" 2>/dev/null)" == "$root" ]] && kill -KILL "${proc#/proc/}" 2>/dev/null
    done
    for mount in proc dev/pts dev; do umount -l "$root/$mount" 2>/dev/null || true; done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

echo "debootstrap into $root ..."
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log"; fail "debootstrap"; }
rm -f "$root.debootstrap.log"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "apt install ./$(basename "$deb") ..."
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./tmp/$(basename "$deb")" >/dev/null
# Only for this check: a display to start the program on.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils >/dev/null

command="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/kvendar.desktop")"
echo "starting \"$command\" ..."
in_root sh -c "Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
    for i in \$(seq 100); do [ -e /tmp/.X11-unix/X7 ] && break; sleep 0.1; done
    cd / && DISPLAY=:7 $command >/tmp/program.log 2>&1 &
    for i in \$(seq 200); do DISPLAY=:7 xwininfo -root -tree 2>/dev/null | grep -qF '\"$frame_title\"' && exit 0; sleep 0.1; done
    cat /tmp/program.log; exit 1" || fail "the frame did not open"
[[ -d "$root/root/.local/share/kvendar" ]] || fail "no data folder ~/.local/share/kvendar"
echo "installed with apt on a fresh Debian 12; its menu entry opened the frame in ~/.local/share/kvendar"
