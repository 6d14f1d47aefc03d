# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# Run by CPack once the Debian package is made. CPack writes the package's
# three members with the packager's umask and records that mode in the ar
# archive; dpkg ignores it, but it makes two packages of one release differ.
# Every member's mode becomes 0644, as dpkg-deb writes it.
#
# An ar archive: "!<arch>\n", then each member: a header of 60 characters
# (name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n") and the
# member's bytes, padded to an even length.
set(pelmora_mode_file ${CPACK_TOPLEVEL_DIRECTORY}/pelmora-ar-mode)
file(WRITE ${pelmora_mode_file} "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "[.]deb$")
        continue()
    endif()
    file(SIZE ${package} pelmora_size)
    set(pelmora_offset 8)
    while(pelmora_offset LESS pelmora_size)
        file(READ ${package} pelmora_header OFFSET ${pelmora_offset} LIMIT 60)
        string(SUBSTRING "${pelmora_header}" 58 2 pelmora_magic)
        string(SUBSTRING "${pelmora_header}" 48 10 pelmora_member_size)
        string(STRIP "${pelmora_member_size}" pelmora_member_size)
        if(NOT pelmora_magic STREQUAL "`\n" OR NOT pelmora_member_size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${pelmora_offset}")
        endif()
        math(EXPR pelmora_mode_at "${pelmora_offset} + 40")
        execute_process(
            COMMAND dd of=${package} bs=1 seek=${pelmora_mode_at} conv=notrunc status=none
            INPUT_FILE ${pelmora_mode_file}
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR pelmora_offset
             "${pelmora_offset} + 60 + ${pelmora_member_size} + ${pelmora_member_size} % 2")
    endwhile()
endforeach()
file(REMOVE ${pelmora_mode_file})
