#!/usr/bin/env bash
# Start-up of each program's Windows build under a warm Wine beside its Linux build: the time from
# exec to the main window being mapped on a private X server, measured by startup_bench for both.
#
#   wine_startup.sh STARTUP_BENCH LINUX_RIVOMAT LINUX_QOREN2 WINDOWS_BIN_DIR [RUNS]
#
# The Linux programs from a release build, for fair figures; WINDOWS_BIN_DIR holds the x86_64
# .exe files. Wine runs in a prefix of its own beside this script's build folder, made on
# first use; its wineserver is kept running for the whole measurement, which is what "warm" means
# here; the medians leave out the first run, which also starts Wine's desktop process.
# Prints startup_bench's figures for each and the ratio of the medians, and first those of
# wine_floor.c, the least Windows program with a window (built here with mingw-w64): Wine's own
# share of every start. Reports only.
set -euo pipefail

if [ $# -lt 4 ]; then
    sed -n '2,11p' "$0" >&2
    exit 2
fi
bench=$(realpath "$1")
declare -A linux=([Rivomat]=$(realpath "$2") [QOREN2]=$(realpath "$3"))
windows=$(realpath "$4")
runs=${5:-11}

export WINEPREFIX=${WINEPREFIX:-$(dirname "$bench")/wineprefix}
export WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME=$WINEPREFIX.home
mkdir -p "$HOME"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/wine-startup.XXXXXX")
cleanup() {
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    rm -rf "$tmp"
}
trap cleanup EXIT

if [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
    timeout 300 wine wineboot --init >/dev/null 2>&1
    timeout 120 wineserver -w
fi
# A persistent wineserver: every run finds Wine warm.
wineserver -p

median() { grep '^start-up' | sed -E 's/.*median ([0-9.]+).*/\1/'; }

measure() { # measure NAME PROGRAM TITLE
    local out="$tmp/$1.txt"
    "$bench" "$2" "$3" --runs "$runs" --idle 0 >"$out"
    sed "s/^/$1: /" "$out" | grep -E 'start-up|peak'
    median <"$out" >"$tmp/$1.median"
}

wrap() { # wrap NAME EXE: startup_bench starts a program without arguments, a script the .exe
    printf '#!/bin/sh\nexec wine "%s"\n' "$2" >"$tmp/$1.sh"
    chmod +x "$tmp/$1.sh"
}

x86_64-w64-mingw32-gcc -O2 -mwindows -static "$(dirname "$0")/wine_floor.c" -o "$tmp/floor.exe"
wrap floor.exe "$tmp/floor.exe"
measure "the least window program (Wine)" "$tmp/floor.exe.sh" WineFloor

for pair in "Rivomat|Rivomat" "QOREN2|Meravin 1.0 - Harlix"; do
    program=${pair%%|*}
    title=${pair#*|}
    wrap "$program.exe" "$windows/$program.exe"
    measure "$program (Linux)" "${linux[$program]}" "$title"
    measure "$program.exe (Wine)" "$tmp/$program.exe.sh" "$title"
    awk -v l="$(cat "$tmp/$program (Linux).median")" -v w="$(cat "$tmp/$program.exe (Wine).median")" \
        -v p="$program" 'BEGIN { printf "%s: Wine / Linux start-up, medians: %.2f\n", p, w / l }'
done
