// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QString>

#include <cstdint>

namespace rt {

// Raises a run-time error when a result of floating-point arithmetic is not a
// finite number (an invalid operation, a division by zero or an overflow).
double checkedFloat(double value);

// Rounds down to a whole number and narrows it to 16 bits; a value that does
// not fit (or is not a number) raises the overflow error.
std::int16_t floorToInt16(double value);

// Narrows a 32-bit integer to 16 bits with the overflow check.
std::int16_t toInt16(std::int32_t value);

// The one-character string with the given character code.
QString charFromCode(int code);

} // namespace rt
