// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/big5.h"

#include <emscripten.h>

#include <limits>

namespace race {

namespace {

// The browser's own Big5 decoder, strict: a byte sequence that is not Big5
// throws, and the function returns -1. Otherwise it writes the text's UTF-16
// units to out, which has room for length of them (no Big5 sequence of n
// bytes decodes to more than n units), and returns how many it wrote.
EM_JS(int, decodeBig5InPage, (const char *bytes, int length, char16_t *out), {
    var text;
    try {
        text =
            new TextDecoder("big5", {fatal : true}).decode(HEAPU8.subarray(bytes, bytes + length));
    } catch (error) {
        return -1;
    }
    if (text.length > length)
        return -1;
    var first = out >> 1;
    for (var i = 0; i < text.length; ++i)
        HEAPU16[first + i] = text.charCodeAt(i);
    return text.length;
});

} // namespace

std::optional<QString> decodeBig5(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    const int length = int(bytes.size());
    QString text(length, Qt::Uninitialized);
    const int units =
        decodeBig5InPage(bytes.data(), length, reinterpret_cast<char16_t *>(text.data()));
    if (units < 0)
        return std::nullopt;
    text.truncate(units);
    return text;
}

} // namespace race
