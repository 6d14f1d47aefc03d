// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <exception>

namespace rt {

// The run-time error numbers our program can meet. They follow the numbering
// that players of classic desktop programs know from the error dialog.
enum ErrorNumber : int {
    InvalidCall = 5,
    Overflow = 6,
    DivisionByZero = 11,
    ObjectRequired = 424,
    AutomationError = 440,
};

// A run-time error ends the running event handler at the point where it is
// raised. Whatever the handler did before stays done.
class RuntimeError : public std::exception
{
public:
    RuntimeError(int number, QString description);

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override;

    // The standard description for one of the numbers above.
    static RuntimeError of(ErrorNumber number);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// A call on a control or window that no longer exists raises a run-time
// error rather than touching freed memory.
template <typename T> T &alive(const QPointer<T> &control)
{
    if (control.isNull())
        throw RuntimeError::of(ObjectRequired);
    return *control;
}

} // namespace rt
