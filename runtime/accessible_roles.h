// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QAccessible>

namespace rt {

// What a screen reader meets a control of a class of ours as: a picture
// control as a graphic, a form as a window, each named and described by the
// program. The class is the one the meta-object names; call from each
// constructor, which gives the role once.
void giveAccessibleRole(const char *className, QAccessible::Role role);

} // namespace rt
