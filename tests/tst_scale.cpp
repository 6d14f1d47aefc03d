// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// Both windows on a screen of two device pixels to a logical pixel (run with
// QT_SCALE_FACTOR=2): the layout in twips holds in logical pixels, and what is
// drawn is the same picture with every logical pixel doubled, so the ladder
// lines stay sharp, one logical pixel wide.
#include "runtime/application.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/title.h"
#include "tests/colour_facts.h"
#include "tests/screen_support.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <algorithm>

namespace {

constexpr int kRatio = 2;

QWidget &window(bool onBoard)
{
    if (onBoard)
        return testing::enterTheBoard();
    return testing::startTheGame();
}

// The window drawn one device pixel to a logical pixel.
QImage drawnAtRatioOne(QWidget &window)
{
    QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(1);
    picture.fill(Qt::magenta);
    window.render(&picture);
    return picture;
}

// Where the window grabbed at the screen's ratio is not the window drawn at
// ratio one with each pixel doubled, outside the given areas (which hold
// text, drawn finer on a finer screen); empty when it is.
QString firstDifference(QWidget &window, const QList<QRect> &textAreas)
{
    const QImage reference = drawnAtRatioOne(window);
    const QImage grabbed = window.grab().toImage();
    if (grabbed.size() != reference.size() * kRatio)
        return QStringLiteral("grabbed %1×%2").arg(grabbed.width()).arg(grabbed.height());
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QPoint logical(x, y);
            if (std::any_of(textAreas.begin(), textAreas.end(),
                            [&](const QRect &area) { return area.contains(logical); }))
                continue;
            const QRgb expected = reference.pixel(logical);
            for (int dy = 0; dy < kRatio; ++dy)
                for (int dx = 0; dx < kRatio; ++dx)
                    if (grabbed.pixel(x * kRatio + dx, y * kRatio + dy) != expected)
                        return QStringLiteral("logical pixel (%1, %2)").arg(x).arg(y);
        }
    }
    return QString();
}

} // namespace

class TestScale : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void answerButtonsLookBold_data();
    void answerButtonsLookBold();
    void initTestCase();

    void layoutInLogicalPixels_data();
    void layoutInLogicalPixels();
    void windowsAreDoubledPixelForPixel_data();
    void windowsAreDoubledPixelForPixel();
    void ladderLinesAreTwoDevicePixelsWide_data();
    void ladderLinesAreTwoDevicePixelsWide();
    void labelTextStaysSmooth();
};

void TestScale::initTestCase()
{
    testing::setUpLikeTheGame();
    QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), qreal(kRatio)),
             "run with QT_SCALE_FACTOR=2 in the environment");
}

void TestScale::layoutInLogicalPixels_data()
{
    QTest::addColumn<bool>("onBoard");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("the board") << true << "Form1" << QRect(0, 0, 423, 394);
    QTest::newRow("player one's answer button") << true << "Command1" << QRect(32, 336, 49, 33);
    QTest::newRow("player two's answer button") << true << "Command2" << QRect(336, 336, 49, 33);
    QTest::newRow("the leave button") << true << "Command3" << QRect(168, 0, 89, 25);
    QTest::newRow("player one's token") << true << "Image1" << QRect(112, 312, 57, 65);
    QTest::newRow("player two's token") << true << "Image2" << QRect(256, 312, 57, 65);
    QTest::newRow("the title screen") << false << "Form2" << QRect(0, 0, 311, 199);
    QTest::newRow("the list") << false << "List1" << QRect(32, 16, 241, 100);
    QTest::newRow("the enter label") << false << "Label1" << QRect(24, 144, 65, 17);
    QTest::newRow("the leave label") << false << "Label2" << QRect(216, 144, 65, 17);
}

void TestScale::layoutInLogicalPixels()
{
    QFETCH(bool, onBoard);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QWidget &shown = window(onBoard);
    QVERIFY(shown.isVisible());
    QCOMPARE(shown.devicePixelRatio(), qreal(kRatio));
    QWidget *control = shown.objectName() == name ? &shown : shown.findChild<QWidget *>(name);
    QVERIFY(control);
    if (control == &shown) {
        QCOMPARE(control->size(), geometry.size());
        QCOMPARE(control->minimumSize(), control->maximumSize());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    const QPixmap grabbed = control->grab();
    QCOMPARE(grabbed.devicePixelRatio(), qreal(kRatio));
    QCOMPARE(grabbed.size(), geometry.size() * kRatio);
}

void TestScale::windowsAreDoubledPixelForPixel_data()
{
    QTest::addColumn<bool>("onBoard");
    QTest::newRow("the board, ladders and tokens") << true;
    QTest::newRow("the title screen's background") << false;
}

void TestScale::windowsAreDoubledPixelForPixel()
{
    QFETCH(bool, onBoard);
    QWidget &shown = window(onBoard);
    QList<QRect> textAreas;
    for (const char *name : {"Command1", "Command2", "Command3", "List1", "Label1", "Label2"})
        if (auto *control = shown.findChild<QWidget *>(QLatin1String(name)))
            textAreas.append(control->geometry());
    QCOMPARE(textAreas.size(), 3);
    if (onBoard) {
        // The ladders are really there to be compared.
        const QImage reference = drawnAtRatioOne(shown);
        const QColor ink = testing::kWindowText;
        int inked = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x)
                inked += reference.pixelColor(x, y) == ink;
        QVERIFY2(inked > 1000, qPrintable(QString::number(inked)));
    }
    const QString difference = firstDifference(shown, textAreas);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestScale::ladderLinesAreTwoDevicePixelsWide_data()
{
    QTest::addColumn<QPoint>("linePixel");
    QTest::addColumn<QPoint>("across");
    QTest::newRow("left rail's outer edge") << QPoint(104, 200) << QPoint(1, 0);
    QTest::newRow("right rail's outer side") << QPoint(176, 200) << QPoint(1, 0);
    QTest::newRow("rung 1's front top edge") << QPoint(140, 88) << QPoint(0, 1);
    QTest::newRow("rung 7's top face back edge") << QPoint(140, 272) << QPoint(0, 1);
    QTest::newRow("left rail's top face slant") << QPoint(108, 60) << QPoint(1, 0);
    QTest::newRow("ladder two's rung 2 front edge") << QPoint(284, 120) << QPoint(0, 1);
}

void TestScale::ladderLinesAreTwoDevicePixelsWide()
{
    QFETCH(QPoint, linePixel);
    QFETCH(QPoint, across);
    QWidget &board = window(true);
    const QImage grabbed = board.grab().toImage();
    const QImage background(QStringLiteral(":/pictures/board_background.jpg"));
    const QColor ink = testing::kWindowText;

    // Walk across the line through the middle of the logical pixel, six
    // device pixels either side: the ink lies on exactly the two device
    // pixels of that logical pixel, and everything beside it is the
    // background, with no blend of the two.
    const QPoint start = linePixel * kRatio;
    QList<int> inked;
    for (int step = -6; step <= 7; ++step) {
        const QPoint device = start + across * step;
        const QColor seen = grabbed.pixelColor(device);
        if (seen == ink) {
            inked.append(step);
            continue;
        }
        const QPoint logical(device.x() / kRatio, device.y() / kRatio);
        QCOMPARE(seen, background.pixelColor(logical));
    }
    QCOMPARE(inked, QList<int>({0, 1}));
}

void TestScale::labelTextStaysSmooth()
{
    // At 30 device pixels the face has no bitmap strike: the labels' glyphs
    // are antialiased outlines, whose edges blend yellow into black.
    QWidget &title = window(false);
    for (const char *name : {"Label1", "Label2"}) {
        auto *label = title.findChild<QWidget *>(QLatin1String(name));
        QVERIFY(label);
        const QImage shot = label->grab().toImage();
        QCOMPARE(shot.size(), label->size() * kRatio);
        const QList<QColor> inked = testing::inkOf(shot);
        const qsizetype ink = inked.size();
        const qsizetype pure = inked.count(QColor(255, 255, 0));
        const qsizetype blends = std::count_if(inked.begin(), inked.end(), [](QColor c) {
            return c.blue() == 0 && c.red() == c.green() && c.red() < 255;
        });
        QVERIFY2(pure > 100, qPrintable(QString::number(pure)));
        QVERIFY2(blends * 5 > ink, qPrintable(QStringLiteral("%1 of %2").arg(blends).arg(ink)));
    }
}

void TestScale::answerButtonsLookBold_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("player one's answer button") << "Command1";
    QTest::newRow("player two's answer button") << "Command2";
}

void TestScale::answerButtonsLookBold()
{
    QFETCH(QString, name);
    testing::expectLooksBold(testing::enterTheBoard(), name);
}

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
