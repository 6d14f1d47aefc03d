# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# What the Debian package's build adds to a plain build: the compiler and
# linker flags Debian builds its packages with, hardening included (stack
# protector, fortified sources, read-only relocations bound at start-up), and
# reproducibility: no path of the source or build tree in the output and
# every embedded time taken from the last commit.

find_program(PELMORA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
# dpkg-buildflags maps the folder it runs in to "." (reproducible=+fixfilepath).
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${PELMORA_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE pelmora_${kind}
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${pelmora_CPPFLAGS} ${pelmora_CXXFLAGS}"
       " -ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${pelmora_LDFLAGS}")

# Debian keeps games' programs apart from other programs.
set(PELMORA_INSTALL_BINDIR games)

# The time of the last commit, unless the packager gives one.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PELMORA_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git REQUIRED)
    execute_process(
        COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE PELMORA_SOURCE_DATE_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endif()
# Qt's resource compiler records each file's modification time unless
# SOURCE_DATE_EPOCH tells it otherwise; it runs as a custom command.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PELMORA_SOURCE_DATE_EPOCH}")
