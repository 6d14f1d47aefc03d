// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>

class QWidget;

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

// The name the program goes by where the runtime speaks for itself, as on its
// run-time error dialog. Kept apart from Qt's application display name, which
// the platforms append to every window's caption.
void setProgramTitle(const QString &title);
QString programTitle();

// Runs one event handler of a window. A run-time error that escapes it is
// reported to the player in a dialog over that window, and the program goes on
// with the next event. Returns false when the handler ended on an error.
bool runHandler(QWidget *window, const std::function<void()> &handler);
// The same for a handler that belongs to no window of its own: it runs on
// behalf of the window whose handler is running, if any.
bool runHandler(const std::function<void()> &handler);

// The one way to hand a control's signal to a window's event handler: the
// handler always runs inside the guard above, on behalf of that window, so no
// run-time error can leave it through the signal.
template <typename Sender, typename Signal, typename Window>
QMetaObject::Connection connectHandler(Sender *sender, Signal signal, Window *window,
                                       void (Window::*handler)())
{
    return QObject::connect(sender, signal, window, [window, handler] {
        runHandler(window, [window, handler] { (window->*handler)(); });
    });
}

// The window whose handler is running, which owns every dialog the handler
// opens; nullptr outside a handler or once that window is gone.
QWidget *handlerWindow();

// Thrown by endProgram() so that the running handler stops at once; the
// guard swallows it quietly.
class ProgramEnded
{
};

} // namespace rt
