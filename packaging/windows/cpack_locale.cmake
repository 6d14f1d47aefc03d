# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# Read by CPack before it makes the zip or the installer. Both hold a file of
# a Chinese name (題庫範本.csv), which the zip's writer cannot read from the
# disk and makensis crashes on unless the character type of the locale is
# UTF-8: the C library takes it from LC_ALL, else LC_CTYPE, else LANG.
set(pelmora_locale "$ENV{LC_ALL}")
if(pelmora_locale STREQUAL "")
    set(pelmora_locale "$ENV{LC_CTYPE}")
endif()
if(pelmora_locale STREQUAL "")
    set(pelmora_locale "$ENV{LANG}")
endif()
if(NOT pelmora_locale MATCHES "\\.([Uu][Tt][Ff]-?8)(@.*)?$")
    message(FATAL_ERROR "The Windows packages need a UTF-8 locale for the file name 題庫範本.csv "
                        "(the locale is \"${pelmora_locale}\"): run LC_ALL=C.UTF-8 cpack --preset windows")
endif()
