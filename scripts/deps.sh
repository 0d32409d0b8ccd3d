# Sourced by ./test and ./run: installs the Debian packages the build needs, when missing.
# Usage: ensure_packages PKG...

ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Everything that building, testing and running both programs needs.
BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libx11-dev libxtst-dev libxkbcommon-dev
    libwayland-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth x11-utils xdotool imagemagick
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation
)

# What the tests add: real desktops (window managers, a Wayland compositor, keyboard layouts, the
# accessibility bus), the fuzzers, and the native Windows builds run under Wine (64-bit only).
TEST_PACKAGES=(
    openbox xfwm4 wmctrl x11-xkb-utils numlockx
    weston qt6-wayland
    at-spi2-core dbus-x11 python3-pyatspi orca speech-dispatcher
    clang libclang-rt-dev
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64
)

# What scripts/package and its tests (label package) add: the Debian package build and its
# checks, a fresh Debian 12 system to install into, the Windows installer and the zips.
PACKAGE_PACKAGES=(
    debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream man-db
    mmdebstrap
    wixl msitools zip unzip python3
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64
)
