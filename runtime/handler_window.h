// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QPointer>
#include <QWidget>

namespace rt {

// The window whose handler is running, which owns every dialog the handler
// opens; nullptr outside a handler or once that window is gone.
QWidget *handlerWindow();

// Names the window whose handler runs for as long as it runs; a handler that
// starts another window's (a load handler run by Show) hands the name back
// when that one ends.
class HandlerWindowScope
{
public:
    explicit HandlerWindowScope(QWidget *window);
    ~HandlerWindowScope();
    HandlerWindowScope(const HandlerWindowScope &) = delete;
    HandlerWindowScope &operator=(const HandlerWindowScope &) = delete;

private:
    QPointer<QWidget> m_outer;
};

} // namespace rt
