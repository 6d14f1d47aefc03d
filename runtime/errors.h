// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QString>

#include <exception>
#include <functional>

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

// Runs one event handler. A run-time error that escapes it is reported to the
// player in a dialog, and the program goes on with the next event. Returns
// false when the handler ended on an error.
bool runHandler(const std::function<void()> &handler);

// Thrown by endProgram() so that the running handler stops at once; the
// guard swallows it quietly.
class ProgramEnded
{
};

} // namespace rt
