// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QRect>

namespace rt {

// Every position and size is given in twips; 15 twips make a pixel.
constexpr int kTwipsPerPixel = 15;
int toPixels(double twips);

// A control's place on its window: left, top, width and height in twips.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};
QRect twipsToPixels(const TwipsRect &place);

} // namespace rt
