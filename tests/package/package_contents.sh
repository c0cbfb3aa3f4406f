#!/usr/bin/env bash
# The Debian package as scripts/package.sh writes it, made with CPack from
# this build: its name, version and the packages apt must bring with it, the
# files it installs, its desktop entry as desktop-file-validate and a menu
# read it, and the program started by the entry's command on a desktop (Xvfb
# and openbox): the frame opens, in the user's own data folder, made as it
# starts.
#
# Usage: package_contents.sh <build folder> <version> <with kvendar-data: 1 or 0>
set -euo pipefail
build="$1"
version="$2"
with_data_tool="$3"
frame_title="Ветеринарная служба РФ. Заполнение и печать ветеринарных сопроводительных документов."

source "$(dirname "$0")/../app/window_manager_session.sh"

(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
arch="$(dpkg --print-architecture)"
deb="$work/cpack/kvendar_${version}_${arch}.deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb") among: $(ls "$work/cpack")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == kvendar ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version)"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture: $(field Architecture)"
depends="$(field Depends)"
for needed in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 libsqlite3-0 'libboost-context1\.[0-9.]+' \
              libpq5 qt6-translations-l10n fonts-liberation2 qt6-qpa-plugins libqt6svg6; do
    grep -Eq "(^|, )${needed}( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
twice="$(tr ',' '\n' <<<"$depends" | awk '{print $1}' | sort | uniq -d)"
[[ -z "$twice" ]] || fail "Depends names $twice twice: $depends"

expected=(/usr/bin/kvendar /usr/share/applications/kvendar.desktop /usr/share/icons/hicolor/scalable/apps/kvendar.svg
          /usr/share/man/man1/kvendar.1.gz /usr/share/doc/kvendar/copyright /usr/share/doc/kvendar/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/kvendar.png")
done
[[ "$with_data_tool" == 1 ]] && expected+=(/usr/bin/kvendar-data /usr/share/man/man1/kvendar-data.1.gz)
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' | sort)"
[[ "$files" == "$(printf '%s\n' "${expected[@]}" | sort)" ]] || fail "the files are:
$files"

root="$work/root"
dpkg-deb -x "$deb" "$root"
entry="$root/usr/share/applications/kvendar.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
value() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(value Name)" == "Ветеринарная служба РФ" ]] || fail "Name: $(value Name)"
[[ -n "$(value Comment)" && -n "$(value 'Comment\[ru\]')" ]] || fail "the comments, English and Russian"
[[ ";$(value Categories)" == *";Office;"* ]] || fail "Categories: $(value Categories)"
[[ "$(value Icon)" == kvendar ]] || fail "Icon: $(value Icon)"
for png in "$root"/usr/share/icons/hicolor/*x*/apps/kvendar.png; do
    size="$(basename "$(dirname "$(dirname "$png")")")"
    file "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not a PNG of $size: $(file "$png")"
done

# The entry's command as a menu runs it: the program on the PATH, in the
# user's session, with the user's home and no data folder yet.
home="$work/home"
mkdir -p "$home"
command="$(value Exec)"
(cd / && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" PATH="$root/usr/bin:$PATH" \
     QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
     sh -c "exec $command" >"$work/program.log" 2>&1) &
program=$!
pids+=("$program")
frame_shown_or_ended() { xwininfo -root -tree | grep -qF "\"$frame_title\"" || ! kill -0 "$program" 2>/dev/null; }
if ! wait_for frame_shown_or_ended || ! kill -0 "$program" 2>/dev/null; then
    cat "$work/program.log"
    fail "the frame did not open from \"$command\""
fi
[[ "$(readlink "/proc/$program/cwd")" == "$home/.local/share/kvendar" ]] ||
    fail "it runs in $(readlink "/proc/$program/cwd"), not in the user's data folder"
echo "kvendar_${version}_${arch}.deb: $(wc -l <<<"$files") files, its menu entry starts the frame in ~/.local/share/kvendar"
