// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/test_support.h"

#include "runtime/application.h"
#include "runtime/errors.h"
#include "tests/seams.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace testing {

// Replaces the game's dialogs and draws with scripted ones, acts on real modal dialogs from a
// timer, and measures drawn text. The scripted objects install themselves when built and reset the
// seam to null when destroyed, so two of one kind must not overlap: the end of either leaves
// neither installed. whenDialogOpens() has to be called before the step that opens the dialog,
// because a modal dialog holds up its caller. Its timers stay in a shared list until the wait ends
// or tidyUp() deletes them.
ScriptedDialogs::ScriptedDialogs()
{
    testing::useDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    testing::useDialogs(nullptr);
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title,
                                  const QString &defaultText, rt::ReplyKind kind)
{
    DialogCall call{DialogCall::Input, prompt, title, defaultText, 0, kind};
    calls.append(call);
    if (onDialog)
        onDialog(call);
    // Taken only after the hook has run, so a hook can still queue the reply to the dialog it is
    // in.
    return replies.isEmpty() ? QString() : replies.takeFirst();
}

int ScriptedDialogs::msgBox(const QString &prompt, int style, const QString &title)
{
    DialogCall call{DialogCall::Message, prompt, title, QString(), style};
    calls.append(call);
    if (onDialog)
        onDialog(call);
    return messageResults.isEmpty() ? 1 : messageResults.takeFirst();
}

QStringList ScriptedDialogs::titles() const
{
    QStringList result;
    for (const DialogCall &call : calls)
        result.append(call.title);
    return result;
}

ScriptedChance::ScriptedChance()
{
    testing::useChance(this);
}

ScriptedChance::~ScriptedChance()
{
    testing::useChance(nullptr);
}

void ScriptedChance::randomize(float seed)
{
    seeds.append(seed);
}

float ScriptedChance::next()
{
    if (values.isEmpty()) {
        // qFail() records the failure but does not leave the function, so a value must still be
        // returned.
        QTest::qFail("the turn drew more numbers than the test queued", __FILE__, __LINE__);
        return 0.0f;
    }
    // Seed, draw, draw, seed, draw records 1, 1, 2.
    seedsBeforeDraw.append(seeds.size());
    return values.takeFirst();
}

float valueForDraw(int draw)
{
    // The middle of the draw's interval, safe from rounding at its edges.
    return (float(draw) + 0.5f) / 100.0f;
}

void ScriptedChance::queueDraw(int draw)
{
    values.append(valueForDraw(draw));
}

void ScriptedChance::queueDraws(std::initializer_list<int> draws)
{
    for (int draw : draws)
        queueDraw(draw);
}

namespace {

// The waits for a dialog that have not ended yet.
QList<QPointer<QTimer>> &pendingWaits()
{
    static QList<QPointer<QTimer>> waits;
    return waits;
}

} // namespace

void whenDialogOpens(std::function<void(QWidget *)> action, const QString &caption,
                     std::chrono::milliseconds deadline)
{
    // A poll at every turn of the event loop, as the dialog's own loop turns.
    auto *poll = new QTimer(QCoreApplication::instance());
    // The list holds guarded pointers, which turn null if a timer is destroyed elsewhere, so
    // tidyUp() cannot delete it twice.
    pendingWaits().append(poll);
    const QDeadlineTimer expiry(deadline);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, caption, deadline, expiry] {
        QWidget *dialog = QApplication::activeModalWidget();
        const bool found = dialog && (caption.isNull() || dialog->windowTitle() == caption);
        if (!found && !expiry.hasExpired())
            return;
        // The wait ends before the action runs, so tidyUp() no longer counts it even if the action
        // fails. The timer is deleted later because this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        pendingWaits().removeAll(poll);
        if (found) {
            action(dialog);
            return;
        }
        const QString what = caption.isNull() ? QStringLiteral("a dialog")
                                              : QStringLiteral("the dialog 「%1」").arg(caption);
        QTest::qFail(
            qPrintable(what + QStringLiteral(" did not open within %1 ms").arg(deadline.count())),
            __FILE__, __LINE__);
        // The failure alone would leave the dialog's loop running and the test stuck in it.
        closeOpenDialogs();
    });
    poll->start(0);
}

QWidget *windowNamed(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

void closeOpenDialogs()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    // The active modal widget is only one window; this pass takes the remaining dialogs and leaves
    // the game's windows that are not dialogs open.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QDialog *>(window))
            window->close();
}

QPushButton *buttonReading(QWidget *dialog, const QString &text)
{
    // text() returns a copy, so removing the mnemonic mark leaves the button's caption alone.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

void clickButton(QWidget *dialog, const QString &text)
{
    if (QPushButton *button = buttonReading(dialog, text)) {
        button->click();
        return;
    }
    QTest::qFail(qPrintable(QStringLiteral("the dialog has no button 「%1」").arg(text)), __FILE__,
                 __LINE__);
    dialog->close();
}

QList<QColor> inkOf(const QImage &shot)
{
    QList<QColor> ink;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The comparison is exact, so a nearly black pixel at a smoothed edge counts as ink.
            const QColor c = shot.pixelColor(x, y);
            if (c != QColor(0, 0, 0))
                ink.append(c);
        }
    }
    return ink;
}

double strokeWidth(const QImage &shot)
{
    qsizetype runs = 0;
    qsizetype dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        bool inRun = false;
        for (int x = 0; x < shot.width(); ++x) {
            const bool isDark = qGray(shot.pixel(x, y)) < 128;
            dark += isDark;
            // A run is counted at its first dark pixel. A row of dark, dark, light, dark has 3
            // dark pixels in 2 runs, a mean of 1.5.
            runs += isDark && !inRun;
            inRun = isDark;
        }
    }
    return runs == 0 ? 0.0 : double(dark) / double(runs);
}

void tidyUp()
{
    testing::clearFailures();
    bool awaited = false;
    for (const QPointer<QTimer> &poll : std::as_const(pendingWaits())) {
        if (poll) {
            awaited = true;
            delete poll.data();
        }
    }
    // Emptied before the check, so that a wait left over fails this test and not the next one as
    // well.
    pendingWaits().clear();
    QVERIFY2(!awaited, "the test ended while it still waited for a dialog");
}

void setUpLikeTheGame()
{
    // The name the game gives itself, which its run-time error dialog carries.
    rt::setProgramTitle(QStringLiteral("Pelmora"));
    // The cast is unchecked: the test program must have created a QApplication, not just a
    // QCoreApplication.
    rt::setUpApplication(*static_cast<QApplication *>(QCoreApplication::instance()));
}

} // namespace testing
