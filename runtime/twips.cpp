// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/twips.h"

#include <algorithm>
#include <cmath>

namespace rt {

int toPixels(double twips)
{
    // Far beyond any screen, a control's place no longer matters; the clamp
    // keeps the conversion defined.
    const double pixels = std::clamp(twips / kTwipsPerPixel, -1.0e6, 1.0e6);
    if (std::isnan(pixels))
        return 0;
    return int(std::lround(pixels));
}

QRect twipsToPixels(const TwipsRect &place)
{
    return {toPixels(place.left), toPixels(place.top), toPixels(place.width),
            toPixels(place.height)};
}

} // namespace rt
