// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/board.h"

#include "assets/pictures.h"
#include "platform/platform.h"
#include "race/answer_turn.h"
#include "runtime/dialogs.h"
#include "screens/board_voice.h"
#include "screens/ladders.h"
#include "screens/screen_calls.h"

#include <QEvent>
#include <QHideEvent>
#include <QPainter>

namespace screens {

namespace {

constexpr int kClientWidth = 6345;
constexpr int kClientHeight = 5910;
constexpr int kTokenOneLeft = kLadderOneOrigin + kRailWidth;
constexpr int kTokenTwoLeft = kLadderTwoOrigin + kRailWidth;
// The two answer buttons beside the ladders' feet, and the leave button at
// the top edge.
constexpr rt::TwipsRect kCommand1Place{480, 5040, 735, 495};
constexpr rt::TwipsRect kCommand2Place{5040, 5040, 735, 495};
constexpr rt::TwipsRect kCommand3Place{2520, 0, 1335, 375};

} // namespace

Form1::Form1()
    : rt::Form(QStringLiteral("Form1"), QStringLiteral("『Pelmora』開始囉~"), kClientWidth,
               kClientHeight, QString::fromLatin1(assets::kBoardBackground))
{
    setFont(rt::pixelFont(rt::kMingFace, 16));
}

void Form1::buildControls()
{
    // Created bottom to top: the tokens first, so the buttons lie above them.
    Image1 = new rt::Image(this, QStringLiteral("Image1"), kTokenOneLeft, race::kStartTop,
                           QString::fromLatin1(assets::kTokenOne));
    Image2 = new rt::Image(this, QStringLiteral("Image2"), kTokenTwoLeft, race::kStartTop,
                           QString::fromLatin1(assets::kTokenTwo));

    const QFont answerFont = rt::pixelFont(rt::kMingFace, 15, true);
    Command1 = new rt::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("回答"),
                                     kCommand1Place);
    Command1->setFont(answerFont);
    Command2 = new rt::CommandButton(this, QStringLiteral("Command2"), QStringLiteral("回答"),
                                     kCommand2Place);
    Command2->setFont(answerFont);
    Command2->setEnabled(false);
    Command3 = new rt::CommandButton(this, QStringLiteral("Command3"), QStringLiteral("點此離開"),
                                     kCommand3Place);
    Command3->setFont(rt::pixelFont(rt::kKaiFace, 16));

    // The board's own watch on the answer buttons first: the voice's, given
    // last, runs first, so a reader hears the news of a turn before the focus
    // moves to the button that takes it.
    Command1->installEventFilter(this);
    Command2->installEventFilter(this);
    m_news = new BoardNews(this);
    giveTheBoardAVoice({Image1, Image2, Command1, Command2}, *m_news);

    rt::connectHandler(Command1.data(), &QPushButton::clicked, this, &Form1::Command1_Click);
    rt::connectHandler(Command2.data(), &QPushButton::clicked, this, &Form1::Command2_Click);
    rt::connectHandler(Command3.data(), &QPushButton::clicked, this, &Form1::Command3_Click);
}

void Form1::paintSurface(QPainter &painter)
{
    // The ladders are drawn once, one device pixel to a logical pixel, and
    // laid on the board as a picture: on a screen of two or more device pixels
    // to a logical pixel every line then stays whole logical pixels wide, with
    // no smear between device pixels.
    const QColor ink = palette().color(QPalette::WindowText);
    if (m_ladders.size() != size() || m_laddersInk != ink) {
        m_ladders = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_ladders.fill(Qt::transparent);
        QPainter lines(&m_ladders);
        lines.setRenderHint(QPainter::Antialiasing, false);
        lines.setPen(QPen(ink, 0));
        for (const QLine &segment : boardSegments())
            lines.drawLine(rt::toPixels(segment.x1()), rt::toPixels(segment.y1()),
                           rt::toPixels(segment.x2()), rt::toPixels(segment.y2()));
        m_laddersInk = ink;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, m_ladders);
}

void Form1::focusTheTurn(bool evenFromAnotherControl)
{
    QWidget *focus = focusWidget();
    if (focus && focus->isEnabled() && !evenFromAnotherControl)
        return;
    for (rt::CommandButton *button : {Command1.data(), Command2.data()}) {
        if (button && button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool Form1::focusNextPrevChild(bool next)
{
    // An answer button that the turn disables hands the focus to no one: the
    // button enabled next takes it, never the leave button between them.
    QWidget *focus = focusWidget();
    if (focus && !focus->isEnabled() && (focus == Command1 || focus == Command2))
        return false;
    return rt::Form::focusNextPrevChild(next);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && (watched == Command1 || watched == Command2))
        focusTheTurn(false);
    return rt::Form::eventFilter(watched, event);
}

void Form1::showEvent(QShowEvent *event)
{
    rt::Form::showEvent(event);
    // However the board was left, it comes back with the turn in focus.
    focusTheTurn(true);
    // The board is where a race is played, and only a win takes the players
    // off it: while it is on screen a reload of the page would lose a race.
    platform::tellRaceUnderWay(true);
}

void Form1::hideEvent(QHideEvent *event)
{
    rt::Form::hideEvent(event);
    // A window the desktop minimises is still in play.
    if (!event->spontaneous())
        platform::tellRaceUnderWay(false);
}

void Form1::Form_Load()
{
    showTitleInsteadOfBoard();
}

// One player's seat at the board: the player, the token, the player's own
// answer button and the other one, each call of the turn on its control.
class Form1::Seat final : public race::Seat
{
public:
    Seat(Form1 &board, const race::Player &player, QPointer<rt::Image> Form1::*token,
         QPointer<rt::CommandButton> Form1::*ownButton,
         QPointer<rt::CommandButton> Form1::*otherButton)
        : m_board(board), m_player(player), m_token(token), m_ownButton(ownButton),
          m_otherButton(otherButton)
    {
    }

    const race::Player &player() const { return m_player; }

    float tokenTop() override { return rt::alive(m_board.*m_token).top(); }
    void setTokenTop(float twips) override { rt::alive(m_board.*m_token).setTop(twips); }
    void setOwnButtonEnabled(bool enabled) override
    {
        rt::alive(m_board.*m_ownButton).setEnabledChecked(enabled);
    }
    void setOtherButtonEnabled(bool enabled) override
    {
        rt::alive(m_board.*m_otherButton).setEnabledChecked(enabled);
    }
    void returnToTitle() override { showTitleInsteadOfBoard(); }

private:
    Form1 &m_board;
    const race::Player &m_player;
    QPointer<rt::Image> Form1::*m_token;
    QPointer<rt::CommandButton> Form1::*m_ownButton;
    QPointer<rt::CommandButton> Form1::*m_otherButton;
};

// Each answer button runs the one answer turn with its player's seat.
void Form1::Command1_Click()
{
    Seat seat(*this, race::playerOne(), &Form1::Image1, &Form1::Command1, &Form1::Command2);
    answerTurn(seat);
}

void Form1::Command2_Click()
{
    Seat seat(*this, race::playerTwo(), &Form1::Image2, &Form1::Command2, &Form1::Command1);
    answerTurn(seat);
}

void Form1::answerTurn(Seat &seat)
{
    race::answerTurn(seat.player(), raceState, seat);
    // Nothing else tells a player who cannot see the board that the click
    // asked nothing.
    if (raceState.questionNumber == 0 && isVisible())
        m_news->tell(noQuestionNews(&seat.player() == &race::playerOne()));
}

void Form1::Command3_Click()
{
    rt::msgBox(QStringLiteral("只要有任何一方勝利就能夠結束~"), 0,
               QStringLiteral("別想那麼輕易就離開"));
    // Teased, the keyboard goes back to the turn: the next Enter answers.
    focusTheTurn(true);
}

} // namespace screens
