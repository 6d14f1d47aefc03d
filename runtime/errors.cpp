// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/errors.h"

#include "runtime/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace rt {

RuntimeError::RuntimeError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toUtf8())
{
}

const char *RuntimeError::what() const noexcept
{
    return m_what.constData();
}

RuntimeError RuntimeError::of(ErrorNumber number)
{
    switch (number) {
    case InvalidCall:
        return {number, QStringLiteral("程序呼叫或引數不正確")};
    case Overflow:
        return {number, QStringLiteral("溢位")};
    case DivisionByZero:
        return {number, QStringLiteral("除數為零")};
    case ObjectRequired:
        return {number, QStringLiteral("需要物件")};
    case AutomationError:
        return {number, QStringLiteral("自動化錯誤")};
    }
    return {number, QStringLiteral("應用程式定義或物件定義的錯誤")};
}

namespace {

QPointer<QWidget> g_handlerWindow;

// Names the window whose handler runs for as long as it runs; a handler that
// starts another window's (a load handler run by Show) hands the name back
// when that one ends.
class HandlerWindowScope
{
public:
    explicit HandlerWindowScope(QWidget *window) : m_outer(g_handlerWindow)
    {
        g_handlerWindow = window;
    }
    ~HandlerWindowScope() { g_handlerWindow = m_outer; }
    HandlerWindowScope(const HandlerWindowScope &) = delete;
    HandlerWindowScope &operator=(const HandlerWindowScope &) = delete;

private:
    QPointer<QWidget> m_outer;
};

QString g_programTitle;

} // namespace

QWidget *handlerWindow()
{
    return g_handlerWindow.data();
}

void setProgramTitle(const QString &title)
{
    g_programTitle = title;
}

QString programTitle()
{
    return g_programTitle;
}

bool runHandler(QWidget *window, const std::function<void()> &handler)
{
    const HandlerWindowScope scope(window);
    return runHandler(handler);
}

bool runHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const RuntimeError &error) {
        msgBox(
            QStringLiteral("執行階段錯誤 '%1':\n\n%2").arg(error.number()).arg(error.description()),
            0, programTitle());
    } catch (const ProgramEnded &) {
    }
    return false;
}

} // namespace rt
