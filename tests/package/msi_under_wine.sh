#!/usr/bin/env bash
# The Windows installer under Wine, as a user installs, upgrades and removes it:
#
#   msi_under_wine.sh PACKAGES_DIR VERSION WORK_DIR
#
# In a fresh Wine prefix (WORK_DIR/wineprefix, made anew each run) and on a private Xvfb:
# `msiexec /i … /qn` puts both programs (and the help file) under Program Files, a Start-menu
# shortcut for each and an entry with the version in the list of installed programs; both
# programs start from Program Files and are still running after three seconds. An installer
# of the next version, made from the same files with wixl, then replaces that one in place (one
# entry, the new version), and `msiexec /x` removes everything. Everything started here is
# ended on the way out.
set -uo pipefail
dir=$(realpath "$1") version=$2 work=$(realpath -m "$3")
msi=$dir/meravin-tools-$version-x64.msi
stage=$dir/msi
[ -f "$msi" ] && [ -f "$stage/meravin-tools.wxs" ] ||
    { echo "no $msi or $stage: run scripts/package first" >&2; exit 1; }

export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=""
cleanup() {
    timeout 30 wineserver -k >/dev/null 2>&1
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
. "$(dirname "$0")/common.sh"

rm -rf "$WINEPREFIX"
mkdir -p "$work"
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp 7>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    grep -q . "$work/display" 2>/dev/null && break
    sleep 0.1
done
export DISPLAY=:$(head -n 1 "$work/display")
timeout 120 wine wineboot --init >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Meravin tools"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The installed products' "name version" lines from the list of installed programs.
installed() {
    wine reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY/ { if (name != "") print name " " ver; name = ""; ver = "" }
        $1 == "DisplayName" { $1 = ""; $2 = ""; name = substr($0, 3) }
        $1 == "DisplayVersion" { ver = $3 }
        END { if (name != "") print name " " ver }' | grep '^Meravin tools'
}
shortcuts() { find "$drive" -path '*Start Menu/Programs/*' -name '*.lnk' -printf '%f\n' | sort | tr '\n' ' '; }

echo "== msiexec /i $(basename "$msi") /qn"
timeout 120 wine msiexec /i "$msi" /qn || fault "msiexec /i exited $?"
for file in QOREN2.exe Rivomat.exe rivomat.hlp; do
    [ -f "$folder/$file" ] || fault "no $file in Program Files"
done
[ "$(shortcuts)" = "QOREN2.lnk Rivomat.lnk " ] || fault "Start-menu shortcuts: '$(shortcuts)'"
[ "$(installed)" = "Meravin tools $version" ] || fault "installed programs list: '$(installed)'"
echo "installed: $(installed); shortcuts: $(shortcuts)"

launch() { exec wine "C:\\Program Files\\Meravin tools\\$1.exe"; }
both_still_running launch "$work"
timeout 30 wineserver -k >/dev/null 2>&1
for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null
done

IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
echo "== an installer of $next over $version"
(cd "$stage" && wixl -a x64 -D Version="$next" -D BinDir=bin -D IconFile=product.ico \
    -o "$work/upgrade.msi" meravin-tools.wxs) || exit 1
timeout 120 wine msiexec /i "$work/upgrade.msi" /qn || fault "msiexec /i of $next exited $?"
[ "$(installed)" = "Meravin tools $next" ] || fault "after the upgrade: '$(installed)'"
[ -f "$folder/QOREN2.exe" ] || fault "the upgrade removed QOREN2.exe"
[ "$(shortcuts)" = "QOREN2.lnk Rivomat.lnk " ] || fault "shortcuts after the upgrade: '$(shortcuts)'"
echo "installed: $(installed)"

echo "== msiexec /x"
timeout 120 wine msiexec /x "$work/upgrade.msi" /qn || fault "msiexec /x exited $?"
[ ! -e "$folder" ] || fault "left in Program Files: $(ls -A "$folder" | tr '\n' ' ')"
[ -z "$(shortcuts)" ] || fault "shortcuts left: $(shortcuts)"
[ -z "$(installed)" ] || fault "still listed: $(installed)"
wine reg query 'HKLM\Software\Meravin' >/dev/null 2>&1 && fault "registry key Software\Meravin left"
echo "$faults fault(s)"
[ $faults -eq 0 ]
