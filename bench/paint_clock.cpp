// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "bench/paint_clock.h"

#include "bench/support.h"

#include <QWidget>

#include <valgrind/callgrind.h>

#include <algorithm>

namespace bench {

PaintClockApplication::PaintClockApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool PaintClockApplication::notify(QObject *receiver, QEvent *event)
{
    ++m_depth;
    if (event->type() == QEvent::Paint && receiver->isWidgetType())
        notePaint(static_cast<QWidget *>(receiver)->window());
    bool result = false;
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        --m_depth;
        throw;
    }
    --m_depth;
    if (!m_pending.empty())
        finishPending();
    return result;
}

void PaintClockApplication::endMeasure()
{
    CALLGRIND_STOP_INSTRUMENTATION;
    QCoreApplication::exit(0);
}

void PaintClockApplication::notePaint(QWidget *window)
{
    if (!m_painted.insert(window).second)
        return;
    // A window made later at the same address is a new window.
    connect(window, &QObject::destroyed, this, [this, window] { m_painted.erase(window); });
    m_pending.push_back({window, nowNs(), m_depth});
}

void PaintClockApplication::finishPending()
{
    // The paint events of one pass are delivered side by side from inside the delivery of the
    // event that started the pass (an expose or an update request); the pass is over once that
    // delivery has returned.
    std::vector<Pending> done;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (m_depth <= std::max(it->depth - 2, 0)) {
            done.push_back(*it);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (done.empty())
        return;
    const std::int64_t end = nowNs();
    for (const Pending &pass : done) {
        if (pass.window && m_listener)
            m_listener(pass.window, pass.start, end);
    }
}

} // namespace bench
