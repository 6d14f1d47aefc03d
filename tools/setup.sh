#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Sets up a Debian 12 machine for Pelmora, builds it, then either starts the
# game (`run`) or runs the whole test suite (`test`); `build` stops after the
# build of everything, tests and benchmarks included (bench/run.sh uses it);
# `package` makes the Debian package in build-package/; `windows` builds the
# Windows program, its zip and its installer in build-windows/ (see below).
#
# `run` installs and builds only what playing needs; `test` and `build` also
# what the tests and benchmarks need; `package` what the package build needs.
set -euo pipefail

mode=${1:-run}
# Builds use every core and the tests run up to four at a time (never more
# than the cores), unless the caller says otherwise: the tests that drive real
# windows want a machine that keeps up with them.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(($(nproc) < 4 ? $(nproc) : 4))}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

# Building and playing: the compiler and build tools, Qt, the fonts that stand
# in for 新細明體 and 標楷體, and Qt's own Traditional Chinese texts.
packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
    qt6-translations-l10n fonts-arphic-uming fonts-arphic-ukai
)
# The Debian package's build: dpkg's build flags and shlibdeps, the commit's time.
package_packages=(dpkg-dev binutils git)
# The tests and benchmarks: a private X server and the tools that drive and
# inspect it, two window managers (openbox, metacity), memcheck, the desktop's
# and Debian's checkers, the manual reader; a Wayland session (weston with
# XWayland) and Qt's Wayland platform, which the game then passes over for
# XWayland; and what a screen reader talks through (a session bus, AT-SPI
# and its Python bindings).
test_packages=(
    libx11-dev libxtst-dev xvfb xdotool x11-utils openbox metacity valgrind
    desktop-file-utils appstream lintian man-db python3
    weston xwayland qt6-wayland
    dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi
)
# The Windows program: the mingw-w64 compilers, ninja, Debian's source of the
# host's Qt (dpkg-source), wine with a private X server and xdotool for its
# tests, NSIS and zip for its packages, Python for its notice, icoutils to
# read its resources, a Latin font for wine's message boxes. The installer is a 32-bit program: wine runs it with
# wine32 from the i386 architecture, which the machine must know first.
windows_packages=(
    ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev xz-utils
    wine wine64 wine32:i386 xvfb xdotool nsis zip python3 icoutils fonts-dejavu-core
)
case "$mode" in
test | build) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
package) packages+=("${package_packages[@]}") ;;
windows) packages+=("${windows_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    if [ "$mode" = windows ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${as_root[@]}" dpkg --add-architecture i386
    fi
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y \
        --no-install-recommends "${missing[@]}"
fi

case "$mode" in
run)
    cmake --preset default -DBUILD_TESTING=OFF -DPELMORA_BUILD_TOOLS=OFF \
        -DPELMORA_BUILD_BENCHMARKS=OFF
    cmake --build --preset default
    exec ./build/pelmora
    ;;
test | build)
    cmake --preset default -DBUILD_TESTING=ON -DPELMORA_BUILD_TOOLS=ON \
        -DPELMORA_BUILD_BENCHMARKS=ON
    cmake --build --preset default
    [ "$mode" = build ] || ctest --preset default
    ;;
package)
    cmake --workflow --preset package
    ;;
windows)
    # A static Qt for Windows, built once from Debian's own source of the
    # host's Qt into a cache outside the work tree (tools/windows-qt.sh), then
    # pelmora.exe cross-built with mingw-w64. The tests run under wine with
    # `ctest --preset windows` (.ci/run does).
    started=$(date +%s)
    PELMORA_WINDOWS_QT=$(bash tools/windows-qt.sh)
    export PELMORA_WINDOWS_QT
    qt_done=$(date +%s)
    cmake --preset windows
    cmake --build --preset windows
    cpack --preset windows
    echo "Qt for Windows ready in $((qt_done - started)) s ($PELMORA_WINDOWS_QT)," \
        "Pelmora built and packed in $(($(date +%s) - qt_done)) s"
    ls -l build-windows/pelmora-*-windows-x86_64.zip build-windows/pelmora-*-windows-x86_64.exe
    ;;
*)
    echo "usage: $0 run|test|build|package|windows" >&2
    exit 2
    ;;
esac
