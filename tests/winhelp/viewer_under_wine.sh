#!/usr/bin/env bash
# viewer_under_wine.sh WINE64 DRIVER.exe HELP_FILE
# Runs the help viewer's driver under Wine, from a fresh folder that holds it and the help file,
# on a private Xvfb with a fresh Wine prefix of its own; removes everything it made afterwards.
set -euo pipefail
wine64=$1 driver=$2 help=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/winhelp-test-XXXXXX")
xpid=""
cleanup() {
    if [ -d "$work/prefix" ]; then
        WINEPREFIX=$work/prefix "$wineserver" -k >/dev/null 2>&1 || true
        WINEPREFIX=$work/prefix "$wineserver" -w >/dev/null 2>&1 || true
    fi
    if [ -n "$xpid" ]; then
        kill "$xpid" 2>/dev/null || true
        wait "$xpid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
wineserver=$(dirname "$wine64")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
trap cleanup EXIT

mkdir -p "$work/run" "$work/home" "$work/xdg"
chmod 700 "$work/xdg"
cp "$driver" "$help" "$work/run/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=:$(head -n 1 "$work/display") HOME=$work/home XDG_RUNTIME_DIR=$work/xdg
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
timeout 240 "$wine64" wineboot --init >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }
cd "$work/run"
timeout 120 "$wine64" "./$(basename "$driver")"
