// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/big5.h"

namespace race {

// PLACEHOLDER until this platform's converter lands.
std::optional<QString> decodeBig5(QByteArrayView)
{
    return std::nullopt;
}

} // namespace race
