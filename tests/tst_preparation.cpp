// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// What start-up prepares on helper threads comes out exactly as what the main thread would have
// made itself: the same pixels for every picture, the same fonts for the first window. Pictures
// decoded only when their control first paints look and sit exactly as those decoded at once.
#include "runtime/application.h"
#include "runtime/controls.h"
#include "runtime/preparation.h"
#include "assets/pictures.h"
#include "tests/test_support.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The data functions below build their rows from this list, and a prepared run passes the whole
// list to applicationReady. One row therefore prepares all four pictures even though it checks a
// single one.
const QStringList kPictures{
    QString::fromLatin1(assets::kBoardBackground), QString::fromLatin1(assets::kTokenOne),
    QString::fromLatin1(assets::kTokenTwo), QString::fromLatin1(assets::kTitleBackground)};

// The reference goes through QPixmap, not straight to QImage, because the pictures it is compared
// with are pixmaps too. Any format conversion QPixmap makes then falls on both sides.
QImage decodedHere(const QString &path)
{
    return QPixmap(path).toImage();
}

// A resource that can't be opened gives an empty array. Its size row then fails rather than
// passes: the null image measures 0 by 0, while an empty file is expected to give QSize(), which
// is -1 by -1.
QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two constructors pass the same names and size and differ only in the type of the background,
// so any difference between two such forms comes from how the background was supplied.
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

// For a slot with a matching _data slot, QTest calls the data slot first and then runs the test
// once for each row. A new test has to be declared here as well, since QTest finds the slots
// through moc.
class TestPreparation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpLikeTheGame(); }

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
    void fontsResolveAsWithoutHelpers_data();
    void fontsResolveAsWithoutHelpers();
    void anUnusedPreparationEnds();
};

void TestPreparation::picturesAreTheSamePixels_data()
{
    // Each path gives two rows that must reach identical pixels, one with the helpers told to
    // decode and one without.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("prepared");
    for (const QString &path : kPictures) {
        QTest::newRow(qPrintable(path + QStringLiteral(", prepared"))) << path << true;
        QTest::newRow(qPrintable(path + QStringLiteral(", decoded on first use"))) << path << false;
    }
}

void TestPreparation::picturesAreTheSamePixels()
{
    QFETCH(QString, path);
    QFETCH(bool, prepared);
    const QImage expected = decodedHere(path);
    QVERIFY(!expected.isNull());

    // The object lives for one row, so no row starts with pictures another row prepared. It also
    // exists in the unprepared rows, where applicationReady is left out and rt::picture has to
    // manage without it.
    rt::StartupPreparation preparation;
    if (prepared)
        preparation.applicationReady(kPictures);
    const QImage first = rt::picture(path).toImage();
    QCOMPARE(first.size(), expected.size());
    // Size and format are compared before the pixels so that a failure says which of them differs.
    QCOMPARE(first.format(), expected.format());
    QCOMPARE(first, expected);
    // A prepared picture is handed out once; later windows decode their own, to the same pixels.
    QCOMPARE(rt::picture(path).toImage(), expected);
}

void TestPreparation::aPictureThatIsNotThereStaysEmpty()
{
    const QString missing = QStringLiteral(":/pictures/no_such_picture.jpg");
    rt::StartupPreparation preparation;
    // The missing path is handed to the helpers as well, so a failed decode there has to reach
    // rt::picture as a null pixmap and not as a wait without end.
    preparation.applicationReady({missing});
    QVERIFY(rt::picture(missing).isNull());
}

void TestPreparation::pictureSizeFromTheHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");
    for (const QString &path : kPictures)
        QTest::newRow(qPrintable(path)) << resourceBytes(path) << decodedHere(path).size();
    const QByteArray token = resourceBytes(QString::fromLatin1(assets::kTokenOne));
    // A complete 8 by 6 PNG that Qt can decode still has to give QSize(): the expected value shows
    // that the size is read from JPEG headers only.
    QByteArray png;
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QTest::newRow("a PNG file") << png << QSize();
    QTest::newRow("a JPEG file cut before its frame header") << token.left(30) << QSize();
    // The last two bytes state a segment length of 65535 in a file of six bytes, so a reader that
    // trusted it would step far past the end.
    QTest::newRow("a segment length that runs past the end")
        << QByteArray::fromHex("ffd8ffe0ffff") << QSize();
    QTest::newRow("an empty file") << QByteArray() << QSize();
}

void TestPreparation::pictureSizeFromTheHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // The name has no suffix, so the result can depend only on the bytes written.
    const QString path = directory.filePath(QStringLiteral("picture"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes; without it pictureSize could open a file that is still
    // empty.
    file.close();
    QCOMPARE(rt::pictureSize(path), expected);
}

void TestPreparation::aControlDecodingOnFirstPaintLooksTheSame_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("player one's token") << QString::fromLatin1(assets::kTokenOne);
    QTest::newRow("player two's token") << QString::fromLatin1(assets::kTokenTwo);
    QTest::newRow("a picture that is not there") << QStringLiteral(":/pictures/none.jpg");
}

void TestPreparation::aControlDecodingOnFirstPaintLooksTheSame()
{
    QFETCH(QString, path);
    QWidget window;
    rt::Image atOnce(&window, QStringLiteral("a"), 1680, 4680.f, QPixmap(path));
    rt::Image onFirstPaint(&window, QStringLiteral("b"), 1680, 4680.f, path);
    // Placed and sized before anything is painted.
    QCOMPARE(onFirstPaint.geometry(), atOnce.geometry());
    // grab() renders the widget, which makes this the first paint of onFirstPaint. The geometry
    // check has to stay above it to prove that the size was known earlier.
    QCOMPARE(onFirstPaint.grab().toImage(), atOnce.grab().toImage());
    // Moving the control after its picture is decoded must keep its left edge and its size.
    // Positions are given at 15 units to the pixel: 4200 / 15 = 280 for the top and 1680 / 15 =
    // 112 for the left.
    onFirstPaint.setTop(4200.f);
    QCOMPARE(onFirstPaint.geometry().topLeft(), QPoint(112, 280));
    QCOMPARE(onFirstPaint.size(), atOnce.size());
}

void TestPreparation::aWindowDecodingOnFirstPaintLooksTheSame()
{
    const QString path = QString::fromLatin1(assets::kTitleBackground);
    // The braces matter: with parentheses this line would declare a function that takes a QPixmap
    // named path.
    PlainForm atOnce{QPixmap(path)};
    PlainForm onFirstPaint{path};
    QCOMPARE(onFirstPaint.size(), atOnce.size());
    const QImage expected = atOnce.grab().toImage();
    QCOMPARE(onFirstPaint.grab().toImage(), expected);
    // Painted again from the picture it kept.
    QCOMPARE(onFirstPaint.grab().toImage(), expected);
}

void TestPreparation::facesAreAskedForByTheirInstalledName_data()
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

void TestPreparation::facesAreAskedForByTheirInstalledName()
{
    QFETCH(QString, face);
    QFETCH(QString, askedFor);
    const QFont font = rt::pixelFont(face, 12);
    // QFont::family() returns the name that was asked for, while QFontInfo below returns the face
    // that was matched. Both are checked, since a right match could hide a wrong request.
    QCOMPARE(font.family(), askedFor);
    // Drawn with the face that asking for the family itself would give.
    QFont unresolved(face);
    unresolved.setPixelSize(12);
    QCOMPARE(QFontInfo(font).family(), QFontInfo(unresolved).family());
}

void TestPreparation::fontsResolveAsWithoutHelpers_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("the list and the dialogs") << QStringLiteral("新細明體") << 12 << false;
    QTest::newRow("the title screen's labels") << QStringLiteral("新細明體") << 15 << false;
    QTest::newRow("the answer buttons") << QStringLiteral("新細明體") << 15 << true;
    QTest::newRow("the leave button") << QStringLiteral("標楷體") << 16 << false;
}

void TestPreparation::fontsResolveAsWithoutHelpers()
{
    QFETCH(QString, face);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    // Making the QFont only records the request. The match happens when QFontInfo is built, which
    // is after applicationReady has started the helpers.
    const QFont font = rt::pixelFont(face, pixelSize, bold);

    rt::StartupPreparation preparation;
    preparation.applicationReady({});
    const QFontInfo info(font);
    // The stand-ins installed by the game's set-up, whichever thread filled the database.
    const QString expected = face == QStringLiteral("標楷體") ? QStringLiteral("AR PL UKai TW")
                                                              : QStringLiteral("AR PL UMing TW");
    QCOMPARE(info.family(), expected);
    QCOMPARE(info.pixelSize(), pixelSize);
    QCOMPARE(info.bold(), bold);
}

void TestPreparation::anUnusedPreparationEnds()
{
    // Start-up can end before the application is ready: the helpers must not wait for it.
    QElapsedTimer clock;
    clock.start();
    {
        // The object is destroyed at the closing brace without applicationReady having been
        // called, so its destructor has to end the helpers by itself.
        rt::StartupPreparation preparation;
    }
    // Nothing is left for a window to wait for.
    rt::awaitPreparedFonts();
    // The limit catches a slow end only. A helper that waited forever would hang the test before
    // this line is reached.
    QVERIFY(clock.elapsed() < 5000);
}

// The application object this macro creates is needed by the pixmaps and widgets above.
QTEST_MAIN(TestPreparation)
#include "tst_preparation.moc"
