// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Long races on the real board: random draws and random replies for both
// players, wins and returns to the title screen included. After every turn
// the board must agree with a count of each player's correct replies, and
// the process must not grow.
#include "race/question_banks.h"
#include "runtime/application.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/screen_support.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <cmath>
#include <random>

using testing::DialogCall;

namespace {

// Replies that are never an answer code, whatever the riddle.
QStringList neverACode()
{
    return {QString(),
            testing::kDefaultReply,
            QStringLiteral(" 1"),
            QStringLiteral("2 "),
            QStringLiteral("３"),
            QStringLiteral("04"),
            QStringLiteral("1\n"),
            QStringLiteral("\v\r"),
            QStringLiteral("😀"),
            QStringLiteral("\u200F2"),
            QString(QChar(0xDC00)),
            QStringLiteral("3") + QChar(0),
            QStringLiteral("5"),
            QString(4000, QLatin1Char('4'))};
}

// The peak resident set size of this process so far, in kilobytes.
qint64 peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// The offscreen platform notes on every show that it cannot raise a window or
// pass on size hints. Over thousands of wins those notes would drown the
// test's own messages; every other message goes through.
QtMessageHandler g_passOn = nullptr;

void dropOffscreenNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_passOn(type, context, message);
}

// Plays turns on the real board as two players would, and checks the board
// against its own count after each one.
class Race
{
public:
    explicit Race(std::uint32_t seed) : m_random(seed), m_wrong(neverACode())
    {
        m_dialogs.onDialog = [this](const DialogCall &call) { onDialog(call); };
        startProgram();
    }

    ~Race() { screens::destroyForms(); }

    // One click on the enabled answer button, then the checks; a failed
    // check ends the test function.
    void playTurn()
    {
        screens::Form1 &board = screens::form1();
        QCOMPARE_EQ(int(board.Command1->isEnabled()) + int(board.Command2->isEnabled()), 1);
        QVERIFY(board.isVisible());
        const int player = board.Command1->isEnabled() ? 0 : 1;

        // Any value in [0, 1) on a 2^-24 grid, the edges of the draws included.
        const float value = float(m_random() >> 8) / float(1 << 24);
        const int draw = int(std::floor(double(value) * 100.0));
        m_chance.values << value;
        m_asked = false;
        m_answeredRight = false;
        m_winnerPrompts.clear();
        m_turnPlayer = player;

        QTest::mouseClick(player == 0 ? board.Command1 : board.Command2, Qt::LeftButton);
        ++m_turns;

        // The turn seeded the generator once, then drew once.
        QVERIFY(m_chance.values.isEmpty());
        QCOMPARE_EQ(m_chance.seeds.size(), 1);
        QCOMPARE_EQ(m_chance.seedsBeforeDraw, QList<qsizetype>{1});
        m_chance.seeds.clear();
        m_chance.seedsBeforeDraw.clear();
        const int divisor = player == 0 ? 55 : 33;
        QCOMPARE_EQ(board.raceState.questionNumber, draw % divisor);
        QCOMPARE_EQ(m_asked, draw % divisor != 0);
        if (m_answeredRight)
            ++m_correct[player];

        // Each token stands one climb step higher for every correct reply.
        QCOMPARE_EQ(board.Image1->top(), 4680.f - 480.f * float(m_correct[0]));
        QCOMPARE_EQ(board.Image2->top(), 4680.f - 480.f * float(m_correct[1]));

        // A turn that asks passes; one that does not keeps the same player.
        const bool nextIsOne = m_asked ? player == 1 : player == 0;
        QCOMPARE_EQ(board.Command1->isEnabled(), nextIsOne);
        QCOMPARE_EQ(board.Command2->isEnabled(), !nextIsOne);

        // The winner dialog comes exactly when the turn's own token stands
        // at the goal, and the title screen comes back after it.
        const bool atGoal = (player == 0 ? board.Image1 : board.Image2)->top() == 360.f;
        const QString winnerPrompt =
            player == 0 ? QStringLiteral("玩家一") : QStringLiteral("玩家二");
        QCOMPARE(m_winnerPrompts, atGoal ? QStringList{winnerPrompt} : QStringList{});
        screens::Form2 &title = screens::form2();
        QCOMPARE_EQ(board.isVisible(), !atGoal);
        QCOMPARE_EQ(title.isVisible(), atGoal);
        QCOMPARE_EQ(m_dialogs.titles().count(testing::kErrorCaption), 0);
        m_dialogs.calls.clear();

        if (atGoal) {
            ++m_wins;
            QTest::mouseClick(title.Label1, Qt::LeftButton);
            QVERIFY(board.isVisible());
            QVERIFY(!title.isVisible());
        }
        // Let the windows paint, as they would between two clicks.
        QCoreApplication::processEvents();

        // Once both tokens are past the goal nobody can win any more; after a
        // while the players start the program afresh for a new race.
        if (m_correct[0] > 9 && m_correct[1] > 9 && ++m_turnsPastTheRace > m_extraTurns)
            startProgram();
    }

    int turns() const { return m_turns; }
    int wins() const { return m_wins; }
    int races() const { return m_races; }
    int mostCorrect() const { return m_mostCorrect; }

private:
    void startProgram()
    {
        m_mostCorrect = std::max({m_mostCorrect, m_correct[0], m_correct[1]});
        screens::destroyForms();
        testing::enterTheBoard();
        m_correct[0] = m_correct[1] = 0;
        m_turnsPastTheRace = 0;
        m_extraTurns = int(m_random() % 400);
        ++m_races;
    }

    void onDialog(const DialogCall &call)
    {
        if (call.kind == DialogCall::Input) {
            m_asked = true;
            const race::QuestionEntry *entry =
                race::lookupEntry(m_turnPlayer + 1, screens::form1().raceState.questionNumber);
            if (!entry)
                return;
            // Right three times in five, so that races are won; otherwise
            // another choice's code or a reply that is never a code.
            QString reply;
            if (m_random() % 5 < 3) {
                reply = entry->answerCodes.at(m_random() % entry->answerCodes.size());
                m_answeredRight = true;
            } else if (m_random() % 2 == 0 && entry->answerCodes.size() < 4) {
                do
                    reply = QString::number(1 + m_random() % 4);
                while (entry->answerCodes.contains(reply));
            } else {
                reply = m_wrong.at(m_random() % m_wrong.size());
            }
            m_dialogs.replies << reply;
        } else if (call.title == testing::kWinnerCaption) {
            m_winnerPrompts << call.prompt;
        }
    }

    std::mt19937 m_random;
    QStringList m_wrong;
    testing::ScriptedDialogs m_dialogs;
    testing::ScriptedChance m_chance;
    int m_correct[2] = {0, 0};
    int m_turnPlayer = 0;
    bool m_asked = false;
    bool m_answeredRight = false;
    QStringList m_winnerPrompts;
    int m_turns = 0;
    int m_wins = 0;
    int m_races = 0;
    int m_mostCorrect = 0;
    int m_turnsPastTheRace = 0;
    int m_extraTurns = 0;
};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        testing::setUpLikeTheGame();
        g_passOn = qInstallMessageHandler(dropOffscreenNotes);
    }
    void cleanupTestCase() { qInstallMessageHandler(g_passOn); }

    void shortRace();
    void soak();
};

void TestSoak::shortRace()
{
    Race race(20240601);
    while (race.turns() < 400 && !QTest::currentTestFailed())
        race.playTurn();
    QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("turn %1").arg(race.turns())));
    QVERIFY(race.wins() >= 2);
    qInfo("%d turns, %d wins", race.turns(), race.wins());
}

void TestSoak::soak()
{
    constexpr int kTurns = 100000;
    constexpr int kWarmUp = 1000;
    if (peakRssKb() < 0)
        QSKIP("the peak RSS is read from /proc/self/status, which this system lacks");
    Race race(7);
    while (race.turns() < kWarmUp && !QTest::currentTestFailed())
        race.playTurn();
    const qint64 warm = peakRssKb();
    while (race.turns() < kTurns && !QTest::currentTestFailed())
        race.playTurn();
    QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("turn %1").arg(race.turns())));
    const qint64 soaked = peakRssKb();
    qInfo("%d turns in %d races, %d wins; a token climbed %d rungs at most", race.turns(),
          race.races(), race.wins(), race.mostCorrect());
    qInfo("peak RSS after %d turns: %lld kB; after %d turns: %lld kB; growth %lld kB", kWarmUp,
          warm, race.turns(), soaked, soaked - warm);
    QVERIFY(race.wins() > 100);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back in its quarantine, so the
    // process grows by design; the plain build judges the growth.
    qInfo("the growth is not judged under AddressSanitizer");
#else
    QVERIFY2(soaked - warm <= 1024, "the peak RSS grew by more than 1 MB");
#endif
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
