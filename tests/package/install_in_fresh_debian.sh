#!/usr/bin/env bash
# Installs the Debian packages into a fresh Debian 12 system, starts both programs there and
# purges the packages again, as a user on a new machine would:
#
#   install_in_fresh_debian.sh PACKAGES_DIR VERSION CACHE_DIR
#
# The fresh system is made once with mmdebstrap, from the same package sources as this machine,
# and kept as CACHE_DIR/debian12.tar; the packages apt downloads are kept in
# CACHE_DIR/apt-archives, so a second run is quick. Each run unpacks the tarball into a new
# folder under CACHE_DIR and removes it afterwards, unmounting everything it mounted.
# Needs root (chroot, mount); without it, says so and exits 77 (skipped).
set -uo pipefail
dir=$(realpath "$1") version=$2 cache=$(realpath -m "$3")
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: installing into a fresh Debian system needs root (chroot and mount)"
    exit 77
fi
debs=()
for p in qoren2 rivomat; do
    debs+=("$dir/${p}_${version}_amd64.deb")
    [ -f "${debs[-1]}" ] || { echo "no ${debs[-1]}: run scripts/package first" >&2; exit 1; }
done
mkdir -p "$cache/apt-archives/partial"

tarball=$cache/debian12.tar
[ -d "$tarball" ] && rm -rf --one-file-system "$tarball" # left by an older version of this script
if [ ! -f "$tarball" ]; then
    sources=()
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -s "$f" ] && sources+=("$f")
    done
    echo "Making a fresh Debian 12 system (mmdebstrap, once per build tree)"
    # The format said outright: mmdebstrap takes it from the name otherwise, and ".part" would
    # make it a folder.
    rm -rf "$tarball.part"
    mmdebstrap --variant=apt --quiet --format=tar bookworm "$tarball.part" "${sources[@]}" || exit 1
    mv "$tarball.part" "$tarball"
fi

root=$(mktemp -d "$cache/root.XXXXXX")
mounted=()
pids=()
cleanup() {
    local pid m
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do
        umount "${mounted[m]}" 2>/dev/null || umount -l "${mounted[m]}"
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
. "$(dirname "$0")/common.sh"
clean_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8)
in_root() { chroot "$root" "${clean_env[@]}" "$@"; }
# The same as the process itself: a program started so in the background has the pid of $!.
exec_in_root() { exec chroot "$root" "${clean_env[@]}" "$@"; }

tar -C "$root" -xf "$tarball" || exit 1
mount -t proc proc "$root/proc" && mounted+=("$root/proc") || exit 1
mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives" &&
    mounted+=("$root/var/cache/apt/archives") || exit 1
[ -c "$root/dev/null" ] || { rm -f "$root/dev/null"; mknod -m 666 "$root/dev/null" c 1 3; }
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null
mkdir -p "$root/tmp/debs"
cp "${debs[@]}" "$root/tmp/debs/"

echo "== apt-get install ./qoren2_${version}_amd64.deb ./rivomat_${version}_amd64.deb"
in_root apt-get update -qq || exit 1
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    -o APT::Keep-Downloaded-Packages=true \
    "/tmp/debs/qoren2_${version}_amd64.deb" "/tmp/debs/rivomat_${version}_amd64.deb" \
    >"$root/tmp/install.log" 2>&1 || { tail -n 30 "$root/tmp/install.log"; exit 1; }
grep -E '^(Setting up|Unpacking) (qoren2|rivomat|qt6-wayland|fonts-)' "$root/tmp/install.log" |
    sed 's/ (.*//' | sort -u

# Both programs on Qt's offscreen platform.
launch() { exec_in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp "/usr/bin/$1"; }
both_still_running launch "$root/tmp"
for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done
pids=()

# Purge: none of the files the packages brought may stay, nor a folder only they used.
in_root dpkg-query -L qoren2 rivomat | sort -u >"$root/tmp/files.txt"
echo "== apt-get purge qoren2 rivomat ($(wc -l <"$root/tmp/files.txt") paths installed)"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q qoren2 rivomat \
    >"$root/tmp/purge.log" 2>&1 || { tail -n 30 "$root/tmp/purge.log"; exit 1; }
left=0
while read -r path; do
    [ -n "$path" ] && [ "$path" != "/." ] || continue
    if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
        in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
        [ -z "$(ls -A "$root$path")" ] || continue # holds files of others or of the user
        fault "folder $path left behind"
        left=$((left + 1))
    elif [ -e "$root$path" ] || [ -L "$root$path" ]; then
        fault "$path left behind"
        left=$((left + 1))
    fi
done <"$root/tmp/files.txt"
in_root dpkg-query -W -f '${Package} ${Status}\n' qoren2 rivomat 2>/dev/null | grep -v 'not-installed' &&
    fault "dpkg still knows the packages"
echo "after purge: $left paths left behind"
echo "$faults fault(s)"
[ $faults -eq 0 ]
