// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QApplication>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace bench {

// An application that watches every top-level window paint for the first time: it notes the
// moment the window's first paint event is delivered, and the moment the delivery of the event
// that started that paint pass returns, which is after every child has painted and the backing
// store has been flushed to the window system.
class PaintClockApplication : public QApplication
{
public:
    using Listener =
        std::function<void(QWidget *window, std::int64_t paintStart, std::int64_t paintEnd)>;

    PaintClockApplication(int &argc, char **argv);

    // Called at the end of each window's first paint pass.
    void setListener(Listener listener) { m_listener = std::move(listener); }

    bool notify(QObject *receiver, QEvent *event) override;

    // Ends the measure: under callgrind the count of instructions stops here, so that it covers
    // execution up to this moment and not the program's tidying away; then the event loop ends.
    static void endMeasure();

private:
    struct Pending
    {
        QPointer<QWidget> window;
        std::int64_t start;
        int depth; // the nesting of the paint event's delivery
    };

    void notePaint(QWidget *window);
    void finishPending();

    Listener m_listener;
    int m_depth = 0;
    std::unordered_set<const QObject *> m_painted;
    std::vector<Pending> m_pending;
};

} // namespace bench
