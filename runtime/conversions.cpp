// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/conversions.h"

#include "runtime/runtime_error.h"

#include <cmath>
#include <limits>
#include <utility>

namespace rt {

double checkedFloat(double value)
{
    if (std::isnan(value))
        throw RuntimeError::of(InvalidCall);
    if (std::isinf(value))
        throw RuntimeError::of(Overflow);
    return value;
}

std::int16_t floorToInt16(double value)
{
    // NaN stops here as an invalid call and an infinity as an overflow. Rounding comes before the
    // range test, so 32767.9 becomes 32767 and fits, while -32768.5 becomes -32769 and overflows.
    const double whole = std::floor(checkedFloat(value));
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError::of(Overflow);
    return std::int16_t(whole);
}

std::int16_t toInt16(std::int32_t value)
{
    if (!std::in_range<std::int16_t>(value))
        throw RuntimeError::of(Overflow);
    return std::int16_t(value);
}

QString charFromCode(int code)
{
    // A QChar holds one UTF-16 unit, so 0x10000 and above, which need a surrogate pair, are
    // refused like negative codes.
    if (code < 0 || code > 0xFFFF)
        throw RuntimeError::of(InvalidCall);
    return QString(QChar(char16_t(code)));
}

} // namespace rt
