// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/chance.h"
#include "runtime/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace testing {

// One dialog as the program asked for it.
struct DialogCall
{
    enum Kind { Input, Message } kind;
    QString prompt;
    QString title;
    QString defaultText; // input dialogs only
    int style = 0;       // message dialogs only
};

// Stands in for the real dialogs while it lives: input dialogs take the
// queued replies in order (an empty reply once they run out), every call is
// recorded, and a hook may run inside a dialog, as a player would act while
// it is open.
class ScriptedDialogs : public rt::Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    int msgBox(const QString &prompt, int style, const QString &title) override;

    QStringList replies;
    // What message dialogs return, in order; 1 (OK) once they run out.
    QList<int> messageResults;
    QList<DialogCall> calls;
    std::function<void(const DialogCall &)> onDialog;

    QStringList titles() const;
};

// Stands in for the random generator while it lives: hands out the queued
// values in order and records each seed.
class ScriptedChance : public rt::Chance
{
public:
    ScriptedChance();
    ~ScriptedChance() override;

    void randomize(float seed) override;
    float next() override;

    // Queues the values that draw the given numbers 0..99.
    void queueDraws(std::initializer_list<int> draws);
    void queueDraw(int draw);

    QList<float> values;
    QList<float> seeds;
    // For each value handed out, how many seeds had come before it.
    QList<qsizetype> seedsBeforeDraw;
};

// The value in [0, 1) whose draw (value × 100, rounded down) is the number.
float valueForDraw(int draw);

// Runs the action inside the next modal dialog once it is on screen, as a
// player acts on a dialog that a click opened. Gives up after about ten
// seconds of event-loop turns without a dialog.
void whenDialogOpens(std::function<void(QWidget *)> action);

// Sets up the application as the game does (locale, Qt's zh_TW texts, font
// substitutes); call from initTestCase().
void setUpLikeTheGame();

} // namespace testing
