// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "race/answer_turn.h"
#include "runtime/controls.h"

#include <QColor>
#include <QImage>
#include <QPointer>

namespace screens {

class BoardNews;

// The board: the background, two ladders, a token at the foot of each, the
// two answer buttons and the leave button. The race lives in its controls
// and its two 16-bit variables for the life of the process.
class Form1 : public rt::Form
{
    Q_OBJECT
public:
    Form1();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QPointer<rt::Image> Image1;
    QPointer<rt::Image> Image2;
    QPointer<rt::CommandButton> Command1;
    QPointer<rt::CommandButton> Command2;
    QPointer<rt::CommandButton> Command3;
    // The race's two 16-bit variables, for the life of the board.
    race::RaceState raceState;

protected:
    void buildControls() override;
    void loadHandler() override { Form_Load(); }
    void paintSurface(QPainter &painter) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Form_Load();
    // One player's seat at the board, as the answer turn sees it.
    class Seat;
    void answerTurn(Seat &seat);
    // The keyboard's place on the board: the enabled answer button; unless
    // asked to move it even from there, it stays on another control that
    // takes clicks, where the player put it.
    void focusTheTurn(bool evenFromAnotherControl);

    // The ladders as last drawn, and the colour they were drawn in.
    QImage m_ladders;
    QColor m_laddersInk;
    // What a screen reader hears of what happens on the board.
    QPointer<BoardNews> m_news;
};

} // namespace screens
