// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "race/big5.h"

#include <QByteArray>
#include <QString>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// Code page 950 as Excel writes it on a Traditional Chinese Windows, through
// the converter of the platform the test runs on.
class TestBig5 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesBig5_data();
    void decodesBig5();
    void refusesWhatIsNotBig5_data();
    void refusesWhatIsNotBig5();
    void decodesALongText();
};

void TestBig5::decodesBig5_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Empty input is valid: the test wants an optional holding an empty string, not an empty
    // optional.
    QTest::newRow("nothing") << QByteArray() << QString();
    QTest::newRow("ASCII alone") << "prompt,answer\r\n"_ba << u"prompt,answer\r\n"_s;
    QTest::newRow("two characters") << "\xA4\xA4\xA4\xE5"_ba << u"中文"_s;
    QTest::newRow("the euro sign of code page 950") << "\xA3\xE1"_ba << u"€"_s;
    QTest::newRow("the additions of code page 950 at F9D6 and F9FE")
        << "\xF9\xD6\xF9\xFE"_ba << u"碁▓"_s;
    QTest::newRow("full-width punctuation") << "\xA1\x41\xA1\x42\xA1\x40"_ba << u"，、\u3000"_s;
    // Trail bytes can fall in the ASCII range: the row opens with C3 44 for 題, and 44 alone would
    // be the letter D. Only reading in pairs keeps such bytes apart from real commas and line
    // breaks.
    QTest::newRow("a header and a row of a set with line breaks")
        << QByteArray::fromHex("c344a5d82cb5aaaed70d0aa5c9a4732ca5c9a473a142a658c577a4730d0a")
        << u"題目,答案\r\n玉山,玉山、合歡山\r\n"_s;
    // The length is given because this constructor would otherwise stop at the first NUL and keep
    // two bytes of the five.
    QTest::newRow("a NUL between two characters")
        << QByteArray("\xA4\xA4\x00\xA4\xE5", 5) << u"中\u0000文"_s;
}

void TestBig5::decodesBig5()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::optional<QString> decoded = race::decodeBig5(bytes);
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, text);
}

void TestBig5::refusesWhatIsNotBig5_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a lead byte at the end") << "\xA4\xA4\xA4"_ba;
    QTest::newRow("a lead byte before a space") << "\xA4\x20\xA4\xE5"_ba;
    QTest::newRow("a lead byte before a line break") << "\xA4\xA4\xA4\n"_ba;
    // The first pair is good, so this row asks that one unknown pair refuse the whole text.
    QTest::newRow("a code the table lacks") << "\xA4\xA4\xA3\xC0"_ba;
    QTest::newRow("UTF-8 of 中文, whose last pair is no Big5") << "\xE4\xB8\xAD\xE6\x96\x87"_ba;
}

void TestBig5::refusesWhatIsNotBig5()
{
    QFETCH(QByteArray, bytes);
    const std::optional<QString> decoded = race::decodeBig5(bytes);
    // value_or gives the message a string without dereferencing an empty optional, which is the
    // passing case.
    QVERIFY2(!decoded.has_value(), qPrintable(u"decoded as "_s + decoded.value_or(QString())));
}

// A file as large as a set may be, every character of it double-byte: all
// of it comes out, none cut at a buffer's end.
void TestBig5::decodesALongText()
{
    // 2 bytes times 524288 make 1048576 bytes, which must decode to 524288 characters.
    const QByteArray bytes = "\xA4\xA4"_ba.repeated(1 << 19);
    const std::optional<QString> decoded = race::decodeBig5(bytes);
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->size(), qsizetype(1) << 19);
    // The size alone would not notice a wrong character of the same length, so every one is
    // compared.
    QVERIFY(decoded->count(u'中') == decoded->size());
}

QTEST_GUILESS_MAIN(TestBig5)
#include "tst_big5.moc"
