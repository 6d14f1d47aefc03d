// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

// Everything a window of the program is built from: places in twips, the
// program's fonts, the controls, the forms and their one instance each.
#include "runtime/command_button.h"
#include "runtime/errors.h"
#include "runtime/fonts.h"
#include "runtime/form.h"
#include "runtime/form_slot.h"
#include "runtime/image.h"
#include "runtime/label.h"
#include "runtime/program_end.h"
#include "runtime/twips.h"
