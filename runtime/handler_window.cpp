// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/handler_window.h"

namespace rt {

namespace {

// Tracks the window whose handler runs: nested scopes each save the outer window and restore it,
// and a window deleted meanwhile reads as null.
QPointer<QWidget> g_handlerWindow;

} // namespace

QWidget *handlerWindow()
{
    return g_handlerWindow.data();
}

HandlerWindowScope::HandlerWindowScope(QWidget *window) : m_outer(g_handlerWindow)
{
    g_handlerWindow = window;
}

HandlerWindowScope::~HandlerWindowScope()
{
    g_handlerWindow = m_outer;
}

} // namespace rt
