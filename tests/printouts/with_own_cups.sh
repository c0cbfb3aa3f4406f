#!/usr/bin/env bash
# Runs a command beside a CUPS server of its own, as an office machine has
# one: cupsd with its configuration, spool, logs and socket in a temporary
# folder, and one queue, the default, on the cups-pdf backend, which writes
# each job as a PDF file into a folder of its own. The command sees that
# server alone (CUPS_SERVER), whatever CUPS the machine runs, and finds the
# queue's name in KV_CUPS_QUEUE and the folder in KV_CUPS_OUTPUT.
#
# cupsd wants root, to run its filters as lp. cups-pdf reads its settings
# from /etc/cups and nowhere else, so the server runs in a mount namespace of
# its own in which our settings stand there; the machine's own CUPS and its
# files stay as they are. Without root or namespaces the command does not
# run and the script exits 77, which CTest shows as skipped.
#
# Usage: with_own_cups.sh <command> [arguments...]
set -euo pipefail

queue=KvendarPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
cups_pdf_settings=/etc/cups/cups-pdf.conf

skip() { echo "SKIPPED: $*" >&2; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

[[ "$(id -u)" == 0 ]] || skip "a CUPS server of its own needs root"
[[ -x /usr/sbin/cupsd && -f "$ppd" && -f "$cups_pdf_settings" ]] ||
    fail "cups or printer-driver-cups-pdf is not installed: run scripts/setup.sh"
unshare --mount true 2>/dev/null || skip "no mount namespace may be made here"

work="$(mktemp -d)"
chmod 755 "$work"  # the filters run as lp
cupsd_pid=""
cleanup() {
    if [[ -n "$cupsd_pid" ]]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/wait_for.sh"

mkdir -p "$work/etc" "$work/spool/tmp" "$work/state" "$work/cache" "$work/log" "$work/out" "$work/cups-pdf"
cat >"$work/etc/cups-files.conf" <<EOF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
StateDir $work/state
CacheDir $work/cache
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
User lp
Group lp
SystemGroup root
EOF
cat >"$work/etc/cupsd.conf" <<EOF
Listen $work/cups.sock
Browsing Off
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
EOF
cat >"$work/cups-pdf.conf" <<EOF
Out $work/out
AnonDirName $work/out
Spool $work/cups-pdf
Log $work/log
Grp lp
EOF

unshare --mount --propagation private sh -c 'mount --bind "$1" "$2" && exec /usr/sbin/cupsd -f -c "$3" -s "$4"' \
    sh "$work/cups-pdf.conf" "$cups_pdf_settings" "$work/etc/cupsd.conf" "$work/etc/cups-files.conf" \
    >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
wait_for test -S "$work/cups.sock" || fail "cupsd did not start: $(cat "$work/log/cupsd.out")"

export CUPS_SERVER="$work/cups.sock"
lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || fail "the queue could not be added"
lpadmin -d "$queue"
wait_for lpstat -p "$queue" >/dev/null 2>&1 || fail "the queue does not answer"

export KV_CUPS_QUEUE="$queue" KV_CUPS_OUTPUT="$work/out"
status=0
"$@" || status=$?
if ((status != 0)); then
    echo "--- the CUPS server's errors:" >&2
    grep -E '^[EW] ' "$work/log/error_log" >&2 || true
fi
exit "$status"
