// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/font_wait.h"

#include <condition_variable>
#include <mutex>

namespace rt {

namespace {

struct FontState
{
    std::mutex mutex;
    std::condition_variable changed;
    bool busy = false;
};

// Never destroyed: the process may exit while the helper is still at work,
// and destroying a condition variable that has a waiter blocks for good.
FontState &fontState()
{
    static FontState &state = *new FontState;
    return state;
}

} // namespace

void beginFontPreparation()
{
    FontState &state = fontState();
    std::lock_guard lock(state.mutex);
    state.busy = true;
}

void endFontPreparation()
{
    FontState &state = fontState();
    {
        std::lock_guard lock(state.mutex);
        state.busy = false;
    }
    state.changed.notify_all();
}

void awaitPreparedFonts()
{
    FontState &state = fontState();
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&state] { return !state.busy; });
}

} // namespace rt
