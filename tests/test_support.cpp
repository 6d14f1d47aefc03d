// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/test_support.h"

#include "runtime/application.h"
#include "runtime/errors.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

namespace testing {

ScriptedDialogs::ScriptedDialogs()
{
    rt::setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    rt::setDialogs(nullptr);
}

QString ScriptedDialogs::inputBox(const QString &prompt, const QString &title,
                                  const QString &defaultText)
{
    DialogCall call{DialogCall::Input, prompt, title, defaultText, 0};
    calls.append(call);
    if (onDialog)
        onDialog(call);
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
    rt::setChance(this);
}

ScriptedChance::~ScriptedChance()
{
    rt::setChance(nullptr);
}

void ScriptedChance::randomize(float seed)
{
    seeds.append(seed);
}

float ScriptedChance::next()
{
    if (values.isEmpty()) {
        QTest::qFail("the turn drew more numbers than the test queued", __FILE__, __LINE__);
        return 0.0f;
    }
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

void pollForDialog(std::function<void(QWidget *)> action, QDeadlineTimer deadline)
{
    QTimer::singleShot(0, [action, deadline] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            action(dialog);
        else if (!deadline.hasExpired())
            pollForDialog(action, deadline);
    });
}

} // namespace

void whenDialogOpens(std::function<void(QWidget *)> action)
{
    pollForDialog(std::move(action), QDeadlineTimer(10000));
}

void setUpLikeTheGame()
{
    // The name the game gives itself, which its run-time error dialog carries.
    rt::setProgramTitle(QStringLiteral("Pelmora"));
    rt::setUpApplication(*static_cast<QApplication *>(QCoreApplication::instance()));
}

} // namespace testing
