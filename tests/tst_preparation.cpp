// What start-up prepares on helper threads comes out exactly as what the main thread would have
// made itself: the same pixels for every picture, the same fonts for the first window.
#include "runtime/application.h"
#include "runtime/controls.h"
#include "runtime/preparation.h"
#include "screens/pictures.h"
#include "tests/test_support.h"

#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

const QStringList kPictures{
    QString::fromLatin1(screens::kBoardBackground), QString::fromLatin1(screens::kTokenOne),
    QString::fromLatin1(screens::kTokenTwo), QString::fromLatin1(screens::kTitleBackground)};

QImage decodedHere(const QString &path)
{
    return QPixmap(path).toImage();
}

} // namespace

class TestPreparation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpLikeTheGame(); }

    void picturesAreTheSamePixels_data();
    void picturesAreTheSamePixels();
    void aPictureThatIsNotThereStaysEmpty();
    void fontsResolveAsWithoutHelpers_data();
    void fontsResolveAsWithoutHelpers();
    void anUnusedPreparationEnds();
};

void TestPreparation::picturesAreTheSamePixels_data()
{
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

    rt::StartupPreparation preparation;
    if (prepared)
        preparation.applicationReady(kPictures);
    const QImage first = rt::picture(path).toImage();
    QCOMPARE(first.size(), expected.size());
    QCOMPARE(first.format(), expected.format());
    QCOMPARE(first, expected);
    // A prepared picture is handed out once; later windows decode their own, to the same pixels.
    QCOMPARE(rt::picture(path).toImage(), expected);
}

void TestPreparation::aPictureThatIsNotThereStaysEmpty()
{
    const QString missing = QStringLiteral(":/pictures/no_such_picture.jpg");
    rt::StartupPreparation preparation;
    preparation.applicationReady({missing});
    QVERIFY(rt::picture(missing).isNull());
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
        rt::StartupPreparation preparation;
    }
    QVERIFY(clock.elapsed() < 5000);
}

QTEST_MAIN(TestPreparation)
#include "tst_preparation.moc"
