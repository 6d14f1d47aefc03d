#include "screens/ladders.h"

namespace screens {

namespace {

constexpr int kRail = 120;      // width of a rail's and height of a rung's front face
constexpr int kDepth = 120;     // the oblique offset, right and up
constexpr int kRailTop = 960;   // top of the rails' front faces
constexpr int kRailFoot = 5640; // foot of the rails
constexpr int kRungs = 9;
constexpr int kFirstRung = 1320;
constexpr int kRungPitch = 480;
constexpr int kRightRail = 840; // the right rail's offset from the origin

constexpr int rungTop(int k)
{
    return kFirstRung + kRungPitch * (k - 1);
}

} // namespace

std::vector<QLine> ladderSegments(int L)
{
    std::vector<QLine> s;
    s.reserve(kSegmentsPerLadder);
    const int back = kRailTop - kDepth; // 840: the back edge of the top faces

    // Left rail, front face.
    s.emplace_back(L, kRailTop, L, kRailFoot);
    s.emplace_back(L + kRail, kRailTop, L + kRail, kRailFoot);
    s.emplace_back(L, kRailTop, L + kRail, kRailTop);
    s.emplace_back(L, kRailFoot, L + kRail, kRailFoot);
    // Left rail, top face.
    s.emplace_back(L, kRailTop, L + kRail, back);
    s.emplace_back(L + kRail, back, L + kRail + kDepth, back);
    s.emplace_back(L + kRail, kRailTop, L + kRail + kDepth, back);
    // Left rail, back edge of its inner side face, broken where a rung hides it.
    const int x = L + kRail + kDepth;
    s.emplace_back(x, back, x, rungTop(1) - kDepth);
    for (int k = 1; k < kRungs; ++k)
        s.emplace_back(x, rungTop(k) + kRail, x, rungTop(k + 1) - kDepth);
    s.emplace_back(x, rungTop(kRungs) + kRail, x, kRailFoot - kDepth);
    // Left rail, bottom edge of its inner side face.
    s.emplace_back(L + kRail, kRailFoot, L + kRail + kDepth, kRailFoot - kDepth);

    // Right rail, front face.
    const int R = L + kRightRail;
    s.emplace_back(R, kRailTop, R, kRailFoot);
    s.emplace_back(R + kRail, kRailTop, R + kRail, kRailFoot);
    s.emplace_back(R, kRailTop, R + kRail, kRailTop);
    s.emplace_back(R, kRailFoot, R + kRail, kRailFoot);
    // Right rail, top face.
    s.emplace_back(R, kRailTop, R + kRail, back);
    s.emplace_back(R + kRail, back, R + kRail + kDepth, back);
    s.emplace_back(R + kRail, kRailTop, R + kRail + kDepth, back);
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
