// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace race {

// Decodes code page 950 (Big5, as Excel saves a plain CSV on a Traditional
// Chinese Windows) with the platform's own converter; nothing for bytes that
// are not Big5 throughout.
std::optional<QString> decodeBig5(QByteArrayView bytes);

} // namespace race
