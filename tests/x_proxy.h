// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace testing {

// A display of its own in front of a real X server that passes the traffic
// of each connection both ways until a number of bytes (both ways together)
// has passed, and then cuts it: either it falls silent and holds the
// connection open, as a hung server or a dead forward does, or it closes it,
// after a moment in which it reads nothing, so that a program in the middle
// of a long write is caught in it.
// With a limit of 0 it is a server that takes connections and never answers.
class XProxy
{
public:
    enum Cut { FallSilent, Close };

    ~XProxy();
    // Serves a display of its own for the server's display (":N"); false
    // with the reason in error() when it cannot.
    bool start(const QString &serverDisplay, long cutAfterBytes, Cut cut);
    QString display() const { return m_display; }
    QString error() const { return m_error; }

private:
    void serve();

    QString m_display;
    QString m_error;
    QString m_socketPath;
    QString m_serverPath;
    long m_limit = 0;
    Cut m_cut = FallSilent;
    int m_listener = -1;
    int m_wakeUp[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace testing
