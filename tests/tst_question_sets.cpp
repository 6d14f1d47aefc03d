// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/big5.h"
#include "race/question_banks.h"
#include "race/question_sets.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using race::QuestionEntry;
using race::SetReading;

namespace {

// A riddle on one line: its prompt lines between |, its codes, then what the
// verdict says after a right (✓) and a wrong (✗) reply.
QString summary(const QuestionEntry &entry)
{
    // Folding a riddle into one string lets a failed QCOMPARE print the whole riddle. The options
    // need no part of their own, since they are the last prompt line: a riddle 問 with options 甲
    // and 乙 gives "問|(1)甲(2)乙 → 2 ✓好 ✗不好".
    return entry.promptLines.join(u'|') + u" → "_s + entry.answerCodes.join(u',') + u" ✓"_s +
           entry.rightExplanation + u" ✗"_s + entry.wrongExplanation;
}

// Keeps the order of the entries, so the tests that compare these lists check the order of the
// riddles as well as their text.
QStringList summaries(const std::vector<QuestionEntry> &entries)
{
    QStringList lines;
    for (const QuestionEntry &entry : entries)
        lines.append(summary(entry));
    return lines;
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// A missing fixture ends the whole run through qFatal. QVERIFY cannot be used here, because on
// failure it returns without a value and this function must return one.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(PELMORA_SET_FIXTURES) + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Gives the column names in the order of the warnings. goodSets compares the whole list, so an
// extra, missing or reordered warning fails the row.
QStringList warnedColumns(const SetReading &reading)
{
    QStringList columns;
    for (const race::SetProblem &warning : reading.warnings)
        columns.append(warning.column);
    return columns;
}

// The riddles of the sheet in tests/fixtures/sets/calc-source.csv, as every
// encoding that LibreOffice Calc saved it in must give them.
const QStringList kCalcPlayerOne{
    u"哪一座山最高？|（提示：在台灣）|(1)玉山(2)雪山(3)合歡山 → 1 ✓玉山海拔 3952 公尺 ✗玉山海拔 3952 公尺"_s,
    u"他說：\"早安\"，你要回什麼？|(1)早安(2)晚安(3)許功蓋 → 1,3 ✓禮尚往來, 回他早安 ✗答錯囉，要有禮貌"_s,
};
// The mountain riddle stands in both lists. The river riddle has no option line, so its code is
// text to type in, and both its replies are the default ones.
const QStringList kCalcPlayerTwo{
    u"哪一座山最高？|（提示：在台灣）|(1)玉山(2)雪山(3)合歡山 → 1 ✓玉山海拔 3952 公尺 ✗玉山海拔 3952 公尺"_s,
    u"台灣最長的河是哪一條？ → 濁水溪 ✓答對了！ ✗答錯了！正確答案是「濁水溪」。"_s,
};

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is not a
// test: it fills the table that the slot of the same name without the ending runs through, once
// for each row, so the two names must be renamed together.
class QuestionSetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goodSets_data();
    void goodSets();
    void badSets_data();
    void badSets();
    void englishLines();
    void onlyWarnings();
    void manyProblems();
    void spreadsheetFiles_data();
    void spreadsheetFiles();
    void big5Decoder();
    void templateRoundTrip();
    void templateFileIsTheTemplate();
    void outsideInput_data();
    void outsideInput();
    void everyFixtureReads();
    void draws();
};

// Each row gives the file's bytes, the riddles expected for each player and the columns expected
// in warnings. QFETCH in goodSets finds the columns by these names and types, so both places must
// change together.
void QuestionSetsTest::goodSets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("playerOne");
    QTest::addColumn<QStringList>("playerTwo");
    QTest::addColumn<QStringList>("warned");

    // What a row with only 問 and 玉山 must give: the fixed right reply, and a wrong reply that
    // quotes the code in 「」 because there are no options to name.
    const QString bothDefault = u"問 → 玉山 ✓答對了！ ✗答錯了！正確答案是「玉山」。"_s;

    // The first row reads as player 1, code 2, right reply 對, prompt 問一. There is no column for
    // the wrong reply, so the text of the right one serves for both. The last row has no player
    // and so goes to both lists, after the riddle that each already has.
    QTest::newRow("our names in any order, defaults, 玩家 1 / 2 / empty")
        << utf8(u"玩家,答案,答對說明,題目\r\n1,2,對,問一\r\n2,3,,問二\r\n,玉山,,問\r\n"_s)
        << QStringList{u"問一 → 2 ✓對 ✗對"_s, bothDefault}
        << QStringList{u"問二 → 3 ✓答對了！ ✗答錯了！正確答案是「3」。"_s, bothDefault}
        << QStringList{};
    QTest::newRow("English names, with spaces and capitals")
        << utf8(u"Prompt,Option 1,OPTION 2,Answer,Right,Wrong,Player\n問,甲,乙,2,好,不好,\n"_s)
        << QStringList{u"問|(1)甲(2)乙 → 2 ✓好 ✗不好"_s}
        << QStringList{u"問|(1)甲(2)乙 → 2 ✓好 ✗不好"_s} << QStringList{};
    // The names match once white space is dropped and full-width digits are read as plain ones. As
    // the riddle has an option, the default wrong reply names it as (1)甲 and not as 「1」.
    QTest::newRow("white space in names, U+3000 too, full-width digits")
        << utf8(u" 題　目 ,選 項 １,答\t案\n問,甲,1\n"_s)
        << QStringList{u"問|(1)甲 → 1 ✓答對了！ ✗答錯了！正確答案是(1)甲。"_s}
        << QStringList{u"問|(1)甲 → 1 ✓答對了！ ✗答錯了！正確答案是(1)甲。"_s} << QStringList{};
    // The mark must be taken off before the names are compared; otherwise it would be part of the
    // first cell and 題目 would not be found.
    QTest::newRow("a byte-order mark before the first name")
        << QByteArray("\xEF\xBB\xBF") + utf8(u"題目,答案\r\n問,玉山\r\n"_s)
        << QStringList{bothDefault} << QStringList{bothDefault} << QStringList{};
    // The header is the first row with known names, not the first row of the file. A row whose
    // cells hold nothing but white space counts as blank and is passed over.
    QTest::newRow("rows above the header, blank rows among the riddles")
        << utf8(u"三年二班的題庫,,\r\n請一列寫一題,,\r\n,,\r\n題目,答案,玩家\r\n\r\n , ,\r\n"
                "問,玉山,1\r\n,,\r\n問二,2,2\r\n"_s)
        << QStringList{bothDefault}
        << QStringList{u"問二 → 2 ✓答對了！ ✗答錯了！正確答案是「2」。"_s} << QStringList{};
    // Once the semicolon is the separator, a comma is plain text and needs no quotes.
    QTest::newRow("semicolons") << utf8(u"題目;答案;答對說明\n問,有逗號;玉山;好, 很好\n"_s)
                                << QStringList{u"問,有逗號 → 玉山 ✓好, 很好 ✗好, 很好"_s}
                                << QStringList{u"問,有逗號 → 玉山 ✓好, 很好 ✗好, 很好"_s}
                                << QStringList{};
    QTest::newRow("tabs") << utf8(u"題目\t答案\t答對說明\n問,有逗號;分號\t玉山\t好\n"_s)
                          << QStringList{u"問,有逗號;分號 → 玉山 ✓好 ✗好"_s}
                          << QStringList{u"問,有逗號;分號 → 玉山 ✓好 ✗好"_s} << QStringList{};
    // The first row has two semicolons and the header has one comma, yet the comma wins: counting
    // separators over the whole file or in its first row would choose wrongly.
    QTest::newRow("the header's row decides between separators")
        << utf8(u"說明;有分號;但不是標題\n題目,答案\n問,玉山\n"_s) << QStringList{bothDefault}
        << QStringList{bothDefault} << QStringList{};
    // Both ways of splitting find 題目. Semicolons give 題目, 答案 and one unknown name, so two known
    // names; a comma gives only one. The semicolon wins, and the unknown rest 玩家,題目 becomes a
    // warning.
    QTest::newRow("a tie between separators: the one that knows more names")
        << utf8(u"題目;答案;玩家,題目\n問;1;\n"_s)
        << QStringList{u"問 → 1 ✓答對了！ ✗答錯了！正確答案是「1」。"_s}
        << QStringList{u"問 → 1 ✓答對了！ ✗答錯了！正確答案是「1」。"_s}
        << QStringList{u"玩家,題目"_s};
    // Inside quotes, CR LF, LF and CR each start one new prompt line, so this cell gives four
    // lines. A doubled quote stands for one quote character.
    QTest::newRow("quoted separators, doubled quotes, line breaks of each kind")
        << utf8(
               u"題目,答案,答對說明\r\n\"一,\"\"二\"\"\r\n三\n四\r五\",玉山,\"好\"\"的\"\"\"\r\n"_s)
        << QStringList{u"一,\"二\"|三|四|五 → 玉山 ✓好\"的\" ✗好\"的\""_s}
        << QStringList{u"一,\"二\"|三|四|五 → 玉山 ✓好\"的\" ✗好\"的\""_s} << QStringList{};
    // A quote opens a quoted cell only at the start of the cell.
    QTest::newRow("a quote inside an unquoted cell is a character")
        << utf8(u"題目,答案\n他說\"好\"嗎,1\n"_s)
        << QStringList{u"他說\"好\"嗎 → 1 ✓答對了！ ✗答錯了！正確答案是「1」。"_s}
        << QStringList{u"他說\"好\"嗎 → 1 ✓答對了！ ✗答錯了！正確答案是「1」。"_s} << QStringList{};
    // CR LF, LF and a lone CR each end a row in the same file, and the last row counts even though
    // nothing ends it.
    QTest::newRow("mixed row ends, no break at the end")
        << utf8(u"題目,答案,玩家\r\n一,1,1\n二,2,2\r三,3,1"_s)
        << QStringList{u"一 → 1 ✓答對了！ ✗答錯了！正確答案是「1」。"_s,
                       u"三 → 3 ✓答對了！ ✗答錯了！正確答案是「3」。"_s}
        << QStringList{u"二 → 2 ✓答對了！ ✗答錯了！正確答案是「2」。"_s} << QStringList{};
    // The codes keep the order they were written in, 9 before 2, and the default reply follows it.
    // The option " i " loses its outer spaces. In the second riddle the empty options after the
    // first are left out of the prompt.
    QTest::newRow("nine options, two codes, the wrong reply's default names both")
        << utf8(u"題目,選項1,選項2,選項3,選項4,選項5,選項6,選項7,選項8,選項9,答案,玩家\n"
                "問,a,b,c,d,e,f,g,h, i ,\"9,2\",1\n問,a,,,,,,,,,1,2\n"_s)
        << QStringList{u"問|(1)a(2)b(3)c(4)d(5)e(6)f(7)g(8)h(9)i → 9,2 ✓答對了！ "
                       "✗答錯了！正確答案是(9)i、(2)b。"_s}
        << QStringList{u"問|(1)a → 1 ✓答對了！ ✗答錯了！正確答案是(1)a。"_s} << QStringList{};
    // Comma, 、, full-width comma, space and U+3000 all part the codes. Empty pieces are dropped,
    // so " 1 ,, 2 、" still gives just 1 and 2.
    QTest::newRow("codes apart by each separator")
        << utf8(u"題目,答案,答對說明,玩家\n問,\"1,2\",a,1\n問,1、2,b,1\n問,1，2,c,1\n問,1 2,d,2\n"
                "問,1　2,e,2\n問,\" 1 ,, 2 、\",f,2\n"_s)
        << QStringList{u"問 → 1,2 ✓a ✗a"_s, u"問 → 1,2 ✓b ✗b"_s, u"問 → 1,2 ✓c ✗c"_s}
        << QStringList{u"問 → 1,2 ✓d ✗d"_s, u"問 → 1,2 ✓e ✗e"_s, u"問 → 1,2 ✓f ✗f"_s}
        << QStringList{};
    // A player's number may be full-width, with white space around it. Type-in codes are treated
    // differently, as the next row shows.
    QTest::newRow("玩家 in full-width digits")
        << utf8(u"題目,答案,玩家\n一,玉山,１\n二,玉山, ２ \n"_s)
        << QStringList{u"一 → 玉山 ✓答對了！ ✗答錯了！正確答案是「玉山」。"_s}
        << QStringList{u"二 → 玉山 ✓答對了！ ✗答錯了！正確答案是「玉山」。"_s} << QStringList{};
    QTest::newRow("type-in codes kept as written, case and width")
        << utf8(u"題目,答案\n問,Yushan 玉山 ＡＢ\n"_s)
        << QStringList{u"問 → Yushan,玉山,ＡＢ ✓答對了！ ✗答錯了！正確答案是「Yushan」、「玉山」、「ＡＢ」。"_s}
        << QStringList{u"問 → Yushan,玉山,ＡＢ ✓答對了！ ✗答錯了！正確答案是「Yushan」、「玉山」、「ＡＢ」。"_s}
        << QStringList{};
    // The first header cell is empty, so that column is ignored without a warning. This is also
    // why the rows holding just 2 and 3 count as blank and not as riddles with an empty prompt.
    QTest::newRow("a template with a title row, max-length names and a time limit")
        << utf8(u"Quiz template,,,,,,,\n"
                ",Question - max 120 characters,Answer 1 - max 75 characters,"
                "Answer 2 - max 75 characters,Answer 3 - max 75 characters,"
                "Answer 4 - max 75 characters,\"Time limit (sec) – 5, 10, 20, 30, 60, 90, 120, or "
                "240 secs\",Correct answer(s) - choose at least one\n"
                "1,問,甲,乙,丙,丁,20,\"1,3\"\n2,,,,,,,\n3,,,,,,,\n"_s)
        << QStringList{u"問|(1)甲(2)乙(3)丙(4)丁 → 1,3 ✓答對了！ ✗答錯了！正確答案是(1)甲、(3)丙。"_s}
        << QStringList{u"問|(1)甲(2)乙(3)丙(4)丁 → 1,3 ✓答對了！ ✗答錯了！正確答案是(1)甲、(3)丙。"_s}
        << QStringList{u"Time limit (sec) – 5, 10, 20, 30, 60, 90, 120, or 240 secs"_s};
    // Here the column of row numbers has a name, and an unknown name does give a warning, unlike
    // the empty one above.
    QTest::newRow("a numbered CSV with answer numbers")
        << utf8(u"Question #,Question Text,Answer 1,Answer 2,Answer 3,Answer 4,Time Limit (sec),"
                "Correct Answer(s)\n1,問,甲,乙,,,20,2\n"_s)
        << QStringList{u"問|(1)甲(2)乙 → 2 ✓答對了！ ✗答錯了！正確答案是(2)乙。"_s}
        << QStringList{u"問|(1)甲(2)乙 → 2 ✓答對了！ ✗答錯了！正確答案是(2)乙。"_s}
        << QStringList{u"Question #"_s, u"Time Limit (sec)"_s};
    // The incorrect answers are not options, so the riddle shows no choices and the correct answer
    // is the text to type.
    QTest::newRow("a correct answer and incorrect ones: a type-in code")
        << utf8(
               u"Question,Correct Answer,Incorrect Answer 1,Incorrect Answer 2,Incorrect Answer 3\n"
               "台灣最高的山？,玉山,雪山,合歡山,阿里山\n"_s)
        << QStringList{u"台灣最高的山？ → 玉山 ✓答對了！ ✗答錯了！正確答案是「玉山」。"_s}
        << QStringList{u"台灣最高的山？ → 玉山 ✓答對了！ ✗答錯了！正確答案是「玉山」。"_s}
        << QStringList{u"Incorrect Answer 1"_s, u"Incorrect Answer 2"_s, u"Incorrect Answer 3"_s};
    // The texts do not fill in for each other both ways: a right reply's text also serves as the
    // wrong one, but a wrong reply's text leaves the right reply at its default.
    QTest::newRow("a wrong reply's text alone, the right one by default")
        << utf8(u"題目,答案,答錯說明\n問,玉山,再想想\n"_s)
        << QStringList{u"問 → 玉山 ✓答對了！ ✗再想想"_s}
        << QStringList{u"問 → 玉山 ✓答對了！ ✗再想想"_s} << QStringList{};
    // This character takes two UTF-16 units in a QString, so handling the text unit by unit could
    // split it.
    QTest::newRow("a character beyond the BMP, shown whole")
        << utf8(u"題目,答案\n𠀋,𠀋\n"_s)
        << QStringList{u"𠀋 → 𠀋 ✓答對了！ ✗答錯了！正確答案是「𠀋」。"_s}
        << QStringList{u"𠀋 → 𠀋 ✓答對了！ ✗答錯了！正確答案是「𠀋」。"_s} << QStringList{};
    // Only text to the right of the header is a problem; badSets_data has the row where such a
    // cell is filled.
    QTest::newRow("empty cells past the header's last column")
        << utf8(u"題目,答案\n問,玉山,,, \n"_s) << QStringList{bothDefault}
        << QStringList{bothDefault} << QStringList{};
}

void QuestionSetsTest::goodSets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, playerOne);
    QFETCH(QStringList, playerTwo);
    QFETCH(QStringList, warned);

    const SetReading reading = race::readQuestionSet(bytes);
    // Checked first so that a failure prints what the reader complained about instead of only
    // saying that there is no set.
    QVERIFY2(reading.problems.isEmpty(), qPrintable(race::describeProblems(reading)));
    // QVERIFY leaves the test on failure, which keeps the lines below from dereferencing an empty
    // set.
    QVERIFY(reading.set);
    QCOMPARE(summaries(reading.set->playerOne), playerOne);
    QCOMPARE(summaries(reading.set->playerTwo), playerTwo);
    QCOMPARE(warnedColumns(reading), warned);
    // Holds for the row with a byte-order mark too: the mark does not change the reported name.
    QCOMPARE(reading.encoding, u"UTF-8"_s);
}

void QuestionSetsTest::badSets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each line of describeProblems starts with one of these, in order.
    QTest::addColumn<QStringList>("lines");
    // And the description holds this.
    QTest::addColumn<QString>("said");

    // Seven columns, so a row under this header needs six commas, even when the last cell, 玩家, is
    // empty.
    const QByteArray header = utf8(u"題目,選項1,選項2,選項3,選項4,答案,玩家\r\n"_s);
    // A sound riddle for both players. Put before a faulty row it also moves that row down: after
    // the header and this, the fault is in row 3.
    const QByteArray both = utf8(u"問,甲,乙,丙,丁,1,\r\n"_s);

    QTest::newRow("an empty file") << QByteArray() << QStringList{u"檔案是空的"_s} << u"CSV"_s;
    QTest::newRow("a byte-order mark alone")
        << QByteArray("\xEF\xBB\xBF") << QStringList{u"檔案裡沒有文字"_s} << u""_s;
    // One byte over the limit, which is 1048576 bytes; the message gives the real size.
    QTest::newRow("a file over 1 MiB") << QByteArray(race::kMaxSetBytes + 1, 'a')
                                       << QStringList{u"檔案有 1048577 位元組"_s} << u"1 MiB"_s;
    // 問題 has the characters of 題目 the other way round and is not accepted. The message also lists
    // the English names, hence the text it must hold.
    QTest::newRow("no 題目 column")
        << utf8(u"問題,答案\n問,1\n"_s) << QStringList{u"找不到「題目」欄"_s} << u"Question Text"_s;
    // Problems come before warnings in the description, so the unknown column 解答 is on the second
    // line although both concern row 1.
    QTest::newRow("no 答案 column, and an unknown one")
        << utf8(u"題目,解答\n問,1\n"_s)
        << QStringList{u"第 1 列：標題列沒有「答案」欄"_s, u"注意：第 1 列「解答」欄："_s}
        << u"Correct answer(s)"_s;
    // Question is another name for 題目. Two columns of one kind are refused, even if their cells
    // agree.
    QTest::newRow("two columns for the riddle")
        << utf8(u"題目,答案,Question\n問,1,問\n"_s)
        << QStringList{u"第 1 列「Question」欄：這一欄和「題目」欄是同一種欄"_s} << u""_s;
    QTest::newRow("an empty prompt, rows counted as the sheet shows them")
        << utf8(u"說明\n\n題目,答案\n\"一\n二\",1\n , 2\n"_s)
        << QStringList{u"第 5 列「題目」欄：題目是空的"_s} << u""_s;
    QTest::newRow("an empty answer") << header + utf8(u"問,甲,乙,丙,丁, ,\r\n"_s) + both
                                     << QStringList{u"第 2 列「答案」欄：答案是空的"_s} << u""_s;
    QTest::newRow("a code that is not an option's number")
        << header + both + utf8(u"問,甲,乙,丙,丁,5,\r\n"_s)
        << QStringList{u"第 3 列「答案」欄：「5」不是這一列選項的號碼（這一列有 4 個選項）。請填 1 "
                       u"到 "
                       "4。"_s}
        << u""_s;
    // With options the code has to be a number. The text of an option is refused, even though 甲 is
    // exactly what option 1 says.
    QTest::newRow("a code that is a text where options are given")
        << header + utf8(u"問,甲,乙,,,甲,\r\n"_s) + both
        << QStringList{u"第 2 列「答案」欄：「甲」不是這一列選項的號碼（這一列有 2 個選項）"_s}
        << u""_s;
    // Four option columns exist, but only the filled ones count: this row has two options, so 3 is
    // out of range.
    QTest::newRow("a code for an empty option")
        << header + utf8(u"問,甲,乙,,,3,\r\n"_s) + both
        << QStringList{u"第 2 列「答案」欄：「3」不是"_s} << u""_s;
    // Options must be filled without gaps, and the problem is put on the empty cell, not on the
    // filled one after it.
    QTest::newRow("a gap among the options")
        << header + utf8(u"問,甲,,丙,,1,\r\n"_s) + both
        << QStringList{u"第 2 列「選項2」欄：這個選項是空的，後面的「選項3」卻有內容"_s} << u""_s;
    // The gap is reported under the name 選項2 although the header has no column of that name.
    QTest::newRow("a gap where the header has no such column")
        << utf8(u"題目,選項1,選項3,答案\n問,甲,丙,1\n"_s)
        << QStringList{u"第 2 列「選項2」欄：這個選項是空的"_s} << u""_s;
    QTest::newRow("a player that is neither 1 nor 2")
        << header + both + utf8(u"問,甲,乙,丙,丁,1,3\r\n問,甲,乙,丙,丁,1,一\r\n"_s)
        << QStringList{u"第 3 列「玩家」欄：「3」不是玩家的號碼"_s,
                       u"第 4 列「玩家」欄：「一」不是玩家的號碼"_s}
        << u""_s;
    QTest::newRow("no riddle for player 2")
        << header + utf8(u"問,甲,乙,丙,丁,1,1\r\n"_s)
        << QStringList{u"「玩家」欄：玩家 2 一題也沒有"_s} << u""_s;
    // The single row under the header is blank, so it is no riddle and has no fault of its own.
    // What remains is one problem for each player.
    QTest::newRow("no riddle for either player: only blank rows")
        << utf8(u"題目,答案\n,\n"_s)
        << QStringList{u"「玩家」欄：玩家 1 一題也沒有"_s, u"「玩家」欄：玩家 2 一題也沒有"_s}
        << u""_s;
    // The 99 shared riddles are the most that a player may have. One more for player 1 makes 100,
    // while player 2 stays at 99 and is not named.
    QTest::newRow("100 riddles for player 1")
        << header + both.repeated(99) + utf8(u"問,甲,乙,丙,丁,1,1\r\n"_s)
        << QStringList{u"「玩家」欄：玩家 1 有 100 題，最多只能有 99 題"_s} << u"刪掉 1 題"_s;
    // The third cell is also beyond the header but empty, so the problem names the fourth.
    QTest::newRow("a cell to the right of the header")
        << utf8(u"題目,答案\n問,1\n問,1,,多的\n"_s)
        << QStringList{u"第 3 列第 4 欄：標題列只有 2 欄，這一列的第 4 欄卻有「多的」"_s} << u""_s;
    // The message spells the character out as U+0000, since printing it would show nothing.
    QTest::newRow("a NUL in a cell")
        << utf8(u"題目,答案\n問"_s) + QByteArray(1, '\0') + utf8(u"題,1\n"_s)
        << QStringList{u"第 2 列「題目」欄：「問U+0000題」裡有控制字元 U+0000"_s} << u""_s;
    // The vertical tab is the fault and is shown as U+000B. The CR after it is an ordinary line
    // break in a quoted cell, shown as ↵ and not complained about.
    QTest::newRow("the dialog's own line break in a cell")
        << utf8(u"題目,答案,答對說明\n問,1,\"好\v\r的\"\n"_s)
        << QStringList{u"第 2 列「答對說明」欄：「好U+000B↵的」裡有控制字元 U+000B"_s} << u""_s;
    // A tab is allowed as the separator of a file but not inside a cell. The text reads 1, then
    // U+0009, then 2, which is why the digits run together.
    QTest::newRow("a tab in a comma-separated cell")
        << utf8(u"題目,答案\n問,1\t2\n"_s)
        << QStringList{u"第 2 列「答案」欄：「1U+00092」裡有控制字元 U+0009"_s} << u""_s;
    QTest::newRow("a C1 control character, next line")
        << utf8(u"題目,答案\n問\u0085,1\n"_s)
        << QStringList{u"第 2 列「題目」欄：「問U+0085」裡有控制字元 U+0085"_s} << u""_s;
    // The open quote takes in everything to the end of the file, so row 3 has no second cell. That
    // gives the second line, an empty answer.
    QTest::newRow("a quote that never closes")
        << utf8(u"題目,答案\n問,1\n\"問二,2\n問三,3\n"_s)
        << QStringList{u"第 3 列「題目」欄：這一格的引號「\"」開了沒有關"_s,
                       u"第 3 列「答案」欄：答案是空的"_s}
        << u"補上"_s;
    // The byte FF occurs in no UTF-8 text, and decodeBig5 refuses it too, as big5Decoder checks.
    QTest::newRow("undecodable bytes")
        << QByteArray("\xE9\xA1\x8C\xE7\x9B\xAE,\xFF\xFF\n")
        << QStringList{u"檔案的文字編碼認不出來"_s} << u"CSV UTF-8 (逗號分隔) (*.csv)"_s;
    // After the two bytes of the mark come five more, so the last 16-bit unit has only one half.
    QTest::newRow("UTF-16 of an odd length")
        << QByteArray("\xFF\xFE\x4C\x98\xEE\x76\x2C", 7) << QStringList{u"檔案的文字編碼認不出來"_s}
        << u"Unicode (UTF-8)"_s;
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end. D800 is a high surrogate, and 002C after it is not the low one it needs.
    QTest::newRow("UTF-16 with a lone surrogate")
        << QByteArray("\xFE\xFF\x98\x4C\xD8\x00\x00\x2C", 8)
        << QStringList{u"檔案的文字編碼認不出來"_s} << u""_s;
    // These three bytes would stand for U+D800, and UTF-8 has no valid form for a surrogate.
    QTest::newRow("UTF-8 with an encoded surrogate")
        << utf8(u"題目,答案\n"_s) + QByteArray("\xED\xA0\x80,1\n")
        << QStringList{u"檔案的文字編碼認不出來"_s} << u""_s;
    QTest::newRow("UTF-8 after its mark broken")
        << QByteArray("\xEF\xBB\xBF\xE9\xA1\x8C\xE7\x9B,\n")
        << QStringList{u"檔案的文字編碼認不出來"_s} << u""_s;
    // Checking goes on after a fault, within a row as well: row 5 gives two problems, for its
    // answer and its player. The two-line riddle is one row, so the numbers run 3, 4, 5.
    QTest::newRow("several rows at fault, each named")
        << utf8(u"題庫\n題目,選項1,選項2,答案,玩家\n\"第一題\n第二行\",甲,乙,3,1\n,甲,乙,1,2\n"
                "問,甲,乙,,5\n問,甲,乙,1,\n"_s)
        << QStringList{u"第 3 列「答案」欄：「3」不是"_s, u"第 4 列「題目」欄：題目是空的"_s,
                       u"第 5 列「答案」欄：答案是空的"_s, u"第 5 列「玩家」欄：「5」不是"_s}
        << u""_s;
}

void QuestionSetsTest::badSets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QString, said);

    const SetReading reading = race::readQuestionSet(bytes);
    QVERIFY(!reading.set);
    const QString description = race::describeProblems(reading);
    const QStringList described = description.split(u'\n');
    // Must come before the loop, which uses the indexes of one list to reach into the other.
    QCOMPARE(described.size(), lines.size());
    // Only the starts are compared, so the advice at the end of a message can be reworded without
    // touching the table.
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(described[i].startsWith(lines[i]), qPrintable(described[i]));
    QVERIFY2(description.contains(said), qPrintable(description));
    // Both languages describe the same problems and warnings, one line for each.
    QCOMPARE(race::describeProblemsInEnglish(reading).split(u'\n').size(), lines.size());
}

void QuestionSetsTest::englishLines()
{
    // The first riddle has four options but the code 5. The second is sound in its six named
    // columns, with a seventh cell that the header does not have.
    const SetReading reading = race::readQuestionSet(
        utf8(u"題目,選項1,選項2,選項3,選項4,答案\n問,甲,乙,丙,丁,5\n問,1,,,,1,多\n"_s));
    QCOMPARE(race::describeProblemsInEnglish(reading),
             u"row 2, column \"答案\": \"5\" is not the number of one of this row's options (it "
             "has 4); write 1 to 4.\n"
             "row 3, column 7: the header row has 6 columns, but this row has \"多\" in column "
             "7; give that column a name or move the text where it belongs (a comma inside a "
             "cell needs quotes around the cell)."_s);
    QCOMPARE(race::describeProblems(reading).section(u'\n', 0, 0),
             u"第 2 列「答案」欄：「5」不是這一列選項的號碼（這一列有 4 個選項）。請填 1 到 4。"_s);
    // Columns are counted from 1. A cell beyond the header has no column name, so its number is
    // what locates it.
    QCOMPARE(reading.problems[1].columnNumber, 7);
    QCOMPARE(reading.problems[1].value, u"多"_s);
}

void QuestionSetsTest::onlyWarnings()
{
    const SetReading reading =
        race::readQuestionSet(utf8(u"題目,答案,Time limit,備註\n問,1,20,x\n"_s));
    // Unknown columns are only warned about: the set can still be played.
    QVERIFY(reading.set);
    QCOMPARE(race::describeProblems(reading),
             u"注意：第 1 列「Time limit」欄：這一欄的標題不認得，這一欄不會用到。認得的標題有："
             "題目、選項1 到 選項9、答案、答對說明、答錯說明、玩家。\n"
             "注意：第 1 列「備註」欄：這一欄的標題不認得，這一欄不會用到。認得的標題有："
             "題目、選項1 到 選項9、答案、答對說明、答錯說明、玩家。"_s);
    QVERIFY(race::describeProblemsInEnglish(reading).startsWith(
        u"note: row 1, column \"Time limit\": this column's name is not one"_s));
    // With neither problems nor warnings the description is empty, which everyFixtureReads relies
    // on.
    QCOMPARE(race::describeProblems(race::readQuestionSet(utf8(u"題目,答案\n問,1\n"_s))),
             QString());
}

void QuestionSetsTest::manyProblems()
{
    // 25 rows with an empty answer: twenty are listed, the rest counted.
    QByteArray bytes = utf8(u"題目,答案\n"_s) + QByteArray("x,\n").repeated(25);
    SetReading reading = race::readQuestionSet(bytes);
    QStringList lines = race::describeProblems(reading).split(u'\n');
    // Twenty problems and the line that counts the rest make 21.
    QCOMPARE(lines.size(), race::kProblemsShown + 1);
    // The header is row 1 and the first faulty row is 2, so the twentieth problem, at index 19, is
    // in row 21.
    QVERIFY(lines[19].startsWith(u"第 21 列「答案」欄："_s));
    QCOMPARE(lines[20], u"另有 5 個問題未列出。"_s);
    QCOMPARE(race::describeProblemsInEnglish(reading).split(u'\n').last(),
             u"and 5 more problems"_s);

    // Past 1000 problems the file is not checked further, and says where it stopped.
    bytes = utf8(u"題目,答案\n"_s) + QByteArray("x,\n").repeated(5000);
    reading = race::readQuestionSet(bytes);
    // 1000 problems from rows 2 to 1001, then one more that tells where checking stopped.
    QCOMPARE(reading.problems.size(), 1001);
    // The closing problem belongs to no single row, which is marked by row 0.
    QCOMPARE(reading.problems.last().row, 0);
    QVERIFY(reading.problems.last().chinese.contains(u"第 1002 列以後沒有再檢查"_s));
    // The count includes the closing problem: 1001 less the 20 shown is 981.
    QCOMPARE(race::describeProblems(reading).split(u'\n').last(), u"另有 981 個問題未列出。"_s);
}

void QuestionSetsTest::spreadsheetFiles_data()
{
    // Only the file and its encoding vary. The riddles are the same for every row, so
    // spreadsheetFiles compares them with the two constants at the top.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("Calc's CSV in UTF-8") << u"calc-utf8.csv"_s << u"UTF-8"_s;
    QTest::newRow("the same with Excel's byte-order mark") << u"calc-utf8-bom.csv"_s << u"UTF-8"_s;
    // The reader reports code page 950 under the name Big5.
    QTest::newRow("Calc's CSV in code page 950") << u"calc-big5.csv"_s << u"Big5"_s;
    QTest::newRow("Calc's Unicode Text: UTF-16LE, tabs") << u"calc-utf16.txt"_s << u"UTF-16LE"_s;
    QTest::newRow("the sheet Calc read") << u"calc-source.csv"_s << u"UTF-8"_s;
}

void QuestionSetsTest::spreadsheetFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, encoding);
    const SetReading reading = race::readQuestionSet(fixture(file));
    QVERIFY2(reading.problems.isEmpty(), qPrintable(race::describeProblems(reading)));
    QCOMPARE(reading.encoding, encoding);
    QCOMPARE(summaries(reading.set->playerOne), kCalcPlayerOne);
    QCOMPARE(summaries(reading.set->playerTwo), kCalcPlayerTwo);
    // No column of the sheet may go unrecognised in any of the encodings.
    QVERIFY(reading.warnings.isEmpty());
}

void QuestionSetsTest::big5Decoder()
{
    // 許功蓋: their second bytes are a backslash and so on in ASCII.
    QCOMPARE(race::decodeBig5("\xB3\x5C\xA5\x5C\xBB\x5C, a").value_or(u"none"_s), u"許功蓋, a"_s);
    // Empty input is a success with empty text. A failure would show up here as "none".
    QCOMPARE(race::decodeBig5("").value_or(u"none"_s), QString());
    // A first byte whose second byte is missing.
    QVERIFY(!race::decodeBig5("\xA4"));
    // One fault anywhere makes the whole result empty; the good pair before it is not returned as
    // partial text.
    QVERIFY(!race::decodeBig5("\xA4\xA4\xFF"));
}

// The template read back is the built-in banks, entry for entry.
void QuestionSetsTest::templateRoundTrip()
{
    const QByteArray bytes = race::questionSetTemplate();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    const SetReading reading = race::readQuestionSet(bytes);
    QVERIFY2(reading.problems.isEmpty(), qPrintable(race::describeProblems(reading)));
    QVERIFY(reading.warnings.isEmpty());
    for (int player = 1; player <= 2; ++player) {
        const std::vector<QuestionEntry> &riddles = reading.set->riddlesOf(player);
        // Also guards the loop below: with fewer riddles than entries it would index past the end
        // of the vector.
        QCOMPARE(qsizetype(riddles.size()), qsizetype(race::lastReachableEntry(player)));
        for (int number = 1; number <= race::lastReachableEntry(player); ++number) {
            const QuestionEntry &builtIn = *race::lookupEntry(player, number);
            // Entries are numbered from 1, the vector from 0.
            const QuestionEntry &read = riddles[std::size_t(number) - 1];
            QCOMPARE(read.promptLines, builtIn.promptLines);
            QCOMPARE(read.answerCodes, builtIn.answerCodes);
            QCOMPARE(read.rightExplanation, builtIn.rightExplanation);
            QCOMPARE(read.wrongExplanation, builtIn.wrongExplanation);
        }
    }
    // The rows above the header are advice, in one cell each.
    const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
    // Two rows of advice come first, so the header is the third row. mid(3) above has cut off the
    // three bytes of the byte-order mark.
    QVERIFY(rows[2].startsWith(u"題目,選項1,選項2,選項3,選項4,答案,答對說明,答錯說明,玩家"_s));
    // A comma would split the advice over several cells of the sheet.
    QVERIFY(!rows[0].contains(u','));
    QVERIFY(!rows[1].contains(u','));
}

void QuestionSetsTest::templateFileIsTheTemplate()
{
    // Opened without QIODevice::Text, so the line ends are not translated and the comparison is
    // byte for byte. A change to what questionSetTemplate gives needs the same change in this
    // file.
    QFile file(QStringLiteral(PELMORA_SET_TEMPLATE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), race::questionSetTemplate());
}

void QuestionSetsTest::outsideInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<QString>("firstLine");

    const QByteArray header = utf8(u"題目,答案\r\n問,1\r\n"_s);
    const QByteArray last = utf8(u"最後,2\r\n"_s);
    // The bytes left between the header and the last riddle before the limit is reached. The
    // inputs below fill this space, less what their own quotes, commas and line ends take.
    const qsizetype room = race::kMaxSetBytes - header.size() - last.size();

    QTest::newRow("1 MiB of quotes")
        << QByteArray(race::kMaxSetBytes, '"') << false << u"找不到「題目」欄"_s;
    QTest::newRow("a header, then 1 MiB of quotes")
        << header + QByteArray(room - 1, '"') << false << u"第 3 列「題目」欄：這一格的引號"_s;
    // The riddle after the empty rows gives the file a sound end, so the reader has to get through
    // all of them.
    QTest::newRow("100 000 empty rows")
        << header + QByteArray("\r\n").repeated(100000) + last << true << QString();
    // The rows are wider than the header, but their cells are empty, so they are blank rows and
    // not problems.
    QTest::newRow("100 000 rows of empty cells")
        << header + QByteArray(",,,\n").repeated(100000) + last << true << QString();
    QTest::newRow("a riddle of nearly 1 MiB")
        << header + "\"" + QByteArray(room - 8, 'a') + "\",1\r\n"
        << true << QString();
    // The message quotes only the start of the cell and ends it with an ellipsis; otherwise the
    // description would be nearly as large as the file.
    QTest::newRow("a cell of nearly 1 MiB to the right")
        << header + "a,1," + QByteArray(room - 8, 'a') + "\r\n"
        << false
        << u"第 3 列第 3 欄：標題列只有 2 欄，這一列的第 3 欄卻有「aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…」"_s;
    // Fills the file to exactly the limit: the two bytes held back from room are the row's own
    // line end.
    QTest::newRow("1 MiB of separators")
        << header + QByteArray(room - 2, ',') + "\r\n" + last << true << QString();
    // The four bytes are three row ends: a lone CR, a CR LF and a lone LF.
    QTest::newRow("1 MiB of line ends of each kind")
        << header + QByteArray("\r\r\n\n").repeated(room / 4) + last << true << QString();
    QTest::newRow("1 MiB of NULs")
        << header + QByteArray(room, '\0') << false << u"第 3 列「題目」欄：「U+0000"_s;
    QTest::newRow("1 MiB of broken UTF-8")
        << header + QByteArray(room, '\xFF') << false << u"檔案的文字編碼認不出來"_s;
    // In UTF-16LE these two bytes are DC00, a low surrogate with no high one before it. The mark
    // takes the place of one unit, so the total is exactly the limit.
    QTest::newRow("1 MiB of broken UTF-16")
        << QByteArray("\xFF\xFE") + QByteArray("\x00\xDC", 2).repeated(race::kMaxSetBytes / 2 - 1)
        << false << u"檔案的文字編碼認不出來"_s;
    QByteArray codes;
    // Stops 20 bytes short, which leaves space for the last number, the prompt and the line end.
    // There are no options, so any number is a valid code. Comparing each code with all those
    // before it would take some 11 thousand million steps for 150 000 codes.
    for (int code = 0; codes.size() < room - 20; ++code)
        codes += QByteArray::number(code) + ' ';
    QTest::newRow("an answer of 150 000 different codes") << header + "a," + codes + "\r\n"
                                                          << true << QString();
    // The unknown columns are only warnings, half a million of them. The set fails because no row
    // follows the header, and that problem comes before the warnings.
    QTest::newRow("a header of 500 000 unknown columns")
        << utf8(u"題目,答案"_s) + QByteArray(",x").repeated(race::kMaxSetBytes / 2 - 20) << false
        << u"「玩家」欄：玩家 1 一題也沒有"_s;
    // 99 riddles for each player, then blank rows up to 1 MiB.
    const QByteArray full =
        utf8(u"題目,選項1,選項2,選項3,選項4,答案,答對說明,答錯說明,玩家\r\n"_s) +
        utf8(u"\"一個有點長的題目，\r\n第二行\",甲,乙,丙,丁,\"1,2\",答對了,答錯了,\r\n"_s)
            .repeated(99);
    // Each blank row is four bytes, so the division fills the file up to at most three bytes short
    // of the limit. 99 riddles is the most a player may have, so this is a full set.
    QTest::newRow("a 1 MiB set of riddles")
        << full + QByteArray(" ,\r\n").repeated((race::kMaxSetBytes - full.size()) / 4) << true
        << QString();
}

// No input takes long, and each gives the problem that it should.
void QuestionSetsTest::outsideInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plays);
    QFETCH(QString, firstLine);
    // A larger input would be turned away for its size alone, and the test would no longer reach
    // the case it is meant for.
    QVERIFY(bytes.size() <= race::kMaxSetBytes);

    // The time covers the reading and both descriptions, since describing very many problems or a
    // very long cell could be slow as well.
    QElapsedTimer timer;
    timer.start();
    const SetReading reading = race::readQuestionSet(bytes);
    const QString description = race::describeProblems(reading);
    race::describeProblemsInEnglish(reading);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(bool(reading.set), plays);
    QVERIFY2(description.section(u'\n', 0, 0).startsWith(firstLine), qPrintable(description));
}

// Every fixture, and every input the fuzzer once found at fault, reads to a
// set or to problems, never to both or neither, and is described.
void QuestionSetsTest::everyFixtureReads()
{
    QDirIterator files(QStringLiteral(PELMORA_SET_FIXTURES), QDir::Files,
                       QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const SetReading reading = race::readQuestionSet(file.readAll());
        // Comparing the two truth values catches both cases at once: a set along with problems,
        // and no set without a problem to explain it.
        QVERIFY2(bool(reading.set) == reading.problems.isEmpty(), qPrintable(path));
        QCOMPARE(race::describeProblems(reading).isEmpty(),
                 reading.problems.isEmpty() && reading.warnings.isEmpty());
        ++read;
    }
    // spreadsheetFiles_data names five files. Without this check an empty or wrong directory would
    // run the loop zero times and pass.
    QVERIFY(read >= 5);
}

void QuestionSetsTest::draws()
{
    // 二 has no player and goes to both, in the order of the rows: player 1 gets 一 and 二, player 2
    // gets 二 and 三.
    const SetReading reading =
        race::readQuestionSet(utf8(u"題目,答案,玩家\n一,1,1\n二,2,\n三,3,2\n"_s));
    QVERIFY(reading.set);
    const race::QuestionSet &set = *reading.set;
    // One more than the number of riddles: two riddles give 3.
    QCOMPARE(set.divisor(1), std::int16_t(3));
    QCOMPARE(set.divisor(2), std::int16_t(3));
    QCOMPARE(set.entry(1, 1)->promptLines, QStringList{u"一"_s});
    QCOMPARE(set.entry(1, 2)->promptLines, QStringList{u"二"_s});
    QCOMPARE(set.entry(2, 2)->promptLines, QStringList{u"三"_s});
    // Entries run from 1 to the number of riddles. 0 and 3, on either side of the two riddles
    // here, give no entry.
    QVERIFY(!set.entry(1, 0));
    QVERIFY(!set.entry(2, 3));
    QVERIFY(set.entry(2, 1)->accepts(u"2"_s));
    // A reply is compared as it is, without trimming, although the codes in the file are trimmed
    // when read.
    QVERIFY(!set.entry(2, 1)->accepts(u" 2"_s));
}

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(QuestionSetsTest)
#include "tst_question_sets.moc"
