// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/chance.h"

#include <QTime>

#ifdef PELMORA_HAVE_STD_BIT_CAST
#include <bit>
#else
#include <cstring>
#endif

namespace rt {

namespace {

Chance *g_chance = nullptr;

// One step of splitmix64: a cheap, well-spread 64-bit mixer.
std::uint64_t splitmix(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The bits of a float, as an unsigned integer of the same size. Some standard
// libraries (emscripten's, for the browser) lack std::bit_cast.
std::uint32_t floatBits(float value)
{
#ifdef PELMORA_HAVE_STD_BIT_CAST
    return std::bit_cast<std::uint32_t>(value);
#else
    static_assert(sizeof(std::uint32_t) == sizeof(float));
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
#endif
}

Chance &chance()
{
    static MixingChance real;
    return g_chance ? *g_chance : real;
}

} // namespace

void MixingChance::randomize(float seed)
{
    m_state ^= std::uint64_t(floatBits(seed)) * 0xD6E8FEB86659FD93ULL;
    splitmix(m_state);
}

float MixingChance::next()
{
    // 24 random bits fill a float's mantissa exactly, so the result stays
    // below 1.
    return float(splitmix(m_state) >> 40) / float(1 << 24);
}

void setChance(Chance *chance)
{
    g_chance = chance;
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
