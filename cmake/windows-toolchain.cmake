# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# Cross-builds Pelmora for 64-bit Windows with Debian's mingw-w64 compilers
# against the static Qt that tools/windows-qt.sh builds. PELMORA_WINDOWS_QT
# (a cache variable or the environment) names that Qt's folder; the host's
# Qt provides moc, rcc and uic. Programs are linked statically, so that they
# need no DLL beyond the system's own, and ctest runs them under wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The environment, where set, names the Qt of this run (the cache keeps the
# last one for a rebuild without it). Another Qt than the cached one (a new
# recipe of tools/windows-qt.sh) makes CMake look for every part of Qt anew:
# whatever the cache found in the old one goes.
if(DEFINED ENV{PELMORA_WINDOWS_QT} AND NOT "$ENV{PELMORA_WINDOWS_QT}" STREQUAL "")
    if(DEFINED CACHE{PELMORA_WINDOWS_QT}
       AND NOT "$CACHE{PELMORA_WINDOWS_QT}" STREQUAL "$ENV{PELMORA_WINDOWS_QT}")
        get_cmake_property(pelmora_cached CACHE_VARIABLES)
        foreach(variable IN LISTS pelmora_cached)
            string(FIND "$CACHE{${variable}}" "$CACHE{PELMORA_WINDOWS_QT}" pelmora_at)
            if(NOT pelmora_at EQUAL -1 AND NOT variable STREQUAL "PELMORA_WINDOWS_QT")
                unset(${variable} CACHE)
            endif()
        endforeach()
    endif()
    set(PELMORA_WINDOWS_QT "$ENV{PELMORA_WINDOWS_QT}" CACHE PATH "The static Qt for Windows" FORCE)
endif()
if(NOT PELMORA_WINDOWS_QT)
    message(FATAL_ERROR "Set PELMORA_WINDOWS_QT to the folder of the Qt for Windows "
                        "(tools/windows-qt.sh prints it)")
endif()
# try_compile() projects get the toolchain file again; pass the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELMORA_WINDOWS_QT)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${PELMORA_WINDOWS_QT}")
set(CMAKE_PREFIX_PATH "${PELMORA_WINDOWS_QT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh")
