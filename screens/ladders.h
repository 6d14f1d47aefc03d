// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QLine>

#include <vector>

namespace screens {

// The ladders are drawn as one-pixel edges of an oblique view: front faces
// flat, depth running 120 twips right and 120 twips up. A ladder is placed by
// the x of its left rail's outer edge.
constexpr int kLadderOneOrigin = 1560;
constexpr int kLadderTwoOrigin = kLadderOneOrigin + 2160;
constexpr int kSegmentsPerLadder = 63;
// The width of a rail's front face; a token stands just inside the left rail.
constexpr int kRailWidth = 120;

// The edges of one ladder, end points in twips.
std::vector<QLine> ladderSegments(int origin);

// Both ladders of the board.
const std::vector<QLine> &boardSegments();

} // namespace screens
