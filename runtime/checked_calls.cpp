// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The calls on controls and windows that report success or failure. The game
// builds this file as it is; the tests' build defines PELMORA_FAILABLE_CALLS,
// so that each call first asks whether it is the one armed to fail.
#include "runtime/checked_calls.h"

#include "runtime/command_button.h"
#include "runtime/form.h"
#include "runtime/image.h"
#include "runtime/twips.h"

namespace rt {

namespace {

void check(Operation operation)
{
#ifdef PELMORA_FAILABLE_CALLS
    failIfArmed(operation);
#else
    Q_UNUSED(operation);
#endif
}

} // namespace

float Image::top() const
{
    check(Operation::TopRead);
    return m_top;
}

void Image::setTop(float twips)
{
    check(Operation::TopWrite);
    m_top = twips;
    move(toPixels(m_left), toPixels(twips));
    Q_EMIT topChanged(twips);
}

void CommandButton::setEnabledChecked(bool enabled)
{
    check(Operation::EnabledWrite);
    setEnabled(enabled);
}

void Form::showModeless()
{
    check(Operation::Show);
    load();
    m_hiddenByProgram = false;
    putOnScreen();
    raise();
    activateWindow();
}

void Form::setVisibleChecked(bool visible)
{
    check(Operation::Visible);
    m_hiddenByProgram = !visible;
    if (visible) {
        load();
        putOnScreen();
    } else {
        takeOffScreen();
    }
}

} // namespace rt
