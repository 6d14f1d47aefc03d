// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QString>
#include <QWidget>

namespace rt {
class CommandButton;
class Image;
} // namespace rt

namespace screens {

// The board's news for a screen reader: a note that shows nothing on the
// board and that is said to come on screen anew, with the news as its name,
// whenever something happens. Screen readers speak a notification when it
// comes on screen (AT-SPI's showing state of a notification); on every
// platform its name changes too.
class BoardNews : public QWidget
{
    Q_OBJECT
public:
    explicit BoardNews(QWidget *board);

    void tell(const QString &news);

Q_SIGNALS:
    // News that a screen reader has been told, as it was told.
    void told(const QString &news);
};

// What a screen reader says of a player's place: how many rungs the token
// has climbed from the foot, and past the top by how many.
QString climbDescription(float top);

// Names the board's controls for a screen reader (the two answer buttons by
// their players, whose visible text stays the same) and keeps the names, the
// descriptions and the news up with the race: a token that climbs, a turn
// that passes (with both players' heights), a win.
// The controls of the board that the voice speaks for.
struct BoardControls
{
    rt::Image *Image1;
    rt::Image *Image2;
    rt::CommandButton *Command1;
    rt::CommandButton *Command2;
};
void giveTheBoardAVoice(const BoardControls &board, BoardNews &news);

// The news of the winning reply: that player has reached the goal.
QString winnerNews(bool playerOne);

// The news of a draw that asks nothing: the same player clicks again.
QString noQuestionNews(bool playerOne);

} // namespace screens
