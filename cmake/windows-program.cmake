# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers
#
# What a Windows program of the game carries beside its code: the version
# information and the manifest (packaging/windows/pelmora.rc.in), and a PE
# header that asks for the Windows whose DLLs it imports, Windows 10.

enable_language(RC)

set(PELMORA_VERSION_QUAD ${PROJECT_VERSION}.0)
set(PELMORA_MANIFEST ${PROJECT_BINARY_DIR}/packaging/windows/pelmora.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/pelmora.manifest.in ${PELMORA_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/pelmora.rc.in
               ${PROJECT_BINARY_DIR}/packaging/windows/pelmora.rc @ONLY)

function(pelmora_windows_program target)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/packaging/windows/pelmora.rc)
    set_source_files_properties(${PROJECT_BINARY_DIR}/packaging/windows/pelmora.rc
        TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${PELMORA_MANIFEST})
    if(MINGW)
        target_link_options(${target} PRIVATE
            -Wl,--major-subsystem-version,10,--minor-subsystem-version,0
            -Wl,--major-os-version,10,--minor-os-version,0)
    elseif(MSVC)
        target_link_options(${target} PRIVATE /SUBSYSTEM:WINDOWS,10.0)
    endif()
endfunction()
