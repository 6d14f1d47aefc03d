// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/chance.h"

#include "runtime/services.h"

#include <QTime>

#include <bit>
#include <cstdint>
#include <random>

namespace rt {

void MixingChance::randomize(float seed)
{
    // The generator's next two words and the clock value seed it anew.
    std::seed_seq mix{m_generator.generate(), m_generator.generate(),
                      std::bit_cast<std::uint32_t>(seed)};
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
