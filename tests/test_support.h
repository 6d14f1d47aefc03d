// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/chance.h"
#include "runtime/dialogs.h"
#include "tests/game_facts.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

namespace testing {

// One dialog as the program asked for it.
struct DialogCall
{
    enum Kind { Input, Message } kind;
    QString prompt;
    QString title;
    QString defaultText;                             // input dialogs only
    int style = 0;                                   // message dialogs only
    rt::ReplyKind replyKind = rt::ReplyKind::Digits; // input dialogs only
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

    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     rt::ReplyKind kind = rt::ReplyKind::Digits) override;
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

// How long a test waits for a dialog that it expects.
inline constexpr std::chrono::milliseconds kDialogDeadline{10000};

// Runs the action inside the next modal dialog once it is on screen, as a
// player acts on a dialog that a click opened; with a caption, inside the
// next one with that caption. A dialog that has not come by the deadline
// fails the test, and whatever dialog is open then is closed, so that the
// test goes on to its end instead of waiting for ever.
void whenDialogOpens(std::function<void(QWidget *)> action, const QString &caption = QString(),
                     std::chrono::milliseconds deadline = kDialogDeadline);

// The top-level window of that object name, or null where none exists, on
// screen or not.
QWidget *windowNamed(const QString &name);

// Closes every dialog on screen, modal or not.
void closeOpenDialogs();

// The dialog's push button that reads the text (its mnemonic aside), or null.
QPushButton *buttonReading(QWidget *dialog, const QString &text);
// Clicks that button; where the dialog has none, fails the test and closes
// the dialog.
void clickButton(QWidget *dialog, const QString &text);

// The colour of every pixel of the shot that is not its black ground: the
// ink of text drawn on black.
QList<QColor> inkOf(const QImage &shot);

// How thick the dark strokes of a text are, in the picture's own pixels: the
// mean length of the runs of dark pixels along its rows. Bold text on the
// same scale has thicker strokes than regular text.
double strokeWidth(const QImage &shot);

// What every test leaves behind it: no injected failure armed, and no dialog
// still awaited (one that is fails the test).
void tidyUp();

// Sets up the application as the game does (locale, Qt's zh_TW texts, font
// substitutes); call from initTestCase().
void setUpLikeTheGame();

// What a test class of the game's code derives from: before its first test
// the application is set up as the game sets it up (setUpLikeTheGame()), and
// each test is tidied up after (tidyUp()).
class GameTestCase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpLikeTheGame(); }
    void cleanup() { tidyUp(); }
};

} // namespace testing
