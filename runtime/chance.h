// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QRandomGenerator>

namespace rt {

// The random generator behind randomize() and rnd(); which one runs is the
// program's choice (services.h).
class Chance
{
public:
    virtual ~Chance() = default;
    virtual void randomize(float seed) = 0;
    // The next value, in [0, 1).
    virtual float next() = 0;
};

// The program's generator. Seeding mixes the clock value into the state
// instead of replacing it, so two seedings with the same clock value still
// lead to different draws; from its start the sequence is always the same.
class MixingChance : public Chance
{
public:
    void randomize(float seed) override;
    float next() override;

private:
    QRandomGenerator m_generator{0x2545F491u};
};

// Seconds since midnight, local time, in single precision.
float timer();
void randomize(float seed);
float rnd();

} // namespace rt
