// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/runtime_error.h"

namespace rt {

// Members are initialised in the order the class declares them, so m_what must stay declared after
// m_description, which it reads because the parameter has been moved from by then.
RuntimeError::RuntimeError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toUtf8())
{
}

const char *RuntimeError::what() const noexcept
{
    // The pointer leads into m_what and lasts only as long as this error object.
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

} // namespace rt
