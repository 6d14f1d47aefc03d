// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The game's own services: the real dialogs on Qt widgets and the program's
// random generator, nothing else in their place.
#include "runtime/services.h"

#include "runtime/chance.h"
#include "runtime/dialogs.h"

namespace rt {

Dialogs &dialogs()
{
    static QtDialogs real;
    return real;
}

Chance &chance()
{
    static MixingChance real;
    return real;
}

} // namespace rt
