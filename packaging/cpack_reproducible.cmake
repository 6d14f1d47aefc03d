# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Pelmora developers

# Read by CPack before it makes the package: its archive writer takes the
# time of each member from SOURCE_DATE_EPOCH.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_PELMORA_SOURCE_DATE_EPOCH})
