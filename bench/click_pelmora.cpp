// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The game exactly as the shipped entry builds it, on an application that watches the
// paints, telling the click driver on its standard output where to click and when:
//   title X Y              the title screen painted; X Y is the enter label's centre
//   board X1 Y1 X2 Y2      the board painted; the centres of the two answer buttons
//   question S E X Y       a question dialog's first paint began at S and ended at E (monotonic
//                          nanoseconds); X Y is the centre of its cancel button
//   message S E X Y        the same for a message dialog; X Y is the centre of its OK button
//   turn N RSS CPU         an answer turn is over; N (1 or 2) is the enabled answer button,
//                          RSS the resident set in kibibytes, CPU the process's CPU time in ns
#include "bench/paint_clock.h"
#include "bench/support.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/startup.h"
#include "screens/title.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

QPoint centre(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long long cpuNs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void reportTurn()
{
    const screens::Form1 &board = screens::form1();
    const int enabled = board.Command1 && board.Command1->isEnabled() ? 1 : 2;
    std::printf("turn %d %ld %lld\n", enabled, residentKb(), cpuNs());
    std::fflush(stdout);
}

void reportDialog(const char *kind, std::int64_t start, std::int64_t end, const QWidget *button)
{
    const QPoint at = button ? centre(button) : QPoint(-1, -1);
    std::printf("%s %lld %lld %d %d\n", kind, static_cast<long long>(start),
                static_cast<long long>(end), at.x(), at.y());
    std::fflush(stdout);
}

void onFirstPaint(QWidget *window, std::int64_t start, std::int64_t end)
{
    const QString name = window->objectName();
    if (name == QLatin1String("Form2")) {
        static bool connected = false;
        if (!connected) {
            connected = true;
            // Connected after the board's own handlers, so these run when a turn is over.
            screens::Form1 &board = screens::form1();
            QObject::connect(board.Command1, &QPushButton::clicked, reportTurn);
            QObject::connect(board.Command2, &QPushButton::clicked, reportTurn);
        }
        const QPoint at = centre(screens::form2().Label1);
        std::printf("title %d %d\n", at.x(), at.y());
    } else if (name == QLatin1String("Form1")) {
        const screens::Form1 &board = screens::form1();
        const QPoint one = centre(board.Command1);
        const QPoint two = centre(board.Command2);
        std::printf("board %d %d %d %d\n", one.x(), one.y(), two.x(), two.y());
    } else if (name == QLatin1String("inputBox")) {
        const auto *buttons = window->findChild<QDialogButtonBox *>();
        reportDialog("question", start, end,
                     buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr);
        return;
    } else if (name == QLatin1String("msgBox")) {
        const auto *box = qobject_cast<QMessageBox *>(window);
        reportDialog("message", start, end, box ? box->button(QMessageBox::Ok) : nullptr);
        return;
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::takeLaunchTime(argc, argv);
    return screens::runPelmora(argc, argv, [](int &count, char **arguments) {
        auto app = std::make_unique<bench::PaintClockApplication>(count, arguments);
        app->setListener(onFirstPaint);
        return std::unique_ptr<QApplication>(std::move(app));
    });
}
