#!/usr/bin/env bash
# Checks the packages that scripts/package left in a folder, without installing them:
#
#   check_packages.sh lintian  DIR VERSION   lintian finds no error and no warning in the .debs
#   check_packages.sh contents DIR VERSION   what the .debs hold passes the desktop's validators:
#                                             desktop entries, software-centre records, manual
#                                             pages, icons at each size, copyright, changelog
#   check_packages.sh versions DIR VERSION   every artefact carries VERSION: the .debs, their
#                                             records and manual pages, the .msi, the zips and
#                                             the Windows programs inside the .msi and the zips
#
# Prints what it checked and each fault; exits 1 on any fault.
set -uo pipefail
mode=$1 dir=$(realpath "$2") version=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/package-check.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}
programs=(qoren2 rivomat)
deb() { echo "$dir/${1}_${version}_amd64.deb"; }
for p in "${programs[@]}"; do
    [ -f "$(deb "$p")" ] || { echo "no $(deb "$p"): run scripts/package first" >&2; exit 1; }
done

case "$mode" in
lintian)
    # Informational tags are shown but do not fail.
    lintian --display-info --fail-on error,warning "$(deb qoren2)" "$(deb rivomat)" \
        >"$tmp/lintian.txt" 2>&1
    status=$?
    cat "$tmp/lintian.txt"
    [ $status -eq 0 ] || fault "lintian reports errors or warnings (exit $status)"
    ;;
contents)
    for p in "${programs[@]}"; do
        root=$tmp/$p
        dpkg-deb -x "$(deb "$p")" "$root"
        for entry in "$root"/usr/share/applications/*.desktop; do
            desktop-file-validate "$entry" || fault "$entry does not validate"
        done
        for record in "$root"/usr/share/metainfo/*.metainfo.xml; do
            appstreamcli validate --no-net --pedantic "$record" || fault "$record does not validate"
        done
        icon=$(sed -n 's/^Icon=//p' "$root"/usr/share/applications/*.desktop)
        for size in 16 24 32 48 64 128 256; do
            png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
            got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png" 2>/dev/null)
            [ "$got" = "${size}x$size" ] || fault "$p: icon $size is '${got:-missing}'"
        done
        manuals=("$root"/usr/share/man/man1/*.1.gz)
        [ -f "${manuals[0]}" ] || fault "$p: no manual page"
        for page in "${manuals[@]}"; do
            warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
            [ -z "$warnings" ] || fault "$page: $warnings"
            zcat "$page" | grep -q '^\.SH FILES' || fault "$page has no FILES section"
        done
        doc=$root/usr/share/doc/$p
        grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
            "$doc/copyright" || fault "$p: no machine-readable copyright file"
        [ -f "$doc/changelog.gz" ] || fault "$p: no changelog"
        depends=$(dpkg-deb -f "$(deb "$p")" Depends)
        for needed in libqt6widgets6 fonts-dejavu-core fonts-liberation; do
            [[ $depends == *"$needed"* ]] || fault "$p does not depend on $needed: $depends"
        done
        [[ $(dpkg-deb -f "$(deb "$p")" Recommends) == *qt6-wayland* ]] ||
            fault "$p does not recommend qt6-wayland"
        echo "$p: $(find "$root" -type f | wc -l) files checked"
    done
    ;;
versions)
    for p in "${programs[@]}"; do
        got=$(dpkg-deb -f "$(deb "$p")" Version)
        [ "$got" = "$version" ] || fault "$p package version $got"
        root=$tmp/$p
        dpkg-deb -x "$(deb "$p")" "$root"
        grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.xml ||
            fault "$p: the software-centre record names another release"
        zcat "$root"/usr/share/man/man1/*.1.gz | grep -q "^\.TH .*\"Meravin tools $version\"" ||
            fault "$p: the manual page names another version"
        zcat "$root/usr/share/doc/$p/changelog.gz" | head -n 1 | grep -qF "($version)" ||
            fault "$p: the changelog's last entry is not $version"
    done
    msi=$dir/meravin-tools-$version-x64.msi
    if [ -f "$msi" ]; then
        got=$(msiinfo export "$msi" Property | awk -F'\t' '$1 == "ProductVersion" { print $2 }' | tr -d '\r')
        [ "$got" = "$version" ] || fault "the installer's ProductVersion is '$got'"
        (cd "$tmp" && mkdir msi && cd msi && msiextract "$msi" >/dev/null) || fault "msiextract failed"
        mapfile -t exes < <(find "$tmp/msi" -iname '*.exe')
        [ ${#exes[@]} -eq 2 ] || fault "the installer holds ${#exes[@]} programs"
        python3 "$here/check_windows_program.py" "$version" "${exes[@]}" || fault "installer's programs"
    else
        fault "no $msi"
    fi
    for arch in x86_64 i686; do
        zip=$dir/meravin-tools-$version-windows-$arch.zip
        if [ ! -f "$zip" ]; then
            fault "no $zip"
            continue
        fi
        unzip -q "$zip" -d "$tmp/$arch"
        folder=$tmp/$arch/meravin-tools-$version-windows-$arch
        for file in QOREN2.exe Rivomat.exe rivomat.hlp; do
            [ -f "$folder/$file" ] || fault "$zip has no $file"
        done
        python3 "$here/check_windows_program.py" "$version" "$folder"/*.exe || fault "$arch zip"
    done
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
echo "$faults fault(s)"
[ $faults -eq 0 ]
