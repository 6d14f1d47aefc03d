# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# What the Debian package's build adds to a plain build: the compiler and
# linker flags Debian builds its packages with, hardening included (stack
# protector, fortified sources, read-only relocations bound at start-up), and
# reproducibility: no path of the source or build tree in the output and
# every embedded time taken from the release (the newest entry of the change
# log).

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
# given, else the date of the newest entry of the change log, read by Debian's
# own tool as Debian's package builds read it. A clone, a release tarball and
# a tree from `git archive` all hold the change log, so all three give the
# same time and the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PELMORA_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_program(PELMORA_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
    execute_process(
        COMMAND ${PELMORA_DPKG_PARSECHANGELOG} --file ${PROJECT_SOURCE_DIR}/packaging/changelog
                --show-field Timestamp
        OUTPUT_VARIABLE PELMORA_SOURCE_DATE_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endif()
# A new entry in the change log is a new time: it configures the build anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/packaging/changelog)
if(NOT PELMORA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The release's time '${PELMORA_SOURCE_DATE_EPOCH}' is no number of "
            "seconds since 1970: set SOURCE_DATE_EPOCH, or give packaging/changelog's newest "
            "entry a trailer line with its date")
endif()
# Qt's resource compiler records each file's modification time unless
# SOURCE_DATE_EPOCH tells it otherwise; it runs as a custom command.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PELMORA_SOURCE_DATE_EPOCH}")
