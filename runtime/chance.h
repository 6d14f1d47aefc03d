// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <cstdint>

namespace rt {

// The random generator behind randomize() and rnd(). Tests install a scripted
// one; otherwise a mixing generator of our own runs.
class Chance
{
public:
    virtual ~Chance() = default;
    virtual void randomize(float seed) = 0;
    // The next value, in [0, 1).
    virtual float next() = 0;
};

// Seeding mixes the clock value into the state instead of replacing it, so two
// seedings with the same clock value still lead to different draws.
class MixingChance : public Chance
{
public:
    void randomize(float seed) override;
    float next() override;

private:
    std::uint64_t m_state = 0x2545F4914F6CDD1DULL;
};

// Replaces the generator (not owned); nullptr goes back to the real one.
void setChance(Chance *chance);

// Seconds since midnight, local time, in single precision.
float timer();
void randomize(float seed);
float rnd();

} // namespace rt
