# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# Qt's headers, compiled once and shared. Nearly every file of the runtime,
# the screens and the tests reads Qt Widgets' headers (and the tests Qt
# Test's), so that reading them once saves much of each file's compile time
# (bench/README.md, "Shorter builds"). A header precompiled by GCC serves
# only files compiled with the same
# settings: the same definitions of the macros that Qt's headers look at
# (QT_WIDGETS_LIB, and for Qt Test the folders QT_TESTCASE_BUILDDIR names)
# and the same kind of code (a library's -fPIC or a program's -fPIE). So each
# kind of target reuses the header of a target of its own kind and folder,
# which exists only to hold it. Where a header does not fit after all, GCC
# reads the headers as text, which -Winvalid-pch turns into a warning.
#
# Off for the Debian package (preset package), whose bytes must be the same
# from every build of a commit, in any folder: a precompiled header is a file
# of the build folder's own, which its build need not risk. Off for the web
# page too: its compiler (emscripten's clang) stops at a header that does not
# fit instead of reading the text.

if(EMSCRIPTEN)
    set(pelmora_pch_default OFF)
else()
    set(pelmora_pch_default ON)
endif()
option(PELMORA_PRECOMPILED_HEADERS "Compile Qt's headers once for the game's and the tests' files"
       ${pelmora_pch_default})

set(PELMORA_PCH_WIDGETS_HEADERS
    <algorithm> <functional> <memory> <string> <vector>
    <QAccessible> <QApplication> <QDialog> <QFont> <QFontDatabase> <QImage> <QLabel>
    <QLineEdit> <QListWidget> <QMessageBox> <QPainter> <QPixmap> <QPointer>
    <QPushButton> <QString> <QTimer> <QWidget>)
set(PELMORA_PCH_TEST_HEADERS
    ${PELMORA_PCH_WIDGETS_HEADERS}
    <QDir> <QElapsedTimer> <QFile> <QProcess> <QRegularExpression> <QTemporaryDir> <QTest>)

# pelmora_pch_holder(NAME LIBRARY|PROGRAM HEADERS LIBS): the target holding a
# precompiled header of HEADERS, compiled as a library's file or a program's,
# with LIBS' settings.
function(pelmora_pch_holder name kind)
    if(NOT PELMORA_PRECOMPILED_HEADERS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    if(kind STREQUAL PROGRAM)
        file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
        add_executable(${name} ${source})
    else()
        file(CONFIGURE OUTPUT ${source} CONTENT "int ${name}() { return 0; }\n")
        add_library(${name} STATIC ${source})
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# pelmora_use_pch(HOLDER TARGETS...): the targets' files read HOLDER's
# precompiled header.
function(pelmora_use_pch holder)
    if(NOT PELMORA_PRECOMPILED_HEADERS)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        target_precompile_headers(${target} REUSE_FROM ${holder})
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Winvalid-pch>)
    endforeach()
endfunction()
