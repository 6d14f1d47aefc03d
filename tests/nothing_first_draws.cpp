// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The game itself, except for its draws: the first asks nothing, every later
// one asks the first riddle of the player's bank, whose answer code is "1".
// The screen reader test hears both kinds of turn in the real executable.
#include "runtime/chance.h"
#include "screens/startup.h"
#include "tests/seams.h"

namespace {

class NothingFirst : public rt::Chance
{
public:
    void randomize(float) override {}
    float next() override { return m_draws++ == 0 ? 0.005f : 0.015f; }

private:
    int m_draws = 0;
};

} // namespace

int main(int argc, char **argv)
{
    NothingFirst draws;
    testing::useChance(&draws);
    return screens::runPelmora(argc, argv);
}
