// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/ladders.h"

#include "race/answer_turn.h"

namespace screens {

namespace {

constexpr int kRail = kRailWidth; // also the height of a rung's front face
constexpr int kDepth = 120;       // the oblique offset, right and up
constexpr int kRailTop = 960;     // top of the rails' front faces
constexpr int kRailFoot = 5640;   // foot of the rails
// As many rungs as climbs to the goal.
constexpr int kRungs = race::kRungsToGoal;
constexpr int kFirstRung = 1320;
// One rung a correct reply: a token climbs exactly one rung pitch.
constexpr int kRungPitch = int(race::kClimbStep);
static_assert(float(kRungPitch) == race::kClimbStep);
constexpr int kRightRail = 840; // the right rail's offset from the origin

constexpr int rungTop(int k)
{
    return kFirstRung + kRungPitch * (k - 1);
}

// The race and the ladders meet here: a token starts on the top edge of the
// second rung from the bottom, and the goal lies one climb above the top of
// the ladder (the back edge of the rails' top faces).
static_assert(rungTop(kRungs - 1) == int(race::kStartTop));
static_assert(kRailTop - kDepth - kRungPitch == int(race::kGoalTop));

} // namespace

std::vector<QLine> ladderSegments(int L)
{
    std::vector<QLine> s;
    s.reserve(kSegmentsPerLadder);
    const int back = kRailTop - kDepth; // 840: the back edge of the top faces

    // Each rail's front face and top face, alike for both rails.
    auto addRailFront = [&](int x) {
        s.emplace_back(x, kRailTop, x, kRailFoot);
        s.emplace_back(x + kRail, kRailTop, x + kRail, kRailFoot);
        s.emplace_back(x, kRailTop, x + kRail, kRailTop);
        s.emplace_back(x, kRailFoot, x + kRail, kRailFoot);
        s.emplace_back(x, kRailTop, x + kRail, back);
        s.emplace_back(x + kRail, back, x + kRail + kDepth, back);
        s.emplace_back(x + kRail, kRailTop, x + kRail + kDepth, back);
    };

    addRailFront(L);
    // Left rail, back edge of its inner side face, broken where a rung hides it.
    const int x = L + kRail + kDepth;
    s.emplace_back(x, back, x, rungTop(1) - kDepth);
    for (int k = 1; k < kRungs; ++k)
        s.emplace_back(x, rungTop(k) + kRail, x, rungTop(k + 1) - kDepth);
    s.emplace_back(x, rungTop(kRungs) + kRail, x, kRailFoot - kDepth);
    // Left rail, bottom edge of its inner side face.
    s.emplace_back(L + kRail, kRailFoot, L + kRail + kDepth, kRailFoot - kDepth);

    const int R = L + kRightRail;
    addRailFront(R);
    // Right rail, outer side face.
    s.emplace_back(R + kRail + kDepth, back, R + kRail + kDepth, kRailFoot - kDepth);
    s.emplace_back(R + kRail, kRailFoot, R + kRail + kDepth, kRailFoot - kDepth);

    // The rungs: front face top and bottom edges, top face slant and back edge.
    for (int k = 1; k <= kRungs; ++k) {
        const int y = rungTop(k);
        s.emplace_back(L + kRail, y, R, y);
        s.emplace_back(L + kRail, y + kRail, R, y + kRail);
        s.emplace_back(L + kRail, y, L + kRail + kDepth, y - kDepth);
        s.emplace_back(L + kRail + kDepth, y - kDepth, R, y - kDepth);
    }
    return s;
}

const std::vector<QLine> &boardSegments()
{
    static const std::vector<QLine> segments = [] {
        std::vector<QLine> all = ladderSegments(kLadderOneOrigin);
        const std::vector<QLine> two = ladderSegments(kLadderTwoOrigin);
        all.insert(all.end(), two.begin(), two.end());
        return all;
    }();
    return segments;
}

} // namespace screens
