// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/chance.h"

#include "runtime/services.h"

#include <QTime>

#include <cstdint>
#include <cstring>
#include <random>

namespace rt {

namespace {

// The bits of a float, as an unsigned integer of the same size. A copy of
// the bytes rather than std::bit_cast, which the browser's standard library
// lacks.
std::uint32_t floatBits(float value)
{
    static_assert(sizeof(std::uint32_t) == sizeof(float));
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

void MixingChance::randomize(float seed)
{
    // The generator's next two words and the clock value seed it anew.
    std::seed_seq mix{m_generator.generate(), m_generator.generate(), floatBits(seed)};
    m_generator.seed(mix);
}

float MixingChance::next()
{
    // 24 random bits fill a float's mantissa exactly, so the result stays
    // below 1.
    return float(m_generator.generate() >> 8) / float(1 << 24);
}

float timer()
{
    return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void randomize(float seed)
{
    chance().randomize(seed);
}

float rnd()
{
    return chance().next();
}

} // namespace rt
