// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The four pictures compiled into pelmora_assets: baseline 24-bit JPEG files of the sizes the
// screens are laid out for, marked 96 dots per inch, and token pictures on their blue ground.

#include <QByteArray>
#include "assets/pictures.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// What the headers of a JPEG file say, gathered by walking all of its markers.
struct JpegFacts
{
    QString error;           // empty when the file is well formed
    QList<int> frameMarkers; // every start-of-frame marker met (0xC0..0xCF, bar DHT/JPG/DAC)
    int precision = -1;      // from the frame header
    int width = -1;
    int height = -1;
    int components = -1;
    bool jfif = false;     // an APP0 "JFIF" segment was found
    int densityUnits = -1; // 1: dots per inch
    int densityX = -1;
    int densityY = -1;
};

int byteAt(const QByteArray &data, qsizetype i)
{
    return static_cast<unsigned char>(data.at(i));
}

int wordAt(const QByteArray &data, qsizetype i)
{
    return byteAt(data, i) << 8 | byteAt(data, i + 1);
}

bool isFrameMarker(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

JpegFacts readJpeg(const QByteArray &data)
{
    JpegFacts facts;
    if (data.size() < 4 || byteAt(data, 0) != 0xFF || byteAt(data, 1) != 0xD8) {
        facts.error = QStringLiteral("no start-of-image marker");
        return facts;
    }
    qsizetype i = 2;
    while (true) {
        if (i + 1 >= data.size()) {
            facts.error = QStringLiteral("no end-of-image marker");
            return facts;
        }
        if (byteAt(data, i) != 0xFF) {
            facts.error = QStringLiteral("expected a marker at offset %1").arg(i);
            return facts;
        }
        while (i + 1 < data.size() && byteAt(data, i + 1) == 0xFF)
            ++i; // fill bytes
        const int marker = byteAt(data, i + 1);
        i += 2;
        if (marker == 0xD9)
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (i + 2 > data.size()) {
            facts.error = QStringLiteral("truncated segment 0x%1").arg(marker, 2, 16);
            return facts;
        }
        const int length = wordAt(data, i);
        if (length < 2 || i + length > data.size()) {
            facts.error = QStringLiteral("bad length of segment 0x%1").arg(marker, 2, 16);
            return facts;
        }
        const QByteArray segment = data.mid(i + 2, length - 2);

        if (isFrameMarker(marker)) {
            facts.frameMarkers.append(marker);
            if (segment.size() < 6) {
                facts.error = QStringLiteral("short frame header");
                return facts;
            }
            facts.precision = byteAt(segment, 0);
            facts.height = wordAt(segment, 1);
            facts.width = wordAt(segment, 3);
            facts.components = byteAt(segment, 5);
        } else if (marker == 0xE0 && segment.startsWith(QByteArray("JFIF\0", 5)) &&
                   segment.size() >= 12) {
            facts.jfif = true;
            facts.densityUnits = byteAt(segment, 7);
            facts.densityX = wordAt(segment, 8);
            facts.densityY = wordAt(segment, 10);
        }
        i += length;

        if (marker == 0xDA) {
            // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
            while (i + 1 < data.size()) {
                if (byteAt(data, i) == 0xFF) {
                    const int next = byteAt(data, i + 1);
                    if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7) && next != 0xFF)
                        break;
                }
                ++i;
            }
        }
    }
    if (i != data.size())
        facts.error = QStringLiteral("%1 bytes after the end-of-image marker").arg(data.size() - i);
    return facts;
}

const QColor tokenGround = QColor::fromRgb(assets::kTokenGround);

// Largest difference in any channel.
int distance(QRgb pixel, const QColor &colour)
{
    return std::max({std::abs(qRed(pixel) - colour.red()), std::abs(qGreen(pixel) - colour.green()),
                     std::abs(qBlue(pixel) - colour.blue())});
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private:
    static void pictureRows()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("token");

        QTest::newRow("board background")
            << QStringLiteral(":/pictures/board_background.jpg") << 443 << 396 << false;
        QTest::newRow("player one token")
            << QStringLiteral(":/pictures/token_one.jpg") << 57 << 65 << true;
        QTest::newRow("player two token")
            << QStringLiteral(":/pictures/token_two.jpg") << 57 << 65 << true;
        QTest::newRow("title background")
            << QStringLiteral(":/pictures/title_background.jpg") << 315 << 201 << false;
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

private slots:
    void baselineJpegHeaders_data() { pictureRows(); }

    void baselineJpegHeaders()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(int, height);

        const QByteArray data = bytesOf(path);
        QVERIFY2(!data.isEmpty(), qPrintable(path + QStringLiteral(" is missing or empty")));

        const JpegFacts facts = readJpeg(data);
        QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));

        // One frame, and it is baseline: no progressive, lossless or extended frames.
        QCOMPARE(facts.frameMarkers, QList<int>{0xC0});
        QCOMPARE(facts.precision, 8);
        QCOMPARE(facts.components, 3);
        QCOMPARE(facts.width, width);
        QCOMPARE(facts.height, height);

        QVERIFY2(facts.jfif, "no JFIF APP0 segment");
        QCOMPARE(facts.densityUnits, 1);
        QCOMPARE(facts.densityX, 96);
        QCOMPARE(facts.densityY, 96);
    }

    void decodedPixels_data() { pictureRows(); }

    void decodedPixels()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, token);

        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" does not decode")));
        QCOMPARE(image.size(), QSize(width, height));
        QVERIFY(!image.hasAlphaChannel());
        QVERIFY(!image.isGrayscale());

        if (!token)
            return;

        // The ground shows at every corner, as flat as the JPEG coding allows.
        constexpr int tolerance = 6;
        const QPoint corners[] = {{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
        for (const QPoint &corner : corners) {
            const QRgb pixel = image.pixel(corner);
            QVERIFY2(distance(pixel, tokenGround) <= tolerance,
                     qPrintable(QStringLiteral("corner (%1, %2) is %3, not the ground")
                                    .arg(corner.x())
                                    .arg(corner.y())
                                    .arg(QColor(pixel).name())));
        }

        // A figure stands in the middle: most of the centre is something other than ground.
        const QRect centre(width / 2 - 8, height / 2 - 10, 16, 20);
        int figure = 0;
        for (int y = centre.top(); y <= centre.bottom(); ++y)
            for (int x = centre.left(); x <= centre.right(); ++x)
                figure += distance(image.pixel(x, y), tokenGround) > 60 ? 1 : 0;
        QVERIFY2(figure * 2 > centre.width() * centre.height(),
                 qPrintable(QStringLiteral("only %1 figure pixels in the centre").arg(figure)));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
