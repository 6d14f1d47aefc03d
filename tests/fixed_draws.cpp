// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The game itself, except that every draw is 1: each question is the first
// riddle of the player's bank, whose answer code is "1". The process test
// uses it to play a race to its end in the real executable.
#include "runtime/chance.h"
#include "screens/startup.h"
#include "tests/seams.h"

namespace {

class AlwaysDrawOne : public rt::Chance
{
public:
    void randomize(float) override {}
    float next() override { return 0.015f; }
};

} // namespace

int main(int argc, char **argv)
{
    AlwaysDrawOne draws;
    testing::useChance(&draws);
    return screens::runPelmora(argc, argv);
}
