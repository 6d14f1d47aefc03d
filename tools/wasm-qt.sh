#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Builds a static Qt for WebAssembly from Debian's own source of the host's
# Qt, with Debian's emscripten and the host's moc, rcc and uic, and prints the
# folder it is installed in. The build lands in a cache outside the work tree,
# named after the Qt version and a hash of the recipe (this script's options,
# the patches tools/wasm-qt.patch and tools/qt-build.patch, the latter shared
# with the Qt for Windows, and the emscripten version), so a second run
# only prints the folder. Licence texts of Qt and its bundled libraries go
# into licenses/.
#
# Qt's CMake scripts look for an emsdk: a folder named by $EMSDK whose
# .emscripten names the emscripten root inside it, holding emcc. The prefix
# carries such a stand-in (emsdk/), linking to Debian's emcc; a build that
# uses this Qt exports EMSDK=<prefix>/emsdk. The toolchain file itself must
# be Debian's in place: a linked copy looks for emscripten's tools beside it.
#
#   PELMORA_CACHE_DIR  where the cache lives (default ~/.cache/pelmora)
#   PELMORA_QT_JOBS    parallel compile jobs (default: the cores, at most 10)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/qt-source.sh
. "$here/qt-source.sh"
cache=${PELMORA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pelmora}
version=$(dpkg-query -W -f='${Version}' qt6-base-dev) # e.g. 6.4.2+dfsg-10
upstream=${version%%+*}
upstream=${upstream%%-*}
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
patch_file=$here/wasm-qt.patch
build_patch_file=$here/qt-build.patch

# Only what the game links: Core, Gui and Widgets (with OpenGL, which Qt's
# WebAssembly platform draws through), that platform and the JPEG plugin (the
# OpenGL widget's module is patched out), no
# threads (so no cross-origin isolation is needed to serve the page), and
# asyncify, which lets the game's modal dialogs run their own event loops.
# Qt's parts that neither the game nor Qt's own parts that it uses (the
# message box, the input dialog, the line edit, the list, labels and buttons,
# the Windows and Fusion styles, accessibility, the platform) ever reach:
# views and dialogs of other kinds, the main window and what docks in it,
# style sheets (the game sets none), PDF, undo, gestures, animated images,
# session management, the tray, and the calendars other than the Gregorian.
# The images that the styles and drag and drop draw from (XPM) stay; so do
# JPEG, which the game's pictures are, and PNG.
qt_unused=(
    graphicsview mdiarea dockwidget mainwindow menubar statusbar tabbar tabwidget
    calendarwidget datetimeedit textbrowser syntaxhighlighter splashscreen toolbox
    lcdnumber dial keysequenceedit commandlinkbutton splitter fontcombobox
    columnview treeview treewidget tableview tablewidget datawidgetmapper
    completer fscompleter filesystemmodel
    wizard colordialog fontdialog filedialog errormessage
    undocommand undostack undogroup undoview whatsthis statustip gestures
    cssparser style_stylesheet pdf movie imageformat_bmp imageformat_ppm
    sessionmanager systemtrayicon jalalicalendar islamiccivilcalendar hijricalendar
)
qt_unused=("${qt_unused[@]/%/=OFF}")
# What the game does need, asked for by name: configure stops if a cut above
# ever takes one of them with it.
qt_used=(
    widgets opengl accessibility style_windows style_fusion messagebox inputdialog
    dialog dialogbuttonbox label lineedit listwidget listview itemviews pushbutton
    abstractbutton checkbox menu contextmenu action shortcut clipboard validator
    texthtmlparser im draganddrop imageformat_png imageformat_jpeg imageformat_xpm
    scrollarea scrollbar textedit combobox spinbox tooltip mimetype
)
qt_used=("${qt_used[@]/%/=ON}")

options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DQT_QMAKE_DEVICE_OPTIONS=QT_EMSCRIPTEN_ASYNCIFY=1
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_thread=OFF
    -DFEATURE_opengl=ON
    -DFEATURE_widgets=ON
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_glib=OFF
    -DFEATURE_fontconfig=OFF
    -DFEATURE_freetype=ON
    -DFEATURE_system_freetype=OFF
    -DFEATURE_harfbuzz=ON
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_jpeg=ON
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_png=ON
    -DFEATURE_system_png=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    "${qt_unused[@]/#/-DFEATURE_}"
    "${qt_used[@]/#/-DFEATURE_}"
)

key=$(printf '%s\n' "$version" "$emscripten_version" "${options[@]}" |
    cat - "$patch_file" "$build_patch_file" | sha256sum | cut -c1-12)
prefix=$cache/qt-wasm-$upstream-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

cores=$(nproc)
jobs=${PELMORA_QT_JOBS:-$((cores < 10 ? cores : 10))}
work=$cache/qt-wasm-$upstream-$key.build
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/emsdk/upstream/emscripten"
cd "$work"
fetch_qt_source "$version" "$work"
patch -d source -p1 <"$patch_file" >&2
patch -d source -p1 <"$build_patch_file" >&2

# The emsdk stand-in. Emscripten finds acorn, which it parses JavaScript
# with, among Debian's Node modules.
cat >"$prefix/emsdk/.emscripten" <<'CONFIG'
# Read by Qt's CMake scripts only: where emcc is inside this folder.
EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'
CONFIG
ln -sf /usr/bin/emcc "$prefix/emsdk/upstream/emscripten/emcc"
export EMSDK=$prefix/emsdk
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Debian's own Python runs emscripten, whatever python3 comes first on the path.
export EMSDK_PYTHON=/usr/bin/python3

started=$(date +%s)
cmake -S source -B build -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$emscripten_toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
cmake --build build --parallel "$jobs" >&2
cmake --install build >&2
echo "Qt for WebAssembly built in $(($(date +%s) - started)) s with $jobs jobs" >&2

# What the pages made with this Qt must pass on: the licence texts, and
# Debian's record of who holds the copyright of each part.
mkdir -p "$prefix/licenses"
cp source/LICENSES/*.txt "$prefix/licenses/"
cp source/debian/copyright "$prefix/licenses/copyright"
touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
