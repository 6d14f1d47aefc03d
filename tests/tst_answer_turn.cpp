// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/answer_turn.h"
#include "race/question_banks.h"
#include "race/question_sets.h"
#include "runtime/checked_calls.h"
#include "runtime/errors.h"
#include "tests/riddle_texts.h"
#include "tests/test_support.h"

#include <QTest>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

using testing::DialogCall;
using testing::ScriptedChance;
using testing::ScriptedDialogs;

using namespace testing::captions;

namespace {

// Prompt lines are joined by two characters, 11 and then 13, with no line feed. A prompt of n
// lines holds the pair n - 1 times, which lets a test notice a stray break inside a line.
const QString kLineBreak = QString(QChar(11)) + QChar(13);

// Enough of a board for the turn, with no window: two tokens' Top, two answer
// buttons' Enabled, the race's two variables, and calls that a test can make
// fail, as a call on a control can.
struct Table
{
    // Index 0 is player one and index 1 player two. Both start at the foot, and a climb takes 480
    // off, so nine climbs bring 4680 down to 360, the goal.
    float top[2] = {4680.f, 4680.f};
    // The enabled button tells whose turn it is, and player one begins.
    bool enabled[2] = {true, false};
    race::RaceState state;
    // A count and not a flag, so that a second return in a longer race would show.
    int returnsToTitle = 0;

    // Makes the nth call of the operation from now on fail with the
    // automation error, as the runtime's checked calls do.
    void failNthCall(rt::Operation operation, int nth) { failAt[std::size_t(operation)] = nth; }

    // Plays one turn of player 1 or 2 inside the handler guard, as a click does.
    bool play(int player)
    {
        // Inside Table the name Seat means the nested class and not race::Seat, which it
        // implements. A new one is made for each turn, as it keeps nothing but the table and its
        // index; player 1 becomes index 0.
        Seat seat(*this, player - 1);
        // True means that the turn ran to its end. On a run-time error runHandler shows the error
        // dialog and gives false, and whatever the turn had already changed in the table stays
        // changed.
        return rt::runHandler([&] {
            race::answerTurn(player == 1 ? race::playerOne() : race::playerTwo(), state, seat);
        });
    }

    // Player one one rung below the goal, about to answer bank 1's first
    // riddle right.
    void readyForTheNinthCorrectReply(ScriptedDialogs &dialogs, ScriptedChance &chance)
    {
        // 840 less 480 is 360, so one right reply wins. The draw and the reply must be queued
        // before play, which uses them up.
        top[0] = 840.f;
        chance.queueDraw(1);
        dialogs.replies << QStringLiteral("1");
    }

    // Exactly one button is enabled for player 1 or 2; another number would disable both. play
    // does not look at the buttons, so this sets what a test can compare afterwards and not
    // whether the turn runs.
    void setTurn(int player)
    {
        enabled[0] = player == 1;
        enabled[1] = player == 2;
    }

private:
    // One countdown for each operation, found by the operation's numeric value, so the values used
    // here must stay below five. Zero means that no failure is due.
    std::array<int, 5> failAt{};

    // The reads and writes of a seat pass through here before they touch the table, so a call that
    // fails leaves the old value in place.
    void call(rt::Operation operation)
    {
        int &left = failAt[std::size_t(operation)];
        // Testing for more than zero first keeps an idle counter at rest. Set to 2, it drops to 1
        // on the first call, which passes, and to 0 on the second, which throws. Later calls pass
        // again.
        if (left > 0 && --left == 0)
            throw rt::RuntimeError::of(rt::AutomationError);
    }

    // One player's side of the table.
    class Seat : public race::Seat
    {
    public:
        // own is 0 or 1, and the other side is 1 - own. The table is held by reference and must
        // outlive the seat, which it does because play keeps the seat on its stack.
        Seat(Table &table, int own) : m_table(table), m_own(own) {}
        float tokenTop() override
        {
            m_table.call(rt::Operation::TopRead);
            return m_table.top[m_own];
        }
        void setTokenTop(float twips) override
        {
            m_table.call(rt::Operation::TopWrite);
            m_table.top[m_own] = twips;
        }
        void setOwnButtonEnabled(bool value) override { setEnabled(m_own, value); }
        void setOtherButtonEnabled(bool value) override { setEnabled(1 - m_own, value); }
        // This does not go through call, so failNthCall cannot make the return fail.
        void returnToTitle() override { ++m_table.returnsToTitle; }

    private:
        void setEnabled(int button, bool value)
        {
            // Both buttons share one counter. The turn writes the player's own button first and
            // the other one second, so a failure set for the second write hits the other player's
            // button.
            m_table.call(rt::Operation::EnabledWrite);
            m_table.enabled[button] = value;
        }
        Table &m_table;
        int m_own;
    };
};

// The entry a draw reaches, worked out from the two players' divisors.
int entryForDraw(int player, int draw)
{
    // The divisor is one more than the bank's riddles, 54 and 32, and a remainder of 0 means no
    // question. Player one's 56 gives 1, and player two's 99 gives 0. The divisors are written out
    // here so that the race is checked against numbers that are not its own.
    return draw % (player == 1 ? 55 : 33);
}

// The texts of the riddle with the given number in the bank of player 1 or 2.
const testing::RiddleTexts &riddleOf(int player, int number)
{
    // The texts are built once and kept, as the tests ask for them in long loops. at checks the
    // range: even number 0, which wraps round to a huge index, throws and does not read outside
    // the bank.
    static const std::vector<testing::RiddleTexts> banks[2] = {testing::bankOneTexts(),
                                                               testing::bankTwoTexts()};
    return banks[player - 1].at(std::size_t(number) - 1);
}

// A teacher's set with the given number of riddles for each player: riddle n
// of player p asks 「pn 的題目」 on one line and 「(1)對(2)錯」 on the next,
// and takes the code given (or "1"), with explanations that name it.
std::shared_ptr<race::QuestionSet> setOf(int playerOne, int playerTwo,
                                         const QString &code = QStringLiteral("1"))
{
    auto set = std::make_shared<race::QuestionSet>();
    for (int player : {1, 2}) {
        // The two players may get different numbers of riddles, which lets a test tell whose list
        // a turn drew from.
        std::vector<race::QuestionEntry> &riddles = player == 1 ? set->playerOne : set->playerTwo;
        for (int n = 1; n <= (player == 1 ? playerOne : playerTwo); ++n) {
            const QString name = QStringLiteral("%1-%2").arg(player).arg(n);
            // The braces fill the entry in the order of its members: prompt lines, answer codes,
            // right and wrong explanation. Each text carries the riddle's name, so a verdict such
            // as 1-2 答對 shows that player one was asked riddle 2.
            riddles.push_back(race::QuestionEntry{
                {name + QStringLiteral(" 的題目"), QStringLiteral("(1)對(2)錯")},
                {code},
                name + QStringLiteral(" 答對"),
                name + QStringLiteral(" 答錯")});
        }
    }
    return set;
}

} // namespace

// A test queues draws and replies, plays a turn on a Table and compares the dialogs in their
// order, the table and the race's state. A turn seeds, draws, asks, moves the token if the reply
// is right, gives the verdict, passes the turn and then tests for a win; the tests with failing
// calls pin the later part of that order. The questions in play are shared by all tests, so a test
// that installs a set takes it out again.
class TestAnswerTurn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The name the game gives itself, which its run-time error dialog carries.
    void initTestCase() { rt::setProgramTitle(QStringLiteral("Pelmora")); }
    // Qt Test calls this after each test function and, where there is data, after each row.
    void cleanup() { testing::tidyUp(); }
    void everyDrawAsksItsEntry();
    void turnOutcomes_data();
    void turnOutcomes();
    void verdictsSayTheirOwnExplanation_data();
    void verdictsSayTheirOwnExplanation();
    void everyRiddleSaysItsOwnTexts_data();
    void everyRiddleSaysItsOwnTexts();
    void winnerDialogComesAfterTheTurnPasses();
    void aWinnerWhoClimbsAgainNeverWinsAgain();
    void drawsThatDoNotFitRaiseRuntimeErrors_data();
    void drawsThatDoNotFitRaiseRuntimeErrors();
    void climbsThatAreNotNumbersRaiseRuntimeErrors_data();
    void climbsThatAreNotNumbersRaiseRuntimeErrors();
    void theWinnerDialogsResultDecidesTheReturn_data();
    void theWinnerDialogsResultDecidesTheReturn();
    void aFailurePartWayKeepsTheEarlierSteps_data();
    void aFailurePartWayKeepsTheEarlierSteps();
    void eachTurnSeedsFromTheClock();
    void aSetDrawsOverItsOwnRiddles_data();
    void aSetDrawsOverItsOwnRiddles();
    void aSetsCodesChooseTheReplyKind_data();
    void aSetsCodesChooseTheReplyKind();
    void nineRightRepliesFromASetWin();
    void theBuiltInRiddlesAskForDigits();
    void theTemplatePlaysTheBuiltInRace();
};

void TestAnswerTurn::everyDrawAsksItsEntry()
{
    // Over the 100 draws, each of bank 1's entries 1..44 comes up twice and
    // 45..54 once; each of bank 2's 1..32 three times; the other draws ask
    // nothing.
    for (int player : {1, 2}) {
        QMap<int, int> timesAsked;
        int withoutQuestion = 0;
        for (int draw = 0; draw < 100; ++draw) {
            // Table, dialogs and chance are new for each draw, so neither a moved token nor an
            // unused reply reaches the next one.
            Table table;
            table.setTurn(player);
            ScriptedDialogs dialogs;
            ScriptedChance chance;
            chance.queueDraw(draw);
            // This matches no answer code, so the token stays at the foot and no winner dialog
            // mixes with the calls.
            dialogs.replies << QStringLiteral("not a code");
            QVERIFY(table.play(player));
            QCOMPARE(table.state.drawNumber, std::int16_t(draw));
            QCOMPARE(table.state.questionNumber, std::int16_t(entryForDraw(player, draw)));
            // An empty list means that not even the question was shown. With nothing to answer,
            // the turn has to stay with the player.
            if (dialogs.calls.isEmpty()) {
                ++withoutQuestion;
                QVERIFY(table.enabled[player - 1]);
                continue;
            }
            const int number = table.state.questionNumber;
            ++timesAsked[number];

            const testing::RiddleTexts &riddle = riddleOf(player, number);
            const DialogCall &question = dialogs.calls.first();
            QCOMPARE(question.kind, DialogCall::Input);
            QCOMPARE(question.prompt, riddle.promptLines.join(kLineBreak));
            QCOMPARE(question.prompt.count(kLineBreak), riddle.promptLines.size() - 1);
            QCOMPARE(question.title, kQuestionCaption);
            QCOMPARE(question.defaultText, testing::kDefaultReply);
        }
        // Player one's draws 0 and 55 leave no remainder over 55, and player two's 0, 33, 66 and
        // 99 leave none over 33.
        QCOMPARE(withoutQuestion, player == 1 ? 2 : 4);
        QCOMPARE(timesAsked.size(), player == 1 ? 54 : 32);
        for (auto it = timesAsked.cbegin(); it != timesAsked.cend(); ++it) {
            // Entry k of bank 1 comes from draws k and k + 55, and the second is at most 99 only
            // up to k = 44. Entry k of bank 2 comes from k, k + 33 and k + 66; even 32 + 66 = 98
            // is within the draws.
            const int expected = player == 2 ? 3 : (it.key() <= 44 ? 2 : 1);
            QVERIFY2(it.value() == expected,
                     qPrintable(QStringLiteral("entry %1 of bank %2").arg(it.key()).arg(player)));
        }
    }
}

void TestAnswerTurn::turnOutcomes_data()
{
    // passes tells whether the enabled button changes sides, and titles lists the captions of all
    // dialogs in order, so a missing, extra or misplaced dialog fails the row.
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<float>("startTop");
    QTest::addColumn<float>("endTop");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QStringList>("titles");

    // Bank 1's first riddle: "1" is its answer code.
    QTest::newRow("player one answers right and climbs one rung")
        << 1 << 1 << "1" << 4680.f << 4200.f << true
        << QStringList{kQuestionCaption, kRightCaption};
    // 56 % 55 is 1, so this is the first riddle again. It starts one rung up, which shows that a
    // climb counts from where the token stands.
    QTest::newRow("the same riddle drawn as 56") << 1 << 56 << "1" << 4200.f << 3720.f << true
                                                 << QStringList{kQuestionCaption, kRightCaption};
    QTest::newRow("player one answers wrong and stays")
        << 1 << 1 << "2" << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("an empty reply (Cancel) is wrong")
        << 1 << 1 << "" << 4680.f << 4680.f << true << QStringList{kQuestionCaption, kWrongCaption};
    // The question opens with this text already filled in, so confirming it unread must not count
    // as an answer.
    QTest::newRow("the untouched default text is wrong")
        << 1 << 1 << testing::kDefaultReply << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("a blank before the code is wrong")
        << 1 << 1 << " 1" << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("a blank after the code is wrong")
        << 1 << 1 << "1 " << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("a full-width digit is wrong")
        << 1 << 1 << QStringLiteral("１") << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("a leading zero is wrong") << 1 << 1 << "01" << 4680.f << 4680.f << true
                                             << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("the code with a line break is wrong")
        << 1 << 1 << "1\n"
        << 4680.f << 4680.f << true << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("the code after an embedded NUL is wrong")
        << 1 << 1 << QString(QChar(0)) + QLatin1Char('1') << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("a lone surrogate is wrong")
        << 1 << 1 << QString(QChar(0xD800)) << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};
    // 1048576 characters, each of them the right code. The reply must be compared as a whole and
    // not by how it begins.
    QTest::newRow("a megabyte of text is wrong")
        << 1 << 1 << QString(1 << 20, QLatin1Char('1')) << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};

    // Bank 2's fourth riddle takes every code.
    for (const char *code : {"1", "2", "3", "4"})
        QTest::newRow(qPrintable(QStringLiteral("bank 2's giveaway takes %1").arg(code)))
            << 2 << 4 << code << 4680.f << 4200.f << true
            << QStringList{kQuestionCaption, kRightCaption};
    QTest::newRow("bank 2's giveaway refuses 5") << 2 << 4 << "5" << 4680.f << 4680.f << true
                                                 << QStringList{kQuestionCaption, kWrongCaption};
    QTest::newRow("bank 2's giveaway refuses an empty reply")
        << 2 << 4 << "" << 4680.f << 4680.f << true << QStringList{kQuestionCaption, kWrongCaption};
    // Draw 4 gives riddle 4 in either bank. Bank 2's takes "1" and this one does not, so the row
    // also shows that player one is asked from bank 1.
    QTest::newRow("bank 1's fourth riddle takes only 2, not 1")
        << 1 << 4 << "1" << 4680.f << 4680.f << true
        << QStringList{kQuestionCaption, kWrongCaption};

    // Draws that ask nothing keep the turn.
    for (int draw : {0, 55})
        QTest::newRow(qPrintable(QStringLiteral("player one's draw %1 asks nothing").arg(draw)))
            << 1 << draw << "1" << 4680.f << 4680.f << false << QStringList{};
    for (int draw : {0, 33, 66, 99})
        QTest::newRow(qPrintable(QStringLiteral("player two's draw %1 asks nothing").arg(draw)))
            << 2 << draw << "1" << 4680.f << 4680.f << false << QStringList{};

    // The goal.
    QTest::newRow("the ninth correct reply wins")
        << 1 << 1 << "1" << 840.f << 360.f << true
        << QStringList{kQuestionCaption, kRightCaption, kWinnerCaption};
    QTest::newRow("a winner's wrong reply shows the winner again")
        << 1 << 1 << "2" << 360.f << 360.f << true
        << QStringList{kQuestionCaption, kWrongCaption, kWinnerCaption};
    // 33 % 33 is 0, so nothing is asked and the turn stays. The win test still runs, and it finds
    // the token on 360.
    QTest::newRow("a winner's turn without a question shows the winner again")
        << 2 << 33 << "" << 360.f << 360.f << false << QStringList{kWinnerCaption};
    // 360 less 480 is -120. A win needs the token on the goal, and being past it does not count.
    QTest::newRow("a correct reply at the goal climbs past it and does not win")
        << 1 << 1 << "1" << 360.f << -120.f << true << QStringList{kQuestionCaption, kRightCaption};
    QTest::newRow("above the goal a token never wins")
        << 1 << 1 << "2" << -120.f << -120.f << true
        << QStringList{kQuestionCaption, kWrongCaption};
}

void TestAnswerTurn::turnOutcomes()
{
    QFETCH(int, player);
    QFETCH(int, draw);
    QFETCH(QString, reply);
    QFETCH(float, startTop);
    QFETCH(float, endTop);
    QFETCH(bool, passes);
    QFETCH(QStringList, titles);

    Table table;
    table.setTurn(player);
    const int own = player - 1;
    table.top[own] = startTop;
    // The other player's token stands at the goal: it must never count.
    table.top[1 - own] = 360.f;

    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(draw);
    dialogs.replies << reply;
    QVERIFY(table.play(player));

    QCOMPARE(table.top[own], endTop);
    QCOMPARE(table.top[1 - own], 360.f);
    QCOMPARE(table.enabled[own], !passes);
    QCOMPARE(table.enabled[1 - own], passes);
    QCOMPARE(dialogs.titles(), titles);

    const bool won = titles.contains(kWinnerCaption);
    QCOMPARE(table.returnsToTitle, won ? 1 : 0);
    if (won) {
        const DialogCall &last = dialogs.calls.last();
        QCOMPARE(last.prompt, player == 1 ? QStringLiteral("玩家一") : QStringLiteral("玩家二"));
        QCOMPARE(last.style, 0);
        // In the row with draw 33 the number changes from 33 to 1, which only the dialog's result
        // explains; in the other winning rows the draw was 1 as well.
        QCOMPARE(table.state.drawNumber, std::int16_t(1)); // the winner dialog's result
    }
    // With two titles or more there was a question and a verdict. A winner dialog alone, or no
    // dialog, has no explanation to compare.
    if (titles.size() >= 2) {
        const testing::RiddleTexts &riddle = riddleOf(player, table.state.questionNumber);
        const bool right = titles.at(1) == kRightCaption;
        QCOMPARE(dialogs.calls.at(1).prompt, right ? riddle.right : riddle.wrong);
        QCOMPARE(dialogs.calls.at(1).style, 0);
    }
}

void TestAnswerTurn::verdictsSayTheirOwnExplanation_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("draw");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("explanation");

    // The zebra riddle: bank 1 explains a right and a wrong reply differently,
    // bank 2 gives both the same words.
    const QString rightWords = QStringLiteral("因為牠是黑白馬(台語)");
    const QString wrongWords = QStringLiteral("斑馬，因為牠是黑白馬(台語)");
    // The same riddle is number 22 in bank 1 and 21 in bank 2. Both numbers are below the divisors
    // 55 and 33, so the draw equals the riddle's number.
    QTest::newRow("player one right: the right explanation")
        << 1 << 22 << "3" << kRightCaption << rightWords;
    QTest::newRow("player one wrong: the wrong explanation")
        << 1 << 22 << "1" << kWrongCaption << wrongWords;
    QTest::newRow("player one cancels: the wrong explanation")
        << 1 << 22 << "" << kWrongCaption << wrongWords;
    QTest::newRow("player two right: bank 2's one explanation")
        << 2 << 21 << "3" << kRightCaption << wrongWords;
    QTest::newRow("player two wrong: bank 2's one explanation")
        << 2 << 21 << "4" << kWrongCaption << wrongWords;
}

void TestAnswerTurn::verdictsSayTheirOwnExplanation()
{
    QFETCH(int, player);
    QFETCH(int, draw);
    QFETCH(QString, reply);
    QFETCH(QString, caption);
    QFETCH(QString, explanation);

    Table table;
    table.setTurn(player);
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(draw);
    dialogs.replies << reply;
    QVERIFY(table.play(player));
    QCOMPARE(dialogs.titles(), (QStringList{kQuestionCaption, caption}));
    const DialogCall &verdict = dialogs.calls.at(1);
    QCOMPARE(verdict.kind, DialogCall::Message);
    QCOMPARE(verdict.prompt, explanation);
    QCOMPARE(verdict.style, 0);
}

void TestAnswerTurn::everyRiddleSaysItsOwnTexts_data()
{
    // Each riddle is a row of its own, so a failure names its bank and number and the remaining
    // riddles are still tested. The expected texts come from the tests' own lists and not from the
    // race's banks.
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("promptLines");
    QTest::addColumn<QStringList>("answerCodes");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("wrong");
    for (int player : {1, 2}) {
        for (const testing::RiddleTexts &riddle :
             player == 1 ? testing::bankOneTexts() : testing::bankTwoTexts())
            QTest::addRow("bank %d, riddle %d", player, riddle.number)
                << player << riddle.number << riddle.promptLines << riddle.answerCodes
                << riddle.right << riddle.wrong;
    }
}

void TestAnswerTurn::everyRiddleSaysItsOwnTexts()
{
    // Each of the four codes as the reply, and a reply that is none of them:
    // the question asks the riddle's lines, and the verdict says the right or
    // the wrong explanation as the code is one of the riddle's answers or not.
    QFETCH(int, player);
    QFETCH(int, number);
    QFETCH(QStringList, promptLines);
    QFETCH(QStringList, answerCodes);
    QFETCH(QString, right);
    QFETCH(QString, wrong);
    // The empty string at the end is what a cancelled question returns.
    for (const QString &reply : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QString()}) {
        Table table;
        table.setTurn(player);
        ScriptedDialogs dialogs;
        ScriptedChance chance;
        // A riddle's number is smaller than its bank's divisor, so drawing the number itself asks
        // that riddle.
        chance.queueDraw(number);
        dialogs.replies << reply;
        QVERIFY(table.play(player));
        QCOMPARE(table.state.questionNumber, std::int16_t(number));
        const bool isRight = answerCodes.contains(reply);
        QCOMPARE(dialogs.titles(),
                 (QStringList{kQuestionCaption, isRight ? kRightCaption : kWrongCaption}));
        QCOMPARE(dialogs.calls.at(0).prompt, promptLines.join(kLineBreak));
        QCOMPARE(dialogs.calls.at(1).prompt, isRight ? right : wrong);
    }
}

void TestAnswerTurn::winnerDialogComesAfterTheTurnPasses()
{
    Table table;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    table.readyForTheNinthCorrectReply(dialogs, chance);
    bool passedBeforeWinner = false;
    // -1 is no possible count, so it would show that the winner dialog did not open.
    int returnsWhileWinnerOpen = -1;
    // The hook runs while answerTurn is still waiting for the dialog, so it sees the table as it
    // is at that moment. After play the turn and the return are both done, and their order could
    // not be told.
    dialogs.onDialog = [&](const DialogCall &call) {
        if (call.title == kWinnerCaption) {
            passedBeforeWinner = !table.enabled[0] && table.enabled[1];
            returnsWhileWinnerOpen = table.returnsToTitle;
        }
    };
    QVERIFY(table.play(1));
    QVERIFY(passedBeforeWinner);
    QCOMPARE(returnsWhileWinnerOpen, 0); // the title screen comes back only afterwards
    QCOMPARE(table.returnsToTitle, 1);
}

void TestAnswerTurn::aWinnerWhoClimbsAgainNeverWinsAgain()
{
    // Nine correct replies in a row for player one, with player two always
    // wrong in between; then one more correct reply for player one.
    Table table;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    int wins = 0;
    for (int correct = 1; correct <= 10; ++correct) {
        // The first draw is for player one's turn and the second for player two's. Each is 1 and
        // asks the first riddle of that player's bank, and the replies are queued in the same
        // order.
        chance.queueDraws({1, 1});
        dialogs.replies << QStringLiteral("1") << QStringLiteral("not a code");
        const int before = table.returnsToTitle;
        QVERIFY(table.play(1));
        // The ninth climb gives 360 and the tenth -120. These are whole numbers that a float holds
        // exactly, so the comparison needs no tolerance.
        QCOMPARE(table.top[0], 4680.f - 480.f * float(correct));
        wins += table.returnsToTitle - before;
        // The return is counted turn by turn, so a win at the wrong climb fails here even if the
        // total were still one.
        QCOMPARE(table.returnsToTitle - before, correct == 9 ? 1 : 0);
        QVERIFY(table.play(2));
        QCOMPARE(table.top[1], 4680.f);
    }
    QCOMPARE(wins, 1);
    QCOMPARE(table.top[0], -120.f);
}

void TestAnswerTurn::drawsThatDoNotFitRaiseRuntimeErrors_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN()
                                  << int(rt::InvalidCall);
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << int(rt::Overflow);
    // 1000 itself fits a 16-bit integer, so the overflow arises when the draw is made from it.
    QTest::newRow("beyond 16 bits") << 1000.f << int(rt::Overflow);
}

void TestAnswerTurn::drawsThatDoNotFitRaiseRuntimeErrors()
{
    // A generator gone wrong must end the turn with a run-time error, not
    // with a wild draw.
    QFETCH(float, value);
    QFETCH(int, number);
    Table table;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    // The value goes into the generator's list as it is, where queueDraw takes a whole draw
    // number.
    chance.values << value;
    QVERIFY(!table.play(1));
    // The single dialog is the error's, so the turn ended before it asked anything. The draw
    // number is still 0, because the failure comes before it is stored.
    QCOMPARE(dialogs.calls.size(), 1);
    // The number is searched together with its quotes, so that a longer number containing the same
    // digits does not match.
    QVERIFY(dialogs.calls.first().prompt.contains(QStringLiteral("'%1'").arg(number)));
    QCOMPARE(table.state.drawNumber, std::int16_t(0));
    QVERIFY(table.enabled[0]);
}

void TestAnswerTurn::climbsThatAreNotNumbersRaiseRuntimeErrors_data()
{
    QTest::addColumn<float>("startTop");
    QTest::addColumn<int>("number");
    // The reply is right in both rows, so the turn gets as far as computing the climb, and the
    // starting height is what spoils it.
    QTest::newRow("a token whose Top is not a number")
        << std::numeric_limits<float>::quiet_NaN() << int(rt::InvalidCall);
    QTest::newRow("a token at an infinite height")
        << -std::numeric_limits<float>::infinity() << int(rt::Overflow);
}

void TestAnswerTurn::climbsThatAreNotNumbersRaiseRuntimeErrors()
{
    // The climb is tested for a floating-point fault before the token moves:
    // the turn ends there, with no verdict and no pass.
    QFETCH(float, startTop);
    QFETCH(int, number);
    Table table;
    table.top[0] = startTop;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(1);
    dialogs.replies << QStringLiteral("1");
    QVERIFY(!table.play(1));
    // A question followed by the error, with no verdict between them, places the failure after the
    // reply was judged and before its explanation.
    QCOMPARE(dialogs.titles(), (QStringList{kQuestionCaption, kErrorCaption}));
    QVERIFY(dialogs.calls.last().prompt.contains(QStringLiteral("'%1'").arg(number)));
    const float top = table.top[0];
    // Not a number differs from everything, itself included, so an equality test would fail for
    // that row although the token has not moved. The infinite height can be compared directly.
    QVERIFY(std::isnan(startTop) ? std::isnan(top) : top == startTop);
    QVERIFY(table.enabled[0]);
    QVERIFY(!table.enabled[1]);
}

void TestAnswerTurn::theWinnerDialogsResultDecidesTheReturn_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("returns");
    QTest::addColumn<bool>("ends");
    QTest::newRow("OK, 1, brings the title screen back") << 1 << true << true;
    QTest::newRow("any other result keeps the board") << 2 << false << true;
    // 70000 is above 32767, the largest signed 16-bit value, so storing the result raises the
    // error and the title screen does not return.
    QTest::newRow("a result beyond 16 bits is an overflow") << 70000 << false << false;
}

void TestAnswerTurn::theWinnerDialogsResultDecidesTheReturn()
{
    // The winner dialog's result is stored in the draw number, narrowed with
    // an overflow test, and only a result of 1 returns to the title screen.
    QFETCH(int, result);
    QFETCH(bool, returns);
    QFETCH(bool, ends);
    Table table;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    table.readyForTheNinthCorrectReply(dialogs, chance);
    // Message dialogs take their results in order: the 1 answers the verdict, and the result under
    // test answers the winner dialog.
    dialogs.messageResults << 1 << result;
    QCOMPARE(table.play(1), ends);
    QCOMPARE(table.returnsToTitle, returns ? 1 : 0);
    // Narrowing fails before the assignment, so after an overflow the number is still the draw, 1.
    QCOMPARE(table.state.drawNumber, ends ? std::int16_t(result) : std::int16_t(1));
    if (!ends)
        QVERIFY(dialogs.calls.last().prompt.contains(QStringLiteral("'%1'").arg(rt::Overflow)));
}

void TestAnswerTurn::aFailurePartWayKeepsTheEarlierSteps_data()
{
    // The rows follow the order of a winning or plain turn: read Top, write Top, verdict, own
    // button off, other button on, read Top again. nth counts calls of one operation within the
    // turn, so the first read belongs to the climb and the second to the win test.
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("nth");
    QTest::addColumn<float>("endTop");
    QTest::addColumn<bool>("ownEnabled");
    QTest::addColumn<bool>("otherEnabled");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("reading the token's Top before the climb")
        << int(rt::Operation::TopRead) << 1 << 4680.f << true << false
        << QStringList{kQuestionCaption, kErrorCaption};
    QTest::newRow("moving the token") << int(rt::Operation::TopWrite) << 1 << 4680.f << true
                                      << false << QStringList{kQuestionCaption, kErrorCaption};
    // The token is already at 4200 and the verdict has been shown, but the turn has not passed, so
    // the player's own button is still enabled.
    QTest::newRow("disabling the player's own button")
        << int(rt::Operation::EnabledWrite) << 1 << 4200.f << true << false
        << QStringList{kQuestionCaption, kRightCaption, kErrorCaption};
    // The own button is off and the other is not yet on, so the turn ends with neither player able
    // to answer.
    QTest::newRow("enabling the other player's button")
        << int(rt::Operation::EnabledWrite) << 2 << 4200.f << false << false
        << QStringList{kQuestionCaption, kRightCaption, kErrorCaption};
    QTest::newRow("reading the token's Top for the win test")
        << int(rt::Operation::TopRead) << 2 << 4200.f << false << true
        << QStringList{kQuestionCaption, kRightCaption, kErrorCaption};
}

void TestAnswerTurn::aFailurePartWayKeepsTheEarlierSteps()
{
    QFETCH(int, operation);
    QFETCH(int, nth);
    QFETCH(float, endTop);
    QFETCH(bool, ownEnabled);
    QFETCH(bool, otherEnabled);
    QFETCH(QStringList, titles);

    Table table;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(1);
    dialogs.replies << QStringLiteral("1");
    // The countdown starts here, so it is set after the table is ready and directly before the
    // turn.
    table.failNthCall(rt::Operation(operation), nth);
    QVERIFY(!table.play(1));

    QCOMPARE(table.top[0], endTop);
    QCOMPARE(table.enabled[0], ownEnabled);
    QCOMPARE(table.enabled[1], otherEnabled);
    QCOMPARE(dialogs.titles(), titles);
    // The text is the same whichever step failed, as call throws one kind of error. What tells the
    // rows apart is the table and the earlier dialogs.
    QCOMPARE(dialogs.calls.last().prompt, QStringLiteral("執行階段錯誤 '440':\n\n自動化錯誤"));
}

void TestAnswerTurn::eachTurnSeedsFromTheClock()
{
    Table table;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    // A draw of 0 asks nothing and leaves the turn with player one, so two turns can follow each
    // other without replies.
    chance.queueDraws({0, 0});
    // Read before either turn, this is the lower bound for both seeds.
    const float before = rt::timer();
    QVERIFY(table.play(1));
    QVERIFY(table.play(1));
    QCOMPARE(chance.seeds.size(), 2);
    // Each turn seeds once, before its draw.
    QCOMPARE(chance.seedsBeforeDraw, (QList<qsizetype>{1, 2}));
    for (float seed : chance.seeds) {
        // 86400 is the number of seconds in a day, which the clock's value must stay below.
        QVERIFY(seed >= 0.f && seed < 86400.f);
        // Seconds since midnight, unless midnight passed during the test.
        QVERIFY(seed >= before || seed < 1.f);
    }
}

// No window and no widget: the race runs on the core application alone.
void TestAnswerTurn::aSetDrawsOverItsOwnRiddles_data()
{
    // The divisor is the player's number of riddles plus one. Three riddles divide by 4, so 7 and
    // 99 both leave 3, and 4 and 96 leave 0, which asks nothing. Player two's five divide by 6: 11
    // leaves 5 and 55 leaves 1.
    QTest::addColumn<int>("playerOneRiddles");
    QTest::addColumn<int>("playerTwoRiddles");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("draw");
    // The riddle asked, 0 for none.
    QTest::addColumn<int>("asked");

    QTest::newRow("three riddles: draw 0 asks nothing") << 3 << 5 << 1 << 0 << 0;
    QTest::newRow("three riddles: draw 4 asks nothing") << 3 << 5 << 1 << 4 << 0;
    QTest::newRow("three riddles: draw 96 asks nothing") << 3 << 5 << 1 << 96 << 0;
    QTest::newRow("three riddles: draw 1 asks the first") << 3 << 5 << 1 << 1 << 1;
    QTest::newRow("three riddles: draw 7 asks the third") << 3 << 5 << 1 << 7 << 3;
    QTest::newRow("three riddles: draw 99 asks the third") << 3 << 5 << 1 << 99 << 3;
    QTest::newRow("player two's five: draw 6 asks nothing") << 3 << 5 << 2 << 6 << 0;
    QTest::newRow("player two's five: draw 11 asks the fifth") << 3 << 5 << 2 << 11 << 5;
    QTest::newRow("player two's five: draw 55 asks the first") << 3 << 5 << 2 << 55 << 1;
    QTest::newRow("one riddle: draw 1 asks it") << 1 << 1 << 1 << 1 << 1;
    QTest::newRow("one riddle: draw 2 asks nothing") << 1 << 1 << 1 << 2 << 0;
    QTest::newRow("one riddle: draw 99 asks it") << 1 << 1 << 2 << 99 << 1;
    // Ninety-nine riddles divide by 100, so each draw from 1 to 99 has a riddle of its own and
    // only 0 asks nothing.
    QTest::newRow("ninety-nine riddles: draw 99 asks the last") << 99 << 99 << 1 << 99 << 99;
    QTest::newRow("ninety-nine riddles: draw 0 asks nothing") << 99 << 99 << 2 << 0 << 0;
    QTest::newRow("ninety-nine riddles: draw 54 asks the 54th") << 99 << 99 << 2 << 54 << 54;
    // Beyond the built-in banks' reach: bank 1 has 54, bank 2 32.
    QTest::newRow("sixty riddles: draw 60 asks the 60th") << 60 << 40 << 1 << 60 << 60;
    QTest::newRow("forty riddles: draw 40 asks the 40th") << 60 << 40 << 2 << 40 << 40;
}

void TestAnswerTurn::aSetDrawsOverItsOwnRiddles()
{
    QFETCH(int, playerOneRiddles);
    QFETCH(int, playerTwoRiddles);
    QFETCH(int, player);
    QFETCH(int, draw);
    QFETCH(int, asked);

    race::setQuestionsInPlay(setOf(playerOneRiddles, playerTwoRiddles));
    Table table;
    table.setTurn(player);
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(draw);
    dialogs.replies << QStringLiteral("1");
    // The result is kept and checked only after the set is out of play. A failing QVERIFY returns
    // from the function at once, and the set would then still be there for the next test.
    const bool ended = table.play(player);
    race::setQuestionsInPlay(nullptr);
    QVERIFY(ended);

    QCOMPARE(table.state.drawNumber, std::int16_t(draw));
    QCOMPARE(table.state.questionNumber, std::int16_t(asked));
    if (asked == 0) {
        // Nothing asked, nothing moved, and the turn stays.
        QVERIFY(dialogs.calls.isEmpty());
        QCOMPARE(table.top[player - 1], 4680.f);
        QVERIFY(table.enabled[player - 1]);
        // 2 - player is the other player's index: 1 for player 1 and 0 for player 2.
        QVERIFY(!table.enabled[2 - player]);
        return;
    }
    const QString name = QStringLiteral("%1-%2").arg(player).arg(asked);
    QCOMPARE(dialogs.titles(), (QStringList{kQuestionCaption, kRightCaption}));
    QCOMPARE(dialogs.calls.at(0).prompt,
             name + QStringLiteral(" 的題目") + kLineBreak + QStringLiteral("(1)對(2)錯"));
    QCOMPARE(dialogs.calls.at(0).defaultText, testing::kDefaultReply);
    QCOMPARE(dialogs.calls.at(1).prompt, name + QStringLiteral(" 答對"));
    QCOMPARE(table.top[player - 1], 4200.f);
    QVERIFY(!table.enabled[player - 1]);
    QVERIFY(table.enabled[2 - player]);
}

void TestAnswerTurn::aSetsCodesChooseTheReplyKind_data()
{
    // The kind of reply asked for depends on the riddle's codes and not on what is typed, so
    // digits and right are separate columns. Codes of the digits 0 to 9 alone, such as 12, ask for
    // digits; 2b and the full-width ２ ask for text.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("digits");

    QTest::newRow("a digit code asks for digits") << "2"
                                                  << "2" << true << true;
    QTest::newRow("a code of two digits asks for digits") << "12"
                                                          << "12" << true << true;
    QTest::newRow("a name asks for text") << "玉山"
                                          << "玉山" << true << false;
    // Text is judged as strictly as digits: the blank at the end makes this reply wrong, and in
    // the next row the capitals do.
    QTest::newRow("a name is judged exactly") << "玉山"
                                              << "玉山 " << false << false;
    QTest::newRow("letters ask for text") << "abc"
                                          << "ABC" << false << false;
    QTest::newRow("a full-width digit asks for text") << "２"
                                                      << "２" << true << false;
    QTest::newRow("a digit and a letter ask for text") << "2b"
                                                       << "2b" << true << false;
}

void TestAnswerTurn::aSetsCodesChooseTheReplyKind()
{
    QFETCH(QString, code);
    QFETCH(QString, reply);
    QFETCH(bool, right);
    QFETCH(bool, digits);

    race::setQuestionsInPlay(setOf(2, 2, code));
    Table table;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    // Two riddles divide by 3, so draw 2 asks the second one, and the verdict must carry the name
    // 1-2.
    chance.queueDraw(2);
    dialogs.replies << reply;
    const bool ended = table.play(1);
    race::setQuestionsInPlay(nullptr);
    QVERIFY(ended);

    QCOMPARE(dialogs.titles(),
             (QStringList{kQuestionCaption, right ? kRightCaption : kWrongCaption}));
    QCOMPARE(dialogs.calls.at(0).replyKind, digits ? rt::ReplyKind::Digits : rt::ReplyKind::Text);
    QCOMPARE(dialogs.calls.at(1).prompt,
             right ? QStringLiteral("1-2 答對") : QStringLiteral("1-2 答錯"));
}

void TestAnswerTurn::nineRightRepliesFromASetWin()
{
    race::setQuestionsInPlay(setOf(4, 4, QStringLiteral("玉山")));
    Table table;
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    for (int climb = 1; climb <= 9; ++climb) {
        // Each right reply passes the turn, so it is handed back to player one before the next
        // climb.
        table.setTurn(1);
        // Four riddles divide by 5, and a draw of 0 would ask nothing. At the fifth climb the 0 is
        // replaced by 1, so the draws run 1, 2, 3, 4, 1, 1, 2, 3, 4.
        chance.queueDraw(climb % 5 == 0 ? 1 : climb % 5);
        dialogs.replies << QStringLiteral("玉山");
        QVERIFY(table.play(1));
        QCOMPARE(table.top[0], 4680.f - 480.f * float(climb));
    }
    race::setQuestionsInPlay(nullptr);
    QCOMPARE(table.top[0], 360.f);
    // One winner dialog in nine turns, and it is the last of all, so none of the lower rungs
    // counted as the goal.
    QCOMPARE(dialogs.titles().count(kWinnerCaption), 1);
    QCOMPARE(dialogs.calls.last().title, kWinnerCaption);
    QCOMPARE(dialogs.calls.last().prompt, QStringLiteral("玩家一"));
    QCOMPARE(table.returnsToTitle, 1);
}

void TestAnswerTurn::theBuiltInRiddlesAskForDigits()
{
    for (int player : {1, 2}) {
        // The draws stop at the last riddle of each bank, so each draw equals the riddle's number
        // and none is without a question.
        for (int draw = 1; draw <= (player == 1 ? 54 : 32); ++draw) {
            Table table;
            table.setTurn(player);
            ScriptedDialogs dialogs;
            ScriptedChance chance;
            chance.queueDraw(draw);
            QVERIFY(table.play(player));
            // One question and one verdict. The token starts at the foot, so no single reply can
            // add a winner dialog, and no reply has to be scripted.
            QCOMPARE(dialogs.calls.size(), 2);
            QCOMPARE(dialogs.calls.at(0).replyKind, rt::ReplyKind::Digits);
        }
    }
}

// What a player meets in one turn: every dialog as it was called, and the
// board after it.
QStringList turnAsMet(int player, int draw, const QString &reply)
{
    // Everything a turn changes is created here, so two calls with the same arguments can differ
    // only through the questions in play.
    Table table;
    table.setTurn(player);
    ScriptedDialogs dialogs;
    ScriptedChance chance;
    chance.queueDraw(draw);
    dialogs.replies << reply;
    const bool ended = table.play(player);
    // The first string describes the table and is there for each turn, even one without a
    // question. It includes whether the turn ended without an error.
    QStringList met{QStringLiteral("ended %1, asked %2, tops %3 %4, enabled %5 %6")
                        .arg(ended)
                        .arg(table.state.questionNumber)
                        .arg(table.top[0])
                        .arg(table.top[1])
                        .arg(table.enabled[0])
                        .arg(table.enabled[1])};
    // Each dialog adds one string in the order of the calls, so comparing two lists compares the
    // dialogs' order and number as well as their texts.
    for (const DialogCall &call : dialogs.calls)
        met << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(int(call.kind))
                   .arg(call.title, call.prompt, call.defaultText)
                   .arg(call.style)
                   .arg(int(call.replyKind));
    return met;
}

// The template read back as a set plays exactly the built-in race: for every
// draw of either player and every option's number as the reply, the same
// dialogs with the same texts, and the same board after the turn.
void TestAnswerTurn::theTemplatePlaysTheBuiltInRace()
{
    const race::SetReading reading = race::readQuestionSet(race::questionSetTemplate());
    // The problems are checked before the set, so that a template which cannot be read fails with
    // the reader's own words.
    QVERIFY2(reading.problems.isEmpty(), qPrintable(race::describeProblemsInEnglish(reading)));
    QVERIFY(reading.set);
    // Copied once into a shared, read-only set, which then serves for 2 players, 100 draws and 5
    // replies, 1000 pairs of turns.
    const auto templateSet = std::make_shared<const race::QuestionSet>(*reading.set);
    int asked = 0;
    for (int player = 1; player <= 2; ++player) {
        for (int draw = 0; draw <= 99; ++draw) {
            for (const QString &reply :
                 QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5")}) {
                // A null set puts the built-in riddles in play. It is set anew in each round, so
                // the first of the two turns does not depend on how the round before ended.
                race::setQuestionsInPlay(nullptr);
                const QStringList builtIn = turnAsMet(player, draw, reply);
                race::setQuestionsInPlay(templateSet);
                const QStringList fromTemplate = turnAsMet(player, draw, reply);
                // The template is taken out before the comparison, because QVERIFY2 leaves the
                // function when the turns differ.
                race::setQuestionsInPlay(nullptr);
                QVERIFY2(
                    fromTemplate == builtIn,
                    qPrintable(QStringLiteral("player %1, draw %2, reply %3:\n%4\n%5")
                                   .arg(player)
                                   .arg(draw)
                                   .arg(reply, builtIn.join(u'\n'), fromTemplate.join(u'\n'))));
                // The list is longer than one only if a dialog was shown, and the bool then adds
                // 1.
                asked += builtIn.size() > 1;
            }
        }
    }
    // The draws did ask: the comparison is not of empty turns alone.
    QVERIFY(asked > 0);
}

// This main starts a QCoreApplication alone, so no test in the class may create a widget; Table
// takes the board's place.
QTEST_GUILESS_MAIN(TestAnswerTurn)
#include "tst_answer_turn.moc"
