#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Sets up a Debian 12 machine for Pelmora, builds it, then either starts the
# game (`run`) or runs the whole test suite (`test`); `build` stops after the
# build of everything, tests and benchmarks included (bench/run.sh uses it);
# `package` makes the Debian package in build-package/; `windows` builds the
# Windows program, its zip and its installer in build-windows/; `web` builds
# the game into a web page in build-web/ (see below).
#
# `run` installs and builds only what playing needs; `test` and `build` also
# what the tests and benchmarks need; `package` what the package build needs.
# Nothing is installed before the mode is known: `--help`, no mode or a
# mistyped one print the usage and change nothing.
set -euo pipefail

usage() {
    cat <<'EOF_USAGE'
usage: bash tools/setup.sh MODE [CTEST-OPTIONS]

Installs with apt-get the Debian packages MODE needs that are missing (as
root, or through sudo), then builds and:

  run      starts the game (builds the game alone, in build/)
  test     runs the whole test suite (builds the game, tests and benchmarks);
           options after it go to ctest: test -R tst_board runs one test
  build    stops after that build (what bench/run.sh uses)
  package  makes the Debian package build-package/pelmora_VERSION_ARCH.deb
  windows  cross-builds pelmora.exe, its zip and its installer in build-windows/
  web      builds the game into a web page in build-web/ and prints how to serve it

  -h, --help  prints this and installs nothing

PELMORA_APT_LOCK_TIMEOUT: how many seconds to wait for another apt or dpkg
to let go of its lock (default 900).
EOF_USAGE
}

mode=${1-}
case "$mode" in
-h | --help)
    usage
    exit 0
    ;;
"")
    usage >&2
    exit 2
    ;;
esac

# Runs a command as root: directly when this is root, else through sudo, which
# resets the environment, so that apt's frontend is told there on its command
# line never to stop and ask.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive "$@"
    else
        sudo DEBIAN_FRONTEND=noninteractive "$@"
    fi
}

# apt-get as root. Where another apt or dpkg holds its lock, waits for it, at
# most PELMORA_APT_LOCK_TIMEOUT seconds in all (dpkg's lock through apt's own
# wait, the package lists' lock, which apt does not wait for, by trying
# again), then gives up saying why.
apt_get() {
    local limit=${PELMORA_APT_LOCK_TIMEOUT:-900} errors status told=
    local deadline=$((SECONDS + limit))
    errors=$(mktemp)
    while :; do
        status=0
        { as_root apt-get -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) \
            "$@" 2>&1 1>&3 3>&- | tee "$errors" >&2; } 3>&1 || status=$?
        if [ "$status" -eq 0 ] || ! grep -q -e 'Could not get lock' -e 'Unable to acquire the dpkg' \
            -e 'Unable to lock' "$errors"; then
            rm -f "$errors"
            return "$status"
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            rm -f "$errors"
            echo "setup.sh: another apt or dpkg (perhaps unattended-upgrades) still holds" \
                "its lock after $limit s; let it finish, then run this again" \
                "(PELMORA_APT_LOCK_TIMEOUT sets how many seconds to wait)." >&2
            exit 1
        fi
        [ -n "$told" ] || echo "setup.sh: another apt or dpkg holds its lock;" \
            "waiting for it, at most $limit s" >&2
        told=yes
        sleep 5
    done
}

# Installs those of the given packages that are missing. Where that needs root
# and neither root nor sudo is at hand, says what to install by hand.
install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        cat >&2 <<EOF_NO_ROOT
setup.sh: these packages are missing, and installing them needs root, but
this user is not root and there is no sudo:

    ${missing[*]}

As root, install them with

    apt-get install --no-install-recommends ${missing[*]}

then run this again; or run it as root, or as a user who may use sudo.
EOF_NO_ROOT
        exit 1
    fi
    # A package of another architecture (wine32:i386) comes from that
    # architecture's lists, which the machine must know before the update.
    for package in "${missing[@]}"; do
        [[ "$package" == *:* ]] || continue
        dpkg --print-foreign-architectures | grep -qx "${package#*:}" ||
            as_root dpkg --add-architecture "${package#*:}"
    done
    apt_get update
    apt_get install -y --no-install-recommends "${missing[@]}"
}

# A build as root in a tree that a user owns (a clone of theirs, run with
# sudo) would leave root's files that the user could not rebuild: root
# installs, then this script starts again as the tree's owner, who builds.
# A user who finds build folders of root's (from an earlier build as root) is
# told how to take them back.
build_as_owner_of_tree() {
    local owner folder
    if [ "$(id -u)" -eq 0 ]; then
        owner=$(stat -c %u .)
        if [ "$owner" -ne 0 ] && owner=$(getent passwd "$owner" | cut -d: -f1) &&
            [ -n "$owner" ]; then
            echo "setup.sh: building as $owner, who owns $here" >&2
            exec runuser -u "$owner" -- bash "$here/tools/setup.sh" "$@"
        fi
        return 0
    fi
    for folder in build build-*; do
        [ -e "$folder" ] || continue
        if [ ! -w "$folder" ] || [ -n "$(find "$folder" ! -user "$(id -u)" -print -quit)" ]; then
            echo "setup.sh: $here/$folder holds files of another user (a build as root?):" \
                "take them back with  sudo chown -R $(id -un): $here/$folder  or remove it" >&2
            exit 1
        fi
    done
}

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
    qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev libxcb1-dev
    qt6-translations-l10n fonts-arphic-uming fonts-arphic-ukai
)
# The Debian package's build: dpkg's build flags and shlibdeps, `file`, with
# which CPack finds the programs to strip and to ask shlibdeps about, and git
# for the commit's time.
package_packages=(dpkg-dev binutils file git)
# The tests and benchmarks: a private X server and the tools that drive and
# inspect it, two window managers (openbox, metacity), memcheck, the desktop's
# and Debian's checkers (AppStream's validator and compose among them), the
# manual reader, the REUSE tool, Python for the build's structure checks; a
# Wayland session (weston with XWayland) and Qt's Wayland platform, which the
# game then passes over for XWayland; what a screen reader talks through
# (a session bus, AT-SPI and its Python bindings) with a screen reader that
# speaks (Orca, through speech-dispatcher and its sound outputs); and clang
# with its sanitizer and libFuzzer runtimes for the question-set reader's
# fuzzer.
test_packages=(
    libx11-dev libxtst-dev xvfb xdotool x11-utils openbox metacity valgrind
    desktop-file-utils appstream appstream-compose lintian man-db reuse python3
    weston xwayland qt6-wayland
    dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi
    clang libclang-rt-14-dev
    orca speech-dispatcher speech-dispatcher-audio-plugins
)
# The Windows program: the mingw-w64 compilers, ninja, Debian's source of the
# host's Qt (dpkg-source, patch), wine with a private X server and xdotool
# for its tests, NSIS and zip for its packages, Python for its notice, icoutils to
# read its resources, a Latin font for wine's message boxes. The installer is
# a 32-bit program: wine runs it with wine32 from the i386 architecture, which
# the machine must know first (install_missing adds it).
windows_packages=(
    ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev xz-utils patch
    wine wine64 wine32:i386 xvfb xdotool nsis zip python3 icoutils fonts-dejavu-core
)
# The web page: Debian's emscripten (with node, and binaryen's wasm-opt),
# ninja and Debian's source of the host's Qt for the Qt for WebAssembly,
# fontTools for the font subsets, and headless Chromium for its tests; and
# Firefox ESR, which needs WebGL and so runs headed on a private X server
# with Mesa's software OpenGL.
web_packages=(
    emscripten nodejs binaryen ninja-build dpkg-dev xz-utils patch python3 python3-fonttools
    chromium
    firefox-esr xvfb libgl1-mesa-dri
)
case "$mode" in
run) ;;
test | build) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
package) packages+=("${package_packages[@]}") ;;
windows) packages+=("${windows_packages[@]}") ;;
web) packages+=("${web_packages[@]}") ;;
*)
    usage >&2
    exit 2
    ;;
esac

install_missing "${packages[@]}"
build_as_owner_of_tree "$@"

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
    [ "$mode" = build ] || ctest --preset default "${@:2}"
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
    # The packages hold a file of a Chinese name, which CPack and makensis
    # read from the disk only in a UTF-8 locale.
    LC_ALL=C.UTF-8 cpack --preset windows
    echo "Qt for Windows ready in $((qt_done - started)) s ($PELMORA_WINDOWS_QT)," \
        "Pelmora built and packed in $(($(date +%s) - qt_done)) s"
    ls -l build-windows/pelmora-*-windows-x86_64.zip build-windows/pelmora-*-windows-x86_64.exe
    ;;
web)
    # A static Qt for WebAssembly, built once from Debian's own source of the
    # host's Qt into the cache (tools/wasm-qt.sh), then the game compiled by
    # emscripten into the page in build-web/. The browser's tests play a
    # build of the page of their own: `cmake --preset web-test`,
    # `cmake --build --preset web-test`, then `ctest --preset web` (.ci/run
    # does).
    started=$(date +%s)
    PELMORA_WASM_QT=$(bash tools/wasm-qt.sh)
    export PELMORA_WASM_QT
    qt_done=$(date +%s)
    cmake --preset web
    cmake --build --preset web
    echo "Qt for WebAssembly ready in $((qt_done - started)) s ($PELMORA_WASM_QT)," \
        "the page built in $(($(date +%s) - qt_done)) s"
    ls -l build-web/index.html build-web/pelmora.*.js build-web/pelmora.*.wasm
    echo "Serve the page with:"
    echo "    python3 -m http.server --directory build-web --bind 127.0.0.1 8000"
    echo "and open http://127.0.0.1:8000/ in a browser."
    ;;
esac
