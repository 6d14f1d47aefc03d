#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Builds a static Qt for 64-bit Windows from Debian's own source of the host's
# Qt, with Debian's mingw-w64 compilers and the host's moc, rcc and uic, and
# prints the folder it is installed in. The build lands in a cache outside the
# work tree, named after the Qt version and a hash of the recipe (the
# toolchain and every configure option), so a second run only prints the
# folder. Licence texts of Qt and its bundled libraries go into licenses/.
# Before the build the source gets tools/qt-build.patch, which only makes the
# build shorter (the key covers it too).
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
patch_file=$here/qt-build.patch
toolchain=$(cat <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
)

# Only what the game uses: Core, Gui, Widgets and Test, the windows and
# offscreen platforms, every third-party library from Qt's own copy. The
# tarball lacks wintab.h (no tablet events); OpenGL goes, and with it
# dynamicgl, DirectWrite 3 and Direct2D. Relocatable: the programs take
# their Qt prefix from their own folder, so that neither a path of the build
# machine nor a look into it ends up in them.
options=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_relocatable=ON
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_opengles2=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_directwrite3=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=ON
    -DFEATURE_widgets=ON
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
    -DFEATURE_icu=OFF
    -DFEATURE_glib=OFF
    -DFEATURE_sql_sqlite=OFF
    # What the game and its tests never build on: the graphics view, MDI,
    # dock widgets, status bars, the calendar and date editors, the text
    # browser, wizards, the file, colour, font, progress and error dialogs
    # with the file system model and completion, tree and table widgets,
    # column views, the splash screen, tray icon, tool box, LCD number, dial,
    # key sequence editor, command link button, size grip and syntax
    # highlighter, the undo framework, kinetic scrolling and gestures,
    # What's This help, style sheets (every text of the game is plain, and it
    # sets no style sheet), PDF, the ODF and Markdown text formats, QMovie
    # with GIF, ICO (the game loads JPEG pictures; the program's icon is a
    # resource that Windows reads itself), the MIME database, the Jalali and
    # Hijri calendars, shared memory and system semaphores, the transposing
    # and concatenating proxy models. What the message box, the input
    # dialog, the line edit with its context menu, the list widget, labels,
    # push buttons, the Windows, Windows Vista and Fusion styles, UI
    # Automation and the test library need stays, and so do the main window,
    # the tool bar and the menu bar, whose compatibility functions Qt Widgets
    # 6.4 always compiles, and the tab bar, the tab widget and the tree and
    # table views, which the Windows Vista style draws without asking.
)
cut=(
    graphicsview mdiarea dockwidget statusbar calendarwidget datetimeedit
    textbrowser wizard
    colordialog fontdialog filedialog progressdialog errormessage
    filesystemmodel fscompleter completer fontcombobox columnview
    treewidget tablewidget datawidgetmapper
    splashscreen systemtrayicon toolbox lcdnumber dial keysequenceedit
    commandlinkbutton sizegrip syntaxhighlighter
    undocommand undostack undogroup undoview scroller gestures whatsthis
    style_stylesheet cssparser pdf textodfwriter textmarkdownreader
    textmarkdownwriter movie gif ico mimetype jalalicalendar hijricalendar
    islamiccivilcalendar sharedmemory systemsemaphore transposeproxymodel
    concatenatetablesproxymodel
)
for feature in "${cut[@]}"; do
    options+=("-DFEATURE_$feature=OFF")
done

# Qt's own file names (as in Q_CHECK_PTR's message) name the source folder
# relative to Qt's source, not the build machine's folder of it. The folder
# depends on the key, so the key covers the option's form.
source_map='-fmacro-prefix-map=<source>/=qtbase/'
key=$(printf '%s\n' "$version" "$toolchain" "${options[@]}" "$source_map" | cat - "$patch_file" |
    sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

cores=$(nproc)
jobs=${PELMORA_QT_JOBS:-$((cores < 10 ? cores : 10))}
work=$cache/qt-$upstream-$key.build
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fetch_qt_source "$version" "$work"
patch -d source -p1 <"$patch_file" >&2
echo "$toolchain" >toolchain.cmake

started=$(date +%s)
flags=${source_map/<source>/$work/source}
cmake -S source -B build -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >&2
cmake --build build --parallel "$jobs" >&2
cmake --install build >&2
echo "Qt for Windows built in $(($(date +%s) - started)) s with $jobs jobs" >&2

# What the programs linked with this Qt must pass on: the licence texts,
# Debian's record of who holds the copyright of each part, and Qt's own
# record of every third-party part (qt_attribution.json, with the licence
# files it names), from which a program's notice is made.
mkdir -p "$prefix/licenses"
cp source/LICENSES/*.txt "$prefix/licenses/"
cp source/debian/copyright "$prefix/licenses/copyright"
mkdir -p "$prefix/licenses/attributions"
(
    cd source
    find src -name qt_attribution.json | while read -r record; do
        dir=$(dirname "$record")
        cp --parents "$record" "$prefix/licenses/attributions/"
        # Every file the record names (LicenseFile, LicenseFiles, CopyrightFile).
        grep -o '"[^" ]*"' "$record" | tr -d '"' | while read -r file; do
            [ -f "$dir/$file" ] || continue
            cp --parents "$(realpath --relative-to=. "$dir/$file")" "$prefix/licenses/attributions/"
        done
    done
)
touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
