// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QRgb>

namespace assets {

// The four pictures, compiled in as resources.
constexpr char kBoardBackground[] = ":/pictures/board_background.jpg";
constexpr char kTokenOne[] = ":/pictures/token_one.jpg";
constexpr char kTokenTwo[] = ":/pictures/token_two.jpg";
constexpr char kTitleBackground[] = ":/pictures/title_background.jpg";

// The solid bright blue that fills a token picture around its figure, so that
// a token hides whatever lies behind its whole rectangle.
constexpr QRgb kTokenGround = qRgb(0, 140, 255);

} // namespace assets
