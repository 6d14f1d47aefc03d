#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Sets up a Debian 12 machine for Pelmora, builds it, then either starts the
# game (`run`) or runs the whole test suite (`test`); `build` stops after the
# build (bench/run.sh uses it). `windows` builds the Windows program instead
# (see below).
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-translations-l10n fonts-arphic-uming fonts-arphic-ukai
    libx11-dev xvfb xdotool valgrind
    libfontconfig-dev libxtst-dev
    desktop-file-utils appstream dpkg-dev binutils
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The Windows program: a static Qt for Windows built once from Debian's own
# source of the host's Qt (tools/windows-qt.sh, cached outside the work tree),
# then pelmora.exe cross-built with mingw-w64, and a zip and an NSIS installer
# written into build-windows/. The tests run under wine with
# `ctest --preset windows` (.ci/run does).
if [ "$mode" = windows ]; then
    windows_packages=(
        ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        wine wine64 nsis zip dpkg-dev xz-utils
    )
    missing=()
    for package in "${windows_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        as_root=()
        [ "$(id -u)" -eq 0 ] || as_root=(sudo)
        "${as_root[@]}" apt-get update
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 \
            install -y --no-install-recommends "${missing[@]}"
    fi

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
    exit 0
fi

cmake --preset default
cmake --build --preset default

case "$mode" in
run)
    exec ./build/pelmora
    ;;
test)
    ctest --preset default
    ;;
build) ;;
*)
    echo "usage: $0 run|test|build|windows" >&2
    exit 2
    ;;
esac
