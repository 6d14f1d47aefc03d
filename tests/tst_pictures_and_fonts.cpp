// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Pictures decoded only when their control or window first paints look and sit exactly as those
// decoded at once, and each picture's size is known from its header before it is decoded. Fonts
// are asked for by the installed face that draws them.
#include "assets/pictures.h"
#include "runtime/application.h"
#include "runtime/controls.h"
#include "tests/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Rows for both picturesAreTheSamePixels and pictureSizeFromTheHeader are made from this list, so
// a picture added here gets both checks. It is built before main runs, so it may hold only paths:
// a QPixmap needs the application object to exist first.
const QStringList kPictures{
    QString::fromLatin1(assets::kBoardBackground), QString::fromLatin1(assets::kTokenOne),
    QString::fromLatin1(assets::kTokenTwo), QString::fromLatin1(assets::kTitleBackground)};

// The reference decoding goes through QPixmap rather than straight to QImage, so that any
// conversion to the platform's pixmap format is the same on both sides of a comparison. A path
// that does not decode gives a null image, whose size is 0 by 0.
QImage decodedHere(const QString &path)
{
    return QPixmap(path).toImage();
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both constructors pass the same names and dimensions to rt::Form, so two instances differ only
// in whether the background arrives as a decoded pixmap or as a path.
class PlainForm : public rt::Form
{
public:
    explicit PlainForm(const QPixmap &background)
        : rt::Form(QStringLiteral("f"), QStringLiteral("f"), 4665, 2985, background)
    {
    }
    explicit PlainForm(const QString &backgroundPath)
        : rt::Form(QStringLiteral("f"), QStringLiteral("f"), 4665, 2985, backgroundPath)
    {
    }
};

} // namespace

// Qt Test pairs each slot with the one of the same name plus "_data" and runs it once per row, so
// the two must be renamed together.
class TestPicturesAndFonts : public testing::GameTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void picturesAreTheSamePixels_data();
    void picturesAreTheSamePixels();
    void aPictureThatIsNotThereStaysEmpty();
    void pictureSizeFromTheHeader_data();
    void pictureSizeFromTheHeader();
    void aControlDecodingOnFirstPaintLooksTheSame_data();
    void aControlDecodingOnFirstPaintLooksTheSame();
    void aWindowDecodingOnFirstPaintLooksTheSame();
    void facesAreAskedForByTheirInstalledName_data();
    void facesAreAskedForByTheirInstalledName();
    void fontsResolveToTheStandIns_data();
    void fontsResolveToTheStandIns();
};

void TestPicturesAndFonts::picturesAreTheSamePixels_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : kPictures)
        QTest::newRow(qPrintable(path)) << path;
}

void TestPicturesAndFonts::picturesAreTheSamePixels()
{
    QFETCH(QString, path);
    const QImage expected = decodedHere(path);
    // Without this check two null images would compare equal and a missing resource would pass.
    QVERIFY(!expected.isNull());

    const QImage first = rt::picture(path).toImage();
    QCOMPARE(first.size(), expected.size());
    QCOMPARE(first.format(), expected.format());
    QCOMPARE(first, expected);
    // Each window decodes its own, to the same pixels.
    QCOMPARE(rt::picture(path).toImage(), expected);
}

void TestPicturesAndFonts::aPictureThatIsNotThereStaysEmpty()
{
    const QString missing = QStringLiteral(":/pictures/no_such_picture.jpg");
    QVERIFY(rt::picture(missing).isNull());
}

void TestPicturesAndFonts::pictureSizeFromTheHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");
    // A resource that failed to load would expect 0 by 0 here, which differs from the invalid
    // QSize() of the broken files below.
    for (const QString &path : kPictures)
        QTest::newRow(qPrintable(path)) << resourceBytes(path) << decodedHere(path).size();
    const QByteArray token = resourceBytes(QString::fromLatin1(assets::kTokenOne));
    QByteArray png;
    {
        // A new QImage has uninitialised pixels, so it is filled before saving. The format is
        // named in save() because a buffer has no file suffix to infer it from.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QTest::newRow("a PNG file, by its own header") << png << QSize(8, 6);
    // The start-of-image marker takes 2 bytes and a JFIF APP0 segment at least 18, so 30 bytes
    // leave at most 10 for whatever follows.
    QTest::newRow("a JPEG file cut before its frame header") << token.left(30) << QSize();
    // The length bytes ffff claim 65535 bytes from offset 4, but the file ends at offset 6.
    QTest::newRow("a segment length that runs past the end")
        << QByteArray::fromHex("ffd8ffe0ffff") << QSize();
    QTest::newRow("an empty file") << QByteArray() << QSize();
}

void TestPicturesAndFonts::pictureSizeFromTheHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The name has no suffix, so the picture's type has to be found from its content.
    const QString path = directory.filePath(QStringLiteral("picture"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes to disk before pictureSize opens the same path.
    file.close();
    QCOMPARE(rt::pictureSize(path), expected);
}

void TestPicturesAndFonts::aControlDecodingOnFirstPaintLooksTheSame_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("player one's token") << QString::fromLatin1(assets::kTokenOne);
    QTest::newRow("player two's token") << QString::fromLatin1(assets::kTokenTwo);
    QTest::newRow("a picture that is not there") << QStringLiteral(":/pictures/none.jpg");
}

void TestPicturesAndFonts::aControlDecodingOnFirstPaintLooksTheSame()
{
    QFETCH(QString, path);
    // Declared before the two controls, the window is destroyed after them.
    QWidget window;
    rt::Image atOnce(&window, QStringLiteral("a"), 1680, 4680.f, QPixmap(path));
    rt::Image onFirstPaint(&window, QStringLiteral("b"), 1680, 4680.f, path);
    // Placed and sized before anything is painted.
    QCOMPARE(onFirstPaint.geometry(), atOnce.geometry());
    // The first grab() paints the control, so it has to come after the geometry comparison;
    // otherwise that would no longer show that the size is known before painting.
    QCOMPARE(onFirstPaint.grab().toImage(), atOnce.grab().toImage());
    onFirstPaint.setTop(4200.f);
    // Positions are given at 15 units to the pixel: 1680 / 15 = 112 and 4200 / 15 = 280. Moving
    // the control after its first paint must leave its size alone.
    QCOMPARE(onFirstPaint.geometry().topLeft(), QPoint(112, 280));
    QCOMPARE(onFirstPaint.size(), atOnce.size());
}

void TestPicturesAndFonts::aWindowDecodingOnFirstPaintLooksTheSame()
{
    const QString path = QString::fromLatin1(assets::kTitleBackground);
    // The braces matter: with parentheses, PlainForm atOnce(QPixmap(path)) would declare a
    // function taking a QPixmap named path.
    PlainForm atOnce{QPixmap(path)};
    PlainForm onFirstPaint{path};
    QCOMPARE(onFirstPaint.size(), atOnce.size());
    const QImage expected = atOnce.grab().toImage();
    QCOMPARE(onFirstPaint.grab().toImage(), expected);
    // Painted again from the picture it kept.
    QCOMPARE(onFirstPaint.grab().toImage(), expected);
}

void TestPicturesAndFonts::facesAreAskedForByTheirInstalledName_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("askedFor");
    QTest::newRow("a face with an installed stand-in")
        << QStringLiteral("新細明體") << QStringLiteral("AR PL UMing TW");
    QTest::newRow("the other face with an installed stand-in")
        << QStringLiteral("標楷體") << QStringLiteral("AR PL UKai TW");
    QTest::newRow("an installed face")
        << QStringLiteral("AR PL UKai TW") << QStringLiteral("AR PL UKai TW");
    QTest::newRow("a face nobody has, with no stand-in")
        << QStringLiteral("Pelmora Missing Face") << QStringLiteral("Pelmora Missing Face");
}

void TestPicturesAndFonts::facesAreAskedForByTheirInstalledName()
{
    QFETCH(QString, face);
    QFETCH(QString, askedFor);
    const QFont font = rt::pixelFont(face, 12);
    // QFont::family() is the name asked for, whereas QFontInfo below reports the face the system
    // actually matched.
    QCOMPARE(font.family(), askedFor);
    // Drawn with the face that asking for the family itself would give.
    QFont unresolved(face);
    unresolved.setPixelSize(12);
    // For the missing face both sides fall back to whatever the system picks, so that face needs
    // no name here.
    QCOMPARE(QFontInfo(font).family(), QFontInfo(unresolved).family());
}

void TestPicturesAndFonts::fontsResolveToTheStandIns_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("the list and the dialogs") << QStringLiteral("新細明體") << 12 << false;
    QTest::newRow("the title screen's labels") << QStringLiteral("新細明體") << 15 << false;
    QTest::newRow("the answer buttons") << QStringLiteral("新細明體") << 15 << true;
    QTest::newRow("the leave button") << QStringLiteral("標楷體") << 16 << false;
}

void TestPicturesAndFonts::fontsResolveToTheStandIns()
{
    QFETCH(QString, face);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    const QFont font = rt::pixelFont(face, pixelSize, bold);
    const QFontInfo info(font);
    // The stand-ins installed by the game's set-up.
    const QString expected = face == QStringLiteral("標楷體") ? QStringLiteral("AR PL UKai TW")
                                                              : QStringLiteral("AR PL UMing TW");
    QCOMPARE(info.family(), expected);
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
}

// Creates the QApplication before any slot or data function runs, which the pixmaps, widgets and
// fonts above depend on.
QTEST_MAIN(TestPicturesAndFonts)
#include "tst_pictures_and_fonts.moc"
