// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/answer_turn.h"
#include "race/question_banks.h"

#include <QList>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;
using race::QuestionEntry;

namespace {

// What bank 2 changes in the bank 1 riddle that it copies.
enum Change { NoChange, AnswerCodesChanged, OptionsLineChanged, RightExplanationChanged };

// One row describes one bank 1 riddle, and its position gives the number: index 0 is entry 1.
// Inserting or removing a row shifts the numbers of those after it.
struct KeyRow
{
    int bankTwoNumber; // 0 where player two never meets the riddle
    // Read only where bankTwoNumber is not 0. It has room for one kind of change, so a copy that
    // differed in two places could not be described.
    Change bankTwoChange;
    // Counts the whole prompt, question lines and options lines together. Entry 37 has 3 because
    // its choices take two lines, while entry 1 has 3 because its question does.
    int lines;
    // A single code is enough because each bank 1 riddle has one right answer. The riddle that
    // accepts several is in bank 2 and is marked by AnswerCodesChanged.
    const char *code;
    // Says only whether the two texts differ. The wording itself is checked for the few entries in
    // quotedTexts.
    bool explanationsDiffer;
};

// Every reachable riddle of bank 1, in order from entry 1.
constexpr std::array<KeyRow, 54> kBankOneKey{{
    {1, NoChange, 3, "1", false},
    {2, NoChange, 3, "3", false},
    {3, NoChange, 3, "4", false},
    {4, AnswerCodesChanged, 3, "2", false},
    {5, OptionsLineChanged, 3, "3", false},
    {6, NoChange, 3, "2", false},
    {7, NoChange, 2, "1", false},
    {0, NoChange, 2, "1", false},
    {8, NoChange, 3, "4", false},
    {9, NoChange, 2, "2", false},
    {10, NoChange, 2, "4", false},
    {11, NoChange, 2, "4", false},
    {12, NoChange, 2, "4", false},
    {13, NoChange, 3, "2", false},
    {14, NoChange, 2, "3", false},
    {15, NoChange, 2, "4", false},
    {16, NoChange, 2, "3", false},
    {17, OptionsLineChanged, 2, "2", false},
    {18, OptionsLineChanged, 2, "1", false},
    {19, NoChange, 2, "2", false},
    {20, NoChange, 2, "3", false},
    {21, RightExplanationChanged, 2, "3", true},
    {22, NoChange, 2, "2", false},
    {23, NoChange, 2, "2", false},
    {24, NoChange, 3, "1", false},
    {25, NoChange, 2, "1", false},
    {26, NoChange, 2, "3", false},
    {27, NoChange, 2, "2", false},
    {28, NoChange, 2, "1", false},
    {29, NoChange, 2, "3", false},
    {30, NoChange, 2, "3", false},
    {31, NoChange, 2, "2", false},
    {32, NoChange, 2, "4", false},
    {0, NoChange, 2, "1", true},
    {0, NoChange, 2, "3", true},
    {0, NoChange, 2, "4", true},
    {0, NoChange, 3, "4", true},
    {0, NoChange, 2, "3", true},
    {0, NoChange, 2, "2", false},
    {0, NoChange, 2, "2", true},
    {0, NoChange, 2, "1", false},
    {0, NoChange, 2, "4", false},
    {0, NoChange, 2, "4", false},
    {0, NoChange, 2, "2", false},
    {0, NoChange, 2, "3", false},
    {0, NoChange, 2, "1", false},
    {0, NoChange, 2, "2", false},
    {0, NoChange, 2, "4", false},
    {0, NoChange, 2, "4", false},
    {0, NoChange, 2, "2", false},
    {0, NoChange, 2, "1", false},
    {0, NoChange, 3, "1", false},
    {0, NoChange, 2, "3", false},
    {0, NoChange, 2, "4", false},
}};

// Kept in ascending order, which the tests rely on in three ways: as the order of the choices on
// screen, as the result of sorting an entry's codes, and as the index into the per-code counts of
// bankCounts.
const QStringList kAllCodes{u"1"_s, u"2"_s, u"3"_s, u"4"_s};

// Bank 1's riddles 18 and 19 write "1.蜈蚣" where every other options line writes "(1)蜈蚣".
bool dottedCodes(int bank, int number)
{
    // The bank has to be part of the test, because the copies of these riddles in bank 2, entries
    // 17 and 18, use parentheses. Number 18 is thus dotted in one bank and not in the other.
    return bank == 1 && (number == 18 || number == 19);
}

// Bank 1's riddle 37 spreads its choices over two lines.
int optionsLineCount(int bank, int number)
{
    // A line count of three can't stand in for this rule: entry 5 also has three lines, but two of
    // them are question and hint.
    return bank == 1 && number == 37 ? 2 : 1;
}

// Holds the code without its punctuation, so choices written as "2." and "(2)" compare equal when
// their texts match.
struct Choice
{
    QString code;
    QString text;
    friend bool operator==(const Choice &, const Choice &) = default;
};

// Splits an options line into its choices; fails (empty list) when anything stands before the
// first code or a choice is empty.
QList<Choice> parseChoices(const QString &line, bool dotted)
{
    // The pattern takes any digit, not just 1 to 4. A stray "(5)" then becomes a fifth choice and
    // fails the comparison with kAllCodes instead of disappearing into the text before it.
    static const QRegularExpression parenthesized(u"\\(([0-9])\\)"_s);
    static const QRegularExpression withFullStop(u"([0-9])\\."_s);
    const QRegularExpression &marker = dotted ? withFullStop : parenthesized;

    QList<Choice> choices;
    qsizetype textStart = 0;
    auto it = marker.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Text before the first code would belong to no choice, so the line is refused as a whole.
        if (choices.isEmpty() && match.capturedStart() != 0) {
            return {};
        }
        // A choice's text ends where the next code begins, so it can be filled in only one match
        // later. In "(1)1個(2)2個" the first code ends at 3 and the second starts at 5, which gives
        // mid(3, 2), "1個".
        if (!choices.isEmpty()) {
            choices.last().text = line.mid(textStart, match.capturedStart() - textStart);
        }
        choices.append(Choice{match.captured(1), QString()});
        textStart = match.capturedEnd();
    }
    // A line without codes leaves here, since last() below needs at least one element.
    if (choices.isEmpty()) {
        return {};
    }
    // No further code follows the last choice, so its text runs to the end of the line.
    choices.last().text = line.mid(textStart);
    // One empty text discards the whole list: "(1)(2)b" yields nothing, not a single valid choice.
    // The as_const keeps the loop from detaching the list.
    for (const Choice &choice : std::as_const(choices)) {
        if (choice.text.isEmpty()) {
            return {};
        }
    }
    return choices;
}

// Reads the options from the end of the prompt, because the number of question lines before them
// varies. A line that fails to parse adds nothing, which callers notice when they compare the
// codes with kAllCodes.
QList<Choice> choicesOf(int bank, int number, const QuestionEntry &entry)
{
    QList<Choice> choices;
    const qsizetype first = entry.promptLines.size() - optionsLineCount(bank, number);
    // An entry with fewer lines than expected would make first negative; the lower bound of 0
    // keeps at() within the list.
    for (qsizetype i = std::max<qsizetype>(first, 0); i < entry.promptLines.size(); ++i) {
        choices += parseChoices(entry.promptLines.at(i), dottedCodes(bank, number));
    }
    return choices;
}

// Keeps the order and any repeated code, so comparing the result with kAllCodes checks count,
// order and uniqueness at once.
QStringList codesOf(const QList<Choice> &choices)
{
    QStringList codes;
    for (const Choice &choice : choices) {
        codes.append(choice.code);
    }
    return codes;
}

// A vertical tab counts as a break as well as line feed and carriage return, so a text holding one
// fails as not being a single line.
bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(u'\v');
}

// Returning a reference rules out QVERIFY, which leaves the calling function with a plain return.
// A missing entry therefore aborts the whole test program, so tests that expect gaps call
// race::lookupEntry directly.
const QuestionEntry &entryOf(int bank, int number)
{
    const QuestionEntry *entry = race::lookupEntry(bank, number);
    if (entry == nullptr) {
        qFatal("bank %d has no entry %d", bank, number);
    }
    return *entry;
}

} // namespace

// The tests look at the banks from two sides: some compare entries with values written down here,
// others check rules that hold for a whole bank. Changing a riddle usually means updating
// kBankOneKey, the counts and any quoted text together.
class TestQuestionBanks : public QObject
{
    Q_OBJECT

private slots:
    void lookupRange_data();
    void lookupRange();
    void everyDrawFindsItsEntry_data();
    void everyDrawFindsItsEntry();
    void bankCounts_data();
    void bankCounts();
    void bankOneKeyTable_data();
    void bankOneKeyTable();
    void entriesAreWellFormed_data();
    void entriesAreWellFormed();
    void quotedTexts_data();
    void quotedTexts();
    void bankTwoCopiesBankOne_data();
    void bankTwoCopiesBankOne();
    void changedOptionsKeepTheirChoices_data();
    void changedOptionsKeepTheirChoices();
    void laziestNumberIsOneQuestion_data();
    void laziestNumberIsOneQuestion();
    void schoolQuestionsHideTheAnswer_data();
    void schoolQuestionsHideTheAnswer();
    void verdicts_data();
    void verdicts();
};

// The rows sit on both sides of each limit: 54 and 55 for bank 1, 32 and 33 for bank 2. Number 54
// is asked of both banks to show that the limit belongs to the bank.
void TestQuestionBanks::lookupRange_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("bank 1 first entry") << 1 << 1 << true;
    QTest::newRow("bank 1 last reachable entry") << 1 << 54 << true;
    QTest::newRow("bank 2 first entry") << 2 << 1 << true;
    QTest::newRow("bank 2 last reachable entry") << 2 << 32 << true;
    QTest::newRow("bank 1 number 0 asks nothing") << 1 << 0 << false;
    QTest::newRow("bank 1 number 55 is never drawn") << 1 << 55 << false;
    QTest::newRow("bank 1 negative number") << 1 << -1 << false;
    QTest::newRow("bank 2 number 0 asks nothing") << 2 << 0 << false;
    QTest::newRow("bank 2 number 33 is never drawn") << 2 << 33 << false;
    QTest::newRow("bank 2 number 54 exists only in bank 1") << 2 << 54 << false;
    QTest::newRow("bank 0") << 0 << 1 << false;
    QTest::newRow("bank 3") << 3 << 1 << false;
    QTest::newRow("negative bank") << -1 << 1 << false;
}

void TestQuestionBanks::lookupRange()
{
    QFETCH(int, bank);
    QFETCH(int, number);
    QFETCH(bool, reachable);
    const QuestionEntry *entry = race::lookupEntry(bank, number);
    QCOMPARE(entry != nullptr, reachable);
    // Asking an entry changes nothing: the next lookup hands out the same entry.
    QCOMPARE(race::lookupEntry(bank, number), entry);
    if (entry != nullptr) {
        // The copy is taken before the next lookup. Comparing through the two pointers alone would
        // compare the entry with itself and miss a lookup that altered it.
        const QuestionEntry copy = *entry;
        const QuestionEntry *again = race::lookupEntry(bank, number);
        QCOMPARE(again->promptLines, copy.promptLines);
        QCOMPARE(again->answerCodes, copy.answerCodes);
    }
}

void TestQuestionBanks::everyDrawFindsItsEntry_data()
{
    QTest::addColumn<int>("player");
    QTest::newRow("player one's bank holds every remainder of 55") << 1;
    QTest::newRow("player two's bank holds every remainder of 33") << 2;
}

void TestQuestionBanks::everyDrawFindsItsEntry()
{
    // The bank and the player's divisor must agree: every draw 0..99 whose
    // remainder asks a question finds an entry, and no entry lies beyond the
    // largest remainder.
    QFETCH(int, player);
    // The bank and the divisor both come from the player, so the test checks the pair the game
    // uses and not numbers repeated here.
    const race::Player &who = player == 1 ? race::playerOne() : race::playerTwo();
    int largest = 0;
    // A hundred draws reach each remainder, as both divisors are below 100. With 55, draws 0 and
    // 55 ask nothing and draw 99 asks entry 44; with 33, draws 0, 33, 66 and 99 ask nothing.
    for (int draw = 0; draw < 100; ++draw) {
        const int number = draw % who.divisor;
        largest = std::max(largest, number);
        if (number != 0) {
            QVERIFY2(race::lookupEntry(who.bank, number),
                     qPrintable(QStringLiteral("draw %1 finds no entry").arg(draw)));
        }
    }
    // Together with the next check this fixes the bank's end exactly: 54 for a divisor of 55, with
    // entry 55 absent, and 32 for a divisor of 33, with entry 33 absent.
    QCOMPARE(race::lastReachableEntry(who.bank), largest);
    QVERIFY(!race::lookupEntry(who.bank, largest + 1));
}

void TestQuestionBanks::bankCounts_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<QList<int>>("entriesPerCode");
    QTest::addColumn<int>("entriesWithAllCodes");
    QTest::addColumn<QList<int>>("threeLineEntries");
    // The counts must add up to the size of the bank: 12 + 15 + 13 + 14 = 54 here, and 6 + 9 + 9 +
    // 7 plus the one entry that takes any code = 32 for bank 2.
    QTest::newRow("bank 1") << 1 << QList<int>{12, 15, 13, 14} << 0
                            << QList<int>{1, 2, 3, 4, 5, 6, 9, 14, 25, 37, 52};
    QTest::newRow("bank 2") << 2 << QList<int>{6, 9, 9, 7} << 1
                            << QList<int>{1, 2, 3, 4, 5, 6, 8, 13, 24};
}

void TestQuestionBanks::bankCounts()
{
    QFETCH(int, bank);
    QFETCH(QList<int>, entriesPerCode);
    QFETCH(int, entriesWithAllCodes);
    QFETCH(QList<int>, threeLineEntries);

    // Four zeros, one for each code, in the order of kAllCodes.
    QList<int> perCode(kAllCodes.size(), 0);
    int withAllCodes = 0;
    QList<int> threeLines;
    for (int number = 1; number <= race::lastReachableEntry(bank); ++number) {
        const QuestionEntry *entry = race::lookupEntry(bank, number);
        QVERIFY2(entry != nullptr, qPrintable(u"entry %1"_s.arg(number)));
        // The size is tested before first() is called, so an entry without codes goes to the other
        // branch and fails the comparison there.
        if (entry->answerCodes.size() == 1 && kAllCodes.contains(entry->answerCodes.first())) {
            ++perCode[kAllCodes.indexOf(entry->answerCodes.first())];
        } else {
            // An entry may list its four codes in any order, so a sorted copy is compared and the
            // entry stays as it is.
            QStringList sorted = entry->answerCodes;
            sorted.sort();
            QCOMPARE(sorted, kAllCodes);
            ++withAllCodes;
        }
        if (entry->promptLines.size() == 3) {
            threeLines.append(number);
        }
    }
    QCOMPARE(perCode, entriesPerCode);
    QCOMPARE(withAllCodes, entriesWithAllCodes);
    QCOMPARE(threeLines, threeLineEntries);
}

void TestQuestionBanks::bankOneKeyTable_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("explanationsDiffer");
    // The rows follow the table and not lastReachableEntry; that the bank ends at 54 as well is
    // checked in lookupRange.
    for (int number = 1; number <= int(kBankOneKey.size()); ++number) {
        const KeyRow &row = kBankOneKey[number - 1];
        QTest::addRow("bank 1 entry %d", number)
            << number << row.lines << QString::fromUtf8(row.code) << row.explanationsDiffer;
    }
}

void TestQuestionBanks::bankOneKeyTable()
{
    QFETCH(int, number);
    QFETCH(int, lines);
    QFETCH(QString, code);
    QFETCH(bool, explanationsDiffer);
    const QuestionEntry &entry = entryOf(1, number);
    QCOMPARE(entry.promptLines.size(), lines);
    // Comparing with a list of one element also rejects an entry that accepts a second code
    // besides the right one.
    QCOMPARE(entry.answerCodes, QStringList{code});
    QCOMPARE(entry.rightExplanation != entry.wrongExplanation, explanationsDiffer);
}

// Gives 54 + 32 = 86 rows, so a failure names the bank and the entry at fault.
void TestQuestionBanks::entriesAreWellFormed_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("number");
    for (int bank = 1; bank <= 2; ++bank) {
        for (int number = 1; number <= race::lastReachableEntry(bank); ++number) {
            QTest::addRow("bank %d entry %d", bank, number) << bank << number;
        }
    }
}

void TestQuestionBanks::entriesAreWellFormed()
{
    QFETCH(int, bank);
    QFETCH(int, number);
    const QuestionEntry &entry = entryOf(bank, number);

    // Later steps rest on this check: with at least two lines and one options line, a question
    // line remains.
    QVERIFY(entry.promptLines.size() == 2 || entry.promptLines.size() == 3);
    for (const QString &line : entry.promptLines) {
        QVERIFY(!line.trimmed().isEmpty());
        QVERIFY(!holdsLineBreak(line));
    }

    // The question lines hold no choices; the options lines hold the four choices in order.
    const int optionsLines = optionsLineCount(bank, number);
    const qsizetype questionLines = entry.promptLines.size() - optionsLines;
    // Without this check an entry made of options alone would skip the loop below and pass it. It
    // also means that an entry with two options lines has three lines, which at(1) and at(2)
    // further down depend on.
    QVERIFY(questionLines >= 1);
    static const QRegularExpression anyCode(u"\\([1-4]\\)"_s);
    for (qsizetype i = 0; i < questionLines; ++i) {
        QVERIFY2(!entry.promptLines.at(i).contains(anyCode), qPrintable(entry.promptLines.at(i)));
    }
    const QList<Choice> choices = choicesOf(bank, number, entry);
    // An options line that could not be parsed shows up here too, because it leaves codes out of
    // the list.
    QCOMPARE(codesOf(choices), kAllCodes);
    // The joined list can't tell where the line break falls, so the split after the second choice
    // is checked separately.
    if (optionsLines == 2) {
        const bool dotted = dottedCodes(bank, number);
        // The list on the next line is wrapped in parentheses because the macro would otherwise
        // take the comma inside its braces as the start of another argument.
        QCOMPARE(codesOf(parseChoices(entry.promptLines.at(1), dotted)),
                 (QStringList{u"1"_s, u"2"_s}));
        QCOMPARE(codesOf(parseChoices(entry.promptLines.at(2), dotted)),
                 (QStringList{u"3"_s, u"4"_s}));
    }

    // Every riddle takes exactly one choice, except the April Fools' giveaway of bank 2.
    if (bank == 2 && number == 4) {
        QStringList sorted = entry.answerCodes;
        sorted.sort();
        QCOMPARE(sorted, kAllCodes);
    } else {
        // A failed QCOMPARE leaves the function, so first() below runs only when there is a code
        // to read.
        QCOMPARE(entry.answerCodes.size(), 1);
        QVERIFY2(kAllCodes.contains(entry.answerCodes.first()),
                 qPrintable(entry.answerCodes.first()));
    }

    // An explanation is one short line.
    for (const QString &explanation : {entry.rightExplanation, entry.wrongExplanation}) {
        QVERIFY(!explanation.trimmed().isEmpty());
        QVERIFY(!holdsLineBreak(explanation));
        // size() counts UTF-16 units. The Chinese characters used here take one each, so the limit
        // amounts to 30 characters.
        QVERIFY2(explanation.size() <= 30, qPrintable(explanation));
    }
}

// Where both banks hold the same wording, the rows share one constant, so the text can't drift
// apart between the two rows. The copies mostly have a different number in bank 2, such as apples
// at 10 and 9.
void TestQuestionBanks::quotedTexts_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("promptLines");
    QTest::addColumn<QStringList>("answerCodes");
    QTest::addColumn<QString>("rightExplanation");
    QTest::addColumn<QString>("wrongExplanation");

    const QStringList splitEighteen{u"把18劈成兩半成多少呢?"_s, u"猜一數字(請選擇)"_s,
                                    u"(1)兩個10(2)兩個11(3)兩個12(4)兩個13"_s};
    const QString splitEighteenWhy = u"從中間由劈開變成10"_s;
    const QString banana = u"香蕉摔下樓後會變成什麼?"_s;
    const QString bananaHint = u"(蔬果類的蔬菜)"_s;
    const QString eggplant = u"茄子，因為他嚇到臉色發紫"_s;
    const QStringList apples{u"桌上有3個蘋果，你拿起2個，你還有幾個？"_s,
                             u"(1)1個(2)2個(3)3個(4)4個"_s};
    const QString applesWhy = u"因為你拿了兩個"_s;
    // Dividing by one half doubles: 30 / (1/2) = 60, and 60 + 10 = 70, which is the fourth choice
    // and matches the code "4" in the rows.
    const QStringList half{u"30除以二分之一再加上10等於多少？"_s, u"(1)10(2)30(3)50(4)70"_s};
    const QString halfWhy = u"數學問題"_s;
    const QString pest = u"哪一種害蟲最不孝"_s;
    const QString louse = u"蝨子，因為殺母(台語)"_s;
    const QStringList zebra{u"你知道獅子、老虎、班馬，誰最愛亂買東西？(提示:台語)"_s,
                            u"(1)獅子(2)老虎(3)班馬(4)山豹"_s};
    // The bank 1 text for a right reply leaves the animal out, while the one for a wrong reply
    // names it. Bank 2 uses the longer text for both, which is the RightExplanationChanged of
    // entry 22 in the key table.
    const QString zebraRight = u"因為牠是黑白馬(台語)"_s;
    const QString zebraWrong = u"斑馬，因為牠是黑白馬(台語)"_s;

    QTest::newRow("bank 1 entry 1: splitting 18")
        << 1 << 1 << splitEighteen << QStringList{u"1"_s} << splitEighteenWhy << splitEighteenWhy;
    QTest::newRow("bank 2 entry 1: splitting 18")
        << 2 << 1 << splitEighteen << QStringList{u"1"_s} << splitEighteenWhy << splitEighteenWhy;
    QTest::newRow("bank 1 entry 5: green pepper")
        << 1 << 5 << QStringList{banana, bananaHint, u"(1)辣椒(2)青椒(3)茄子(4)小黃瓜"_s}
        << QStringList{u"3"_s} << eggplant << eggplant;
    QTest::newRow("bank 2 entry 5: sweet pepper")
        << 2 << 5 << QStringList{banana, bananaHint, u"(1)辣椒(2)甜椒(3)茄子(4)小黃瓜"_s}
        << QStringList{u"3"_s} << eggplant << eggplant;
    QTest::newRow("bank 1 entry 10: apples")
        << 1 << 10 << apples << QStringList{u"2"_s} << applesWhy << applesWhy;
    QTest::newRow("bank 2 entry 9: apples")
        << 2 << 9 << apples << QStringList{u"2"_s} << applesWhy << applesWhy;
    QTest::newRow("bank 1 entry 13: dividing by one half")
        << 1 << 13 << half << QStringList{u"4"_s} << halfWhy << halfWhy;
    QTest::newRow("bank 2 entry 12: dividing by one half")
        << 2 << 12 << half << QStringList{u"4"_s} << halfWhy << halfWhy;
    QTest::newRow("bank 1 entry 18: dotted codes")
        << 1 << 18 << QStringList{pest, u"1.蜈蚣2.蝨子3.蜘蛛4.蟑螂"_s} << QStringList{u"2"_s}
        << louse << louse;
    QTest::newRow("bank 2 entry 17: parenthesized codes")
        << 2 << 17 << QStringList{pest, u"(1)蜈蚣(2)蝨子(3)蜘蛛(4)蟑螂"_s} << QStringList{u"2"_s}
        << louse << louse;
    QTest::newRow("bank 1 entry 22: zebra with two explanations")
        << 1 << 22 << zebra << QStringList{u"3"_s} << zebraRight << zebraWrong;
    QTest::newRow("bank 2 entry 21: zebra with one explanation")
        << 2 << 21 << zebra << QStringList{u"3"_s} << zebraWrong << zebraWrong;
    QTest::newRow("bank 1 entry 40: fairy-tale heroine")
        << 1 << 40
        << QStringList{u"童話故事裡哪一個女主角最風流??"_s,
                       u"(1)愛麗絲(2)白雪公主(3)小紅帽(4)美人魚"_s}
        << QStringList{u"2"_s} << u"因為他與七個小矮人..."_s << u"白雪公主與七個小矮人"_s;
}

void TestQuestionBanks::quotedTexts()
{
    QFETCH(int, bank);
    QFETCH(int, number);
    QFETCH(QStringList, promptLines);
    QFETCH(QStringList, answerCodes);
    QFETCH(QString, rightExplanation);
    QFETCH(QString, wrongExplanation);
    const QuestionEntry &entry = entryOf(bank, number);
    // The line counts are compared first so that at(i) stays within the entry's list. Comparing
    // line by line then lets a failure show the one line that differs.
    QCOMPARE(entry.promptLines.size(), promptLines.size());
    for (qsizetype i = 0; i < promptLines.size(); ++i) {
        QCOMPARE(entry.promptLines.at(i), promptLines.at(i));
    }
    QCOMPARE(entry.answerCodes, answerCodes);
    QCOMPARE(entry.rightExplanation, rightExplanation);
    QCOMPARE(entry.wrongExplanation, wrongExplanation);
}

// Entry 8 and those from 34 on have no copy and are skipped, so the 54 table rows give 32 test
// rows, one for each entry of bank 2.
void TestQuestionBanks::bankTwoCopiesBankOne_data()
{
    QTest::addColumn<int>("bankTwoNumber");
    QTest::addColumn<int>("bankOneNumber");
    QTest::addColumn<int>("change");
    // Indexed by the value of Change, so the order must follow the enum, and a new kind of change
    // needs a name here.
    static const char *const changeNames[] = {
        "", ", answer codes changed", ", options line changed", ", right explanation changed"};
    for (int number = 1; number <= int(kBankOneKey.size()); ++number) {
        const KeyRow &row = kBankOneKey[number - 1];
        if (row.bankTwoNumber != 0) {
            QTest::addRow("bank 2 entry %d from bank 1 entry %d%s", row.bankTwoNumber, number,
                          changeNames[row.bankTwoChange])
                << row.bankTwoNumber << number << int(row.bankTwoChange);
        }
    }
}

void TestQuestionBanks::bankTwoCopiesBankOne()
{
    QFETCH(int, bankTwoNumber);
    QFETCH(int, bankOneNumber);
    QFETCH(int, change);
    const QuestionEntry &one = entryOf(1, bankOneNumber);
    const QuestionEntry &two = entryOf(2, bankTwoNumber);

    QCOMPARE(two.promptLines.size(), one.promptLines.size());
    // The last line is the only options line in these rows, since entry 37 with its two options
    // lines has no copy in bank 2.
    const qsizetype last = one.promptLines.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        QCOMPARE(two.promptLines.at(i), one.promptLines.at(i));
    }
    // Each comparison works both ways: a difference the table doesn't announce fails, and so does
    // an announced one that is absent. For entry 4 only the answer codes may differ, "2" against
    // all four.
    QCOMPARE(two.promptLines.at(last) != one.promptLines.at(last), change == OptionsLineChanged);
    QCOMPARE(two.answerCodes != one.answerCodes, change == AnswerCodesChanged);
    QCOMPARE(two.rightExplanation != one.rightExplanation, change == RightExplanationChanged);
    // No kind of change covers this text, so it has to match in each copied riddle.
    QCOMPARE(two.wrongExplanation, one.wrongExplanation);
}

// Looks closer at the three rows marked OptionsLineChanged. An empty list means that the lines
// differ in their punctuation alone; the pepper row lists "2" because only that choice has another
// text.
void TestQuestionBanks::changedOptionsKeepTheirChoices_data()
{
    QTest::addColumn<int>("bankTwoNumber");
    QTest::addColumn<int>("bankOneNumber");
    QTest::addColumn<QStringList>("changedChoices");
    QTest::newRow("pepper riddle changes only its second choice") << 5 << 5 << QStringList{u"2"_s};
    QTest::newRow("pest riddle only moves its codes into parentheses") << 17 << 18 << QStringList{};
    QTest::newRow("pigeon riddle only moves its codes into parentheses")
        << 18 << 19 << QStringList{};
}

void TestQuestionBanks::changedOptionsKeepTheirChoices()
{
    QFETCH(int, bankTwoNumber);
    QFETCH(int, bankOneNumber);
    QFETCH(QStringList, changedChoices);
    // Each side is parsed by the rule for its own bank, so the codes lose their punctuation and
    // only the texts are left to compare.
    const QList<Choice> one = choicesOf(1, bankOneNumber, entryOf(1, bankOneNumber));
    const QList<Choice> two = choicesOf(2, bankTwoNumber, entryOf(2, bankTwoNumber));
    // With both lists known to hold codes 1 to 4 in order, the same index means the same choice on
    // both sides.
    QCOMPARE(codesOf(one), kAllCodes);
    QCOMPARE(codesOf(two), kAllCodes);
    for (qsizetype i = 0; i < one.size(); ++i) {
        QCOMPARE(two.at(i).text != one.at(i).text, changedChoices.contains(one.at(i).code));
    }
}

void TestQuestionBanks::laziestNumberIsOneQuestion_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("number");
    QTest::newRow("bank 1 entry 29") << 1 << 29;
    QTest::newRow("bank 2 entry 28") << 2 << 28;
}

void TestQuestionBanks::laziestNumberIsOneQuestion()
{
    QFETCH(int, bank);
    QFETCH(int, number);
    // Entry 8 of bank 1 is the reference for both rows. It has no direct copy in bank 2, where
    // entry 28 is copied from bank 1's entry 29, a repeat of this riddle.
    const QuestionEntry &eighth = entryOf(1, 8);
    const QuestionEntry &entry = entryOf(bank, number);
    QCOMPARE(entry.promptLines, eighth.promptLines);
    QCOMPARE(entry.answerCodes, eighth.answerCodes);
    QCOMPARE(entry.rightExplanation, eighth.rightExplanation);
    QCOMPARE(entry.wrongExplanation, eighth.wrongExplanation);
}

// Entry 40 has two explanations as well but doesn't belong here: its text for a wrong reply names
// Snow White, which is the right choice.
void TestQuestionBanks::schoolQuestionsHideTheAnswer_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("sharesTheTease");
    QTest::newRow("where the school is") << 34 << true;
    QTest::newRow("who heads the school") << 35 << true;
    QTest::newRow("the school emblem") << 36 << false;
    QTest::newRow("the departments") << 37 << true;
    QTest::newRow("the floor of a department") << 38 << false;
}

void TestQuestionBanks::schoolQuestionsHideTheAnswer()
{
    QFETCH(int, number);
    QFETCH(bool, sharesTheTease);
    const QuestionEntry &entry = entryOf(1, number);
    QVERIFY(entry.rightExplanation != entry.wrongExplanation);

    const QList<Choice> choices = choicesOf(1, number, entry);
    // The right choice is found by its code and not by position. For entry 37 choicesOf joins both
    // options lines, so code 4 is found although it stands on the third line.
    const auto right = std::find_if(choices.cbegin(), choices.cend(), [&](const Choice &choice) {
        return choice.code == entry.answerCodes.first();
    });
    // Has to come before right is dereferenced below, as an options line that failed to parse
    // would leave nothing to find.
    QVERIFY(right != choices.cend());
    // A player who replied wrongly may meet the riddle again, so the text shown then must not
    // contain the wording of the right choice.
    QVERIFY2(!entry.wrongExplanation.contains(right->text), qPrintable(entry.wrongExplanation));

    // The text of entry 34 is the yardstick, so its own row matches by definition; the other four
    // rows carry the information.
    const QString tease = entryOf(1, 34).wrongExplanation;
    QCOMPARE(entry.wrongExplanation == tease, sharesTheTease);
}

void TestQuestionBanks::verdicts_data()
{
    QTest::addColumn<int>("bank");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("message"); // empty where only the verdict matters

    // The same four replies go to entry 4 of both banks: bank 1 takes only "2", bank 2 takes each
    // of them. This is the one change that alters who scores.
    for (const QString &reply : kAllCodes) {
        QTest::addRow("bank 1 entry 4 answered %s", qPrintable(reply))
            << 1 << 4 << reply << (reply == u"2"_s) << QString();
        QTest::addRow("bank 2 entry 4 answered %s", qPrintable(reply))
            << 2 << 4 << reply << true << QString();
    }
    // Even the entry that takes any code takes only the codes themselves. "12" starts with a valid
    // code, " 1 " merely has blanks around one and the full-width digit looks like one, yet each
    // counts as wrong: the reply is neither trimmed nor converted.
    QTest::newRow("bank 2 entry 4 answered 5") << 2 << 4 << u"5"_s << false << QString();
    QTest::newRow("bank 2 entry 4 answered empty") << 2 << 4 << QString() << false << QString();
    QTest::newRow("bank 2 entry 4 answered 0") << 2 << 4 << u"0"_s << false << QString();
    QTest::newRow("bank 2 entry 4 answered 12") << 2 << 4 << u"12"_s << false << QString();
    QTest::newRow("bank 2 entry 4 answered with blanks")
        << 2 << 4 << u" 1 "_s << false << QString();
    QTest::newRow("bank 2 entry 4 answered in full-width digits")
        << 2 << 4 << u"１"_s << false << QString();
    QTest::newRow("bank 1 entry 4 answered with the dialog's default text")
        << 1 << 4 << u"請輸入答案代號!!"_s << false << QString();

    const QString zebraRight = u"因為牠是黑白馬(台語)"_s;
    const QString zebraWrong = u"斑馬，因為牠是黑白馬(台語)"_s;
    QTest::newRow("bank 1 entry 22 answered 3") << 1 << 22 << u"3"_s << true << zebraRight;
    QTest::newRow("bank 1 entry 22 answered 1") << 1 << 22 << u"1"_s << false << zebraWrong;
    QTest::newRow("bank 1 entry 22 answered empty") << 1 << 22 << QString() << false << zebraWrong;
    // In bank 2 both verdicts show the same text, so for these two rows the message can't reveal a
    // wrong verdict and the check on correct has to do it.
    QTest::newRow("bank 2 entry 21 answered 3") << 2 << 21 << u"3"_s << true << zebraWrong;
    QTest::newRow("bank 2 entry 21 answered 4") << 2 << 21 << u"4"_s << false << zebraWrong;
    QTest::newRow("bank 1 entry 37 answered 4, the choice on the third line")
        << 1 << 37 << u"4"_s << true << QString();
    QTest::newRow("bank 1 entry 37 answered 3") << 1 << 37 << u"3"_s << false << QString();
}

void TestQuestionBanks::verdicts()
{
    QFETCH(int, bank);
    QFETCH(int, number);
    QFETCH(QString, reply);
    QFETCH(bool, correct);
    QFETCH(QString, message);
    const QuestionEntry &entry = entryOf(bank, number);
    const bool matched = entry.accepts(reply);
    QCOMPARE(matched, correct);
    if (!message.isEmpty()) {
        // An entry only holds the two texts. The choice between them is made here from the result
        // of accepts, so this checks the texts and not the code that shows them.
        QCOMPARE(matched ? entry.rightExplanation : entry.wrongExplanation, message);
    }
}

// No application object is created. The tests need none, since they work on strings, lists and
// regular expressions only.
QTEST_APPLESS_MAIN(TestQuestionBanks)

#include "tst_question_banks.moc"
