// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/board_voice.h"

#include "race/answer_turn.h"
#include "runtime/command_button.h"
#include "runtime/image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace screens {

namespace {

QAccessibleInterface *accessibleNews(const QString &className, QObject *object)
{
    if (className == QLatin1String(BoardNews::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

QString turnNews(const QString &player)
{
    return QStringLiteral("輪到%1答題").arg(player);
}

// How many rungs a token has climbed from the foot; none where its place is
// not a number.
std::optional<int> rungsClimbed(float top)
{
    const double climbed = (double(race::kStartTop) - double(top)) / double(race::kClimbStep);
    if (!std::isfinite(climbed))
        return std::nullopt;
    // Far beyond any race, the count no longer matters; the clamp keeps it a
    // number.
    return int(std::clamp(std::floor(climbed), 0.0, 1.0e9));
}

// One player's height in the news of a turn: 玩家一 3 格.
QString heightNews(const QString &player, float top)
{
    const std::optional<int> rungs = rungsClimbed(top);
    if (!rungs)
        return player + QStringLiteral("位置不明");
    return QStringLiteral("%1 %2 格").arg(player).arg(*rungs);
}

// One player's token and answer button, named and described together.
void voiceOneSide(rt::Image *token, rt::CommandButton *button, const QString &player,
                  BoardNews &news)
{
    token->setAccessibleName(player);
    button->setAccessibleName(player + QStringLiteral("回答"));
    // The button may be gone by the time its token climbs.
    const auto describe = [token, button = QPointer<rt::CommandButton>(button)](float top) {
        const QString place = climbDescription(top);
        token->setAccessibleDescription(place);
        if (button)
            button->setAccessibleDescription(place);
    };
    describe(race::kStartTop);
    QObject::connect(token, &rt::Image::topChanged, &news,
                     [describe, player, newsNote = &news](float top) {
                         describe(top);
                         newsNote->tell(player + QStringLiteral("，") + climbDescription(top));
                     });
}

// The turn has passed when an answer button becomes enabled, except on the
// winning reply: the race is won once the player who has just answered
// stands on the goal, and the winner is the news, not a turn that no one gets.
// Whenever the board comes on screen the note names the turn as it stands,
// never news from before the board was left. The tokens' places are followed
// as they are written, so that the news makes no call on a control of its own.
class TurnWatch : public QObject
{
public:
    TurnWatch(BoardNews &news, const BoardControls &board)
        : QObject(&news), m_news(news), m_buttonOne(board.Command1), m_buttonTwo(board.Command2)
    {
        board.Command1->installEventFilter(this);
        board.Command2->installEventFilter(this);
        news.installEventFilter(this);
        connect(board.Image1, &rt::Image::topChanged, this, [this](float top) { m_topOne = top; });
        connect(board.Image2, &rt::Image::topChanged, this, [this](float top) { m_topTwo = top; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The note is named before it is said to come on screen.
        if (watched == &m_news && event->type() == QEvent::Show) {
            const bool one = m_buttonOne && m_buttonOne->isEnabled();
            const bool two = m_buttonTwo && m_buttonTwo->isEnabled();
            if (one != two)
                m_news.setAccessibleName(turnOf(one));
            return false;
        }
        if (event->type() != QEvent::EnabledChange || watched == &m_news ||
            !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isEnabled())
            return false;
        const bool toPlayerOne = watched == m_buttonOne;
        if ((toPlayerOne ? m_topTwo : m_topOne) == race::kGoalTop)
            m_news.tell(winnerNews(!toPlayerOne));
        else
            m_news.tell(turnOf(toPlayerOne));
        return false;
    }

private:
    // The news of a turn, with both players' heights.
    QString turnOf(bool playerOne) const
    {
        const race::Player &next = playerOne ? race::playerOne() : race::playerTwo();
        return turnNews(next.name) + QStringLiteral("，") +
               heightNews(race::playerOne().name, m_topOne) + QStringLiteral("、") +
               heightNews(race::playerTwo().name, m_topTwo);
    }

    BoardNews &m_news;
    QPointer<QWidget> m_buttonOne;
    QPointer<QWidget> m_buttonTwo;
    // Where the tokens stand, as last written.
    float m_topOne = race::kStartTop;
    float m_topTwo = race::kStartTop;
};

} // namespace

BoardNews::BoardNews(QWidget *board) : QWidget(board)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleNews);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("boardNews"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A pixel that paints nothing, in the board's corner.
    setGeometry(0, 0, 1, 1);
    setAccessibleName(turnNews(race::playerOne().name));
}

void BoardNews::tell(const QString &news)
{
    setAccessibleName(news);
    if (!isVisible())
        return;
    // A notification is spoken as it comes on screen. The note says that it
    // has come on screen without leaving it first: some readers speak a
    // notification as it leaves too, and would say the news twice.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    Q_EMIT told(news);
}

QString climbDescription(float top)
{
    const std::optional<int> climbed = rungsClimbed(top);
    if (!climbed)
        return QStringLiteral("位置不明");
    const int rungs = *climbed;
    if (rungs > race::kRungsToGoal)
        return QStringLiteral("已爬升 %1 格，超過頂端 %2 格")
            .arg(rungs)
            .arg(rungs - race::kRungsToGoal);
    return QStringLiteral("已爬升 %1 格，共 %2 格").arg(rungs).arg(race::kRungsToGoal);
}

void giveTheBoardAVoice(const BoardControls &board, BoardNews &news)
{
    voiceOneSide(board.Image1, board.Command1, race::playerOne().name, news);
    voiceOneSide(board.Image2, board.Command2, race::playerTwo().name, news);
    new TurnWatch(news, board);
}

QString winnerNews(bool playerOne)
{
    return (playerOne ? race::playerOne().name : race::playerTwo().name) +
           QStringLiteral("到達頂端，獲勝");
}

QString noQuestionNews(bool playerOne)
{
    return QStringLiteral("這次沒有題目，仍然") +
           turnNews(playerOne ? race::playerOne().name : race::playerTwo().name);
}

} // namespace screens
