// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The guards against the desktop that can be shown inside one process: which
// window system a session is given, and the quiet return of a window from
// its own dialog.

#include "platform/dialog_return.h"
#include "platform/window_system.h"
#include "runtime/form.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void waylandSessionsRunOnX11WhereTheyCan_data();
    void waylandSessionsRunOnX11WhereTheyCan();

    void returnFromOwnDialogIsQuiet_data();
    void returnFromOwnDialogIsQuiet();
};

void TestPlatform::initTestCase()
{
    platform::quietReturnsFromDialogs();
}

void TestPlatform::waylandSessionsRunOnX11WhereTheyCan_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("platform");
    const QByteArray xcbFirst("xcb;wayland");
    QTest::newRow("Wayland with XWayland")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
        << xcbFirst;
    QTest::newRow("a Wayland display without a session type")
        << QByteArray() << QByteArray(":1") << QByteArray("wayland-1") << QByteArray() << xcbFirst;
    QTest::newRow("a Wayland session type without a display name")
        << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("wayland") << xcbFirst;
    QTest::newRow("Wayland without XWayland")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray();
    QTest::newRow("an X11 session")
        << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("x11") << QByteArray();
    QTest::newRow("the player chose Wayland")
        << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0")
        << QByteArray("wayland") << QByteArray();
    QTest::newRow("the player chose X11")
        << QByteArray("xcb") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray();
    QTest::newRow("an empty choice is none")
        << QByteArray("") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
        << xcbFirst;
    QTest::newRow("no session at all")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
}

void TestPlatform::waylandSessionsRunOnX11WhereTheyCan()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, x11);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, platform);
    QCOMPARE(platform::platformFor({chosen, x11, wayland, sessionType}), platform);
}

namespace {

// A form of the game's size with nothing on it.
class BareForm : public rt::Form
{
public:
    BareForm() : rt::Form(QStringLiteral("f"), QStringLiteral("f"), 4665, 2985, QPixmap()) {}
};

// What an application-wide watcher that tells a screen reader of activations
// (Qt's AT-SPI bridge) sees: the windows whose activation came from the
// window system, as the system sends it.
class ActivationSpy : public QObject
{
public:
    QList<QObject *> toldActive;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && event->spontaneous())
            toldActive << watched;
        return false;
    }
};

// How many times a window itself is told it became active.
class ActivationCount : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return false;
    }
};

enum BeforeActivation {
    OwnDialogClosed,
    NothingClosed,
    OtherWindowsDialogClosed,
    OtherWindowFirst
};

} // namespace

void TestPlatform::returnFromOwnDialogIsQuiet_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("told");
    QTest::newRow("back from its own dialog") << int(OwnDialogClosed) << false;
    QTest::newRow("activated with no dialog before") << int(NothingClosed) << true;
    QTest::newRow("after another window's dialog") << int(OtherWindowsDialogClosed) << true;
    QTest::newRow("after its dialog, once another window was active")
        << int(OtherWindowFirst) << true;
}

// A window that becomes active as its own dialog closes is told so, but a
// watcher of the whole application (as a screen reader's bridge) does not
// hear it as an activation from the window system; every other activation
// it hears as ever.
void TestPlatform::returnFromOwnDialogIsQuiet()
{
    QFETCH(int, before);
    QFETCH(bool, told);
#if !QT_CONFIG(accessibility_atspi_bridge)
    if (!told)
        QSKIP("only AT-SPI's bridge tells a screen reader of the return, so only there is it kept "
              "from it");
#endif
    BareForm board;
    BareForm other;
    board.showAtOwnSize();
    other.showAtOwnSize();
    // Installed after the windows, as a screen reader's bridge is when the
    // reader starts listening: it runs before every filter installed earlier.
    ActivationSpy spy;
    qApp->installEventFilter(&spy);
    ActivationCount count;
    board.installEventFilter(&count);

    QDialog dialog(before == OtherWindowsDialogClosed ? &other : &board);
    if (before != NothingClosed) {
        dialog.show();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&dialog);
        dialog.hide();
    }
    if (before == OtherWindowFirst)
        QApplication::setActiveWindow(&other);
    spy.toldActive.clear();
    count.count = 0;
    QApplication::setActiveWindow(&board);

    QCOMPARE(QApplication::activeWindow(), &board);
    QCOMPARE(count.count, 1);
    QCOMPARE(spy.toldActive.contains(&board), told);
    qApp->removeEventFilter(&spy);
    QApplication::setActiveWindow(nullptr);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
