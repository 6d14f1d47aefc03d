// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/big5.h"

#include <QByteArray>
#include <QSysInfo>

#include <cerrno>
#include <iconv.h>

namespace race {

// The C library's converter from code page 950 to UTF-16 in this machine's
// byte order, strict: without //IGNORE or //TRANSLIT a byte sequence that is
// not code page 950 stops it, and so does a character cut off at the end.
std::optional<QString> decodeBig5(QByteArrayView bytes)
{
    const char *target = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
    iconv_t converter = iconv_open(target, "CP950");
    if (converter == iconv_t(-1))
        return std::nullopt;

    // Each byte gives at most one UTF-16 unit: two bytes of room for each,
    // and a little for the converter's own closing sequence.
    QString text(bytes.size() + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = std::size_t(bytes.size());
    char *out = reinterpret_cast<char *>(text.data());
    std::size_t outLeft = std::size_t(text.size()) * sizeof(QChar);

    bool whole = iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1) && inLeft == 0;
    whole = whole && iconv(converter, nullptr, nullptr, &out, &outLeft) != std::size_t(-1);
    iconv_close(converter);
    if (!whole)
        return std::nullopt;
    text.truncate((reinterpret_cast<QChar *>(out) - text.data()));
    return text;
}

} // namespace race
