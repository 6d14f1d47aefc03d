# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# What the Debian package's build adds to a plain build: the compiler and
# linker flags Debian builds its packages with, hardening included (stack
# protector, fortified sources, read-only relocations bound at start-up), and
# reproducibility: no path of the source or build tree in the output and
# every embedded time taken from the release (the last commit, or the
# release tarball's record of it).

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

# The time of the release: the packager's SOURCE_DATE_EPOCH where one is
# given, else the time the release tarball's RELEASE file records (see
# tools/release_tarball.sh), else, in a git checkout, the time of the last
# commit.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PELMORA_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
elseif(EXISTS ${PROJECT_SOURCE_DIR}/RELEASE)
    file(STRINGS ${PROJECT_SOURCE_DIR}/RELEASE pelmora_release REGEX "^[a-z_]+=")
    foreach(line IN LISTS pelmora_release)
        string(REGEX MATCH "^([a-z_]+)=(.*)$" pelmora_pair "${line}")
        set(pelmora_release_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endforeach()
    if(NOT pelmora_release_version STREQUAL PROJECT_VERSION
       OR NOT pelmora_release_source_date_epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "RELEASE is of version '${pelmora_release_version}', time "
                "'${pelmora_release_source_date_epoch}', but this tree is Pelmora "
                "${PROJECT_VERSION}: make the tarball anew with tools/release_tarball.sh")
    endif()
    set(PELMORA_SOURCE_DATE_EPOCH ${pelmora_release_source_date_epoch})
elseif(EXISTS ${PROJECT_SOURCE_DIR}/.git)
    find_package(Git REQUIRED)
    execute_process(
        COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE PELMORA_SOURCE_DATE_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
else()
    message(FATAL_ERROR "This tree is neither a git checkout nor a release tarball (no "
            "RELEASE file): set SOURCE_DATE_EPOCH to the release's time, in seconds since 1970")
endif()
# Qt's resource compiler records each file's modification time unless
# SOURCE_DATE_EPOCH tells it otherwise; it runs as a custom command.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PELMORA_SOURCE_DATE_EPOCH}")
