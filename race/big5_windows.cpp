// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/big5.h"

#include <climits>

#include <windows.h>

namespace race {

namespace {

// Windows' own table of code page 950, the one Excel writes with.
constexpr UINT kBig5CodePage = 950;

} // namespace

// Windows counts in ints: longer input is refused rather than cut, and a
// sequence that is not Big5 (a trail byte out of range, a lead byte at the
// end, a code the table lacks) fails the whole call instead of becoming a
// stand-in character.
std::optional<QString> decodeBig5(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() > INT_MAX)
        return std::nullopt;
    const int inputSize = int(bytes.size());
    const int outputSize = MultiByteToWideChar(kBig5CodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                               inputSize, nullptr, 0);
    if (outputSize <= 0)
        return std::nullopt;
    QString text(outputSize, Qt::Uninitialized);
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const int written =
        MultiByteToWideChar(kBig5CodePage, MB_ERR_INVALID_CHARS, bytes.data(), inputSize,
                            reinterpret_cast<wchar_t *>(text.data()), outputSize);
    if (written != outputSize)
        return std::nullopt;
    return text;
}

} // namespace race
