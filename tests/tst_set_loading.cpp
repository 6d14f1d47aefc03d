// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// A teacher's set on its way into the game: its file read, its offer taken or
// refused, the title's caption and box that tell of it, and a file dropped on
// the title.
#include "race/answer_turn.h"
#include "race/question_sets.h"
#include "screens/board.h"
#include "screens/navigation.h"
#include "screens/set_file.h"
#include "screens/set_offer.h"
#include "screens/title.h"
#include "tests/screen_support.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace testing::captions;
using testing::ScriptedDialogs;

namespace {

// The macro has to expand to a string literal, since QStringLiteral joins a prefix to it at
// compile time.
const QString kFixtures = QStringLiteral(PELMORA_SET_FIXTURES);
// What the boxes that tell of a set say in their title bar.
const QString kSetCaption = QStringLiteral("題庫");

// What a file holds, for a row of a data-driven test.
enum Kind {
    // The content column is written to the file as it stands; the size column is ignored.
    Bytes,       // the given bytes
    // The size column counts here, and the content column stays empty.
    SizeOf,      // the given number of bytes, a sparse file
    NoFile,      // nothing at that path
    Folder,      // a folder
    Pipe,        // a named pipe that no one writes
    // Written with the row's content first, then stripped of its permissions just before it is
    // read.
    Unreadable,  // a file the program may not read
    FailingRead, // a file whose read fails part-way
};

// Riddles of a set, as the reader gives them, with n riddles for player one
// and m for player two.
race::SetReading readingOf(int one, int two)
{
    // The riddles of one player are all alike, so a test can tell sets apart by their counts
    // alone. A count of 0 leaves that player's bank empty.
    race::QuestionSet set;
    for (int i = 0; i < one; ++i)
        set.playerOne.push_back({{QStringLiteral("一的題目")}, {QStringLiteral("1")}, {}, {}});
    for (int i = 0; i < two; ++i)
        set.playerTwo.push_back({{QStringLiteral("二的題目")}, {QStringLiteral("2")}, {}, {}});
    race::SetReading reading;
    // A reading that carries a set keeps its problems empty; a refused one, as in
    // aSetWithProblemsIsRefused, carries problems and no set.
    reading.set = std::move(set);
    reading.encoding = QStringLiteral("UTF-8");
    return reading;
}

// The column is the same for each problem, and the English text is made from the Chinese one, so
// that only the row and the Chinese words vary between tests.
race::SetProblem problemAt(int row, const QString &chinese)
{
    return race::SetProblem{row, QStringLiteral("答案"), QString(), chinese,
                            QStringLiteral("english of ") + chinese};
}

#ifdef Q_OS_LINUX
// Takes away what makes root read every file, for as long as it lives: the
// real and effective user become nobody (root stays the saved one, to come
// back to), so that a file's permissions count.
class AsAnotherUser
{
public:
    // Does nothing unless the process runs as root; any other user is already bound by the file's
    // permissions.
    AsAnotherUser()
    {
        // The arguments are the real, effective and saved user. Linux clears the effective
        // capabilities once the effective user is no longer 0, and with them the right to read
        // past permissions. If the call fails, m_changed stays false and the destructor leaves the
        // user alone.
        if (geteuid() == 0)
            m_changed = setresuid(65534, 65534, 0) == 0;
    }
    ~AsAnotherUser()
    {
        // Ending the program is better than going on: the tests that follow would run as the wrong
        // user, and the temporary folder, which belongs to root, could not be cleared.
        if (m_changed && setresuid(0, 0, 0) != 0)
            qFatal("cannot become root again");
    }

private:
    // True only while the user is really switched, so that the destructor undoes nothing that was
    // not done.
    bool m_changed = false;
};
#endif

// A drop as the window system delivers it: once the title is drawn, when it
// takes files.
void dropOn(QWidget *window, QMimeData &data, bool *entered, bool *dropped)
{
    // A failure here returns from dropOn alone, and the caller runs on with its two flags
    // untouched. Callers therefore start each flag they check at the opposite of what they expect.
    QTRY_VERIFY(window->acceptDrops());
    const QPoint middle = window->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts out unaccepted, so that an accept read afterwards can only have come from the window.
    enter.setAccepted(false);
    // sendEvent delivers before it returns, so the answer can be read on the next line.
    QCoreApplication::sendEvent(window, &enter);
    *entered = enter.isAccepted();
    // Sent even when the enter was refused, unlike a real drag, so that the window's answer to the
    // drop is judged by itself.
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(window, &drop);
    *dropped = drop.isAccepted();
}

} // namespace

// The tests share state that outlives each of them: the set in play, which belongs to the whole
// process, and the screens. init and cleanup reset it around each row, so a test may assume that
// no set is in play when it starts. Most tests offer a set by one of the routes in set_offer.h or
// by a drop, then compare the offer, the set in play and the title's caption, which must agree.
class TestSetLoading : public testing::ScreenTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init() { race::setQuestionsInPlay(nullptr); }
    // Qt Test calls this after a failed row too, so a test that returns early leaves neither its
    // screens nor its set to the next one.
    void cleanup()
    {
        testing::tidyUpScreens();
        race::setQuestionsInPlay(nullptr);
    }

    // Qt Test pairs a function with the one of the same name ending in _data, and runs it once for
    // each row, with init and cleanup around each run.
    void filesAreReadWithinTheirLimits_data();
    void filesAreReadWithinTheirLimits();
    void aTakenSetIsInPlay_data();
    void aTakenSetIsInPlay();
    void aSetWithProblemsIsRefused();
    void noSetOnceATokenHasClimbed_data();
    void noSetOnceATokenHasClimbed();
    void theTitlesCaptionCarriesTheSet();
    void aBoxOverTheTitleTellsOfTheSet();
    void aFileDroppedOnTheTitleIsOffered_data();
    void aFileDroppedOnTheTitleIsOffered();
    void whatIsNotOneFileIsNotTaken_data();
    void whatIsNotOneFileIsNotTaken();
    void aDropOnceATokenHasClimbedIsRefused();
};

void TestSetLoading::filesAreReadWithinTheirLimits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");
    // The bytes given to the reader, when the file could be read.
    QTest::addColumn<bool>("read");
    // The words of the problem, in Chinese and in English, when it could not.
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");

    // The limit itself is still allowed: a file of kMaxSetBytes bytes is read, and one of
    // kMaxSetBytes + 1 is refused.
    const qint64 most = race::kMaxSetBytes;
    QTest::newRow("a small file") << int(Bytes) << QByteArray("題目,答案\n甲,1\n") << qint64(0)
                                  << true << ""
                                  << "";
    // Read, with no bytes in it, is not the same as not read: the bytes must hold a value whose
    // size is 0. Whether an empty file makes a set is not decided at this step.
    QTest::newRow("an empty file goes to the reader")
        << int(Bytes) << QByteArray() << qint64(0) << true << ""
        << "";
    QTest::newRow("a file of exactly 1 MiB") << int(SizeOf) << QByteArray() << most << true << ""
                                             << "";
    QTest::newRow("a file one byte over 1 MiB")
        << int(SizeOf) << QByteArray() << most + 1 << false << "檔案大於 1 MiB"
        << "larger than 1 MiB";
    // The cast comes before the shift because 4 << 30 does not fit an int. The size, 4294967296,
    // is also one that would become 0 if cut to 32 bits, and would then pass for a small file.
    QTest::newRow("a file of 4 GiB")
        << int(SizeOf) << QByteArray() << (qint64(4) << 30) << false << "檔案大於 1 MiB"
        << "larger than 1 MiB";
    QTest::newRow("no such file") << int(NoFile) << QByteArray() << qint64(0) << false
                                  << "找不到檔案"
                                  << "There is no file";
    QTest::newRow("a folder") << int(Folder) << QByteArray() << qint64(0) << false
                              << "是資料夾，不是檔案"
                              << "is a folder, not a file";
#ifdef Q_OS_UNIX
    // Opening a pipe to read normally waits for a writer, so this row would hang, not merely fail,
    // if the reader opened it that way.
    QTest::newRow("a pipe that no one writes")
        << int(Pipe) << QByteArray() << qint64(0) << false << "不是一般的檔案"
        << "is not a regular file";
#endif
#ifdef Q_OS_LINUX
    QTest::newRow("a file without permission to read")
        << int(Unreadable) << QByteArray("題目\n") << qint64(0) << false << "沒有讀取檔案"
        << "no permission to read";
#endif
#ifdef Q_OS_LINUX
    QTest::newRow("a read that fails")
        << int(FailingRead) << QByteArray() << qint64(0) << false << "讀取檔案"
        << "failed";
#endif
}

void TestSetLoading::filesAreReadWithinTheirLimits()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QFETCH(QString, chinese);
    QFETCH(QString, english);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The name is outside ASCII, so the path's encoding is put to use as well; chmod and mkfifo
    // need it through QFile::encodeName.
    QString path = folder.filePath(QStringLiteral("題庫.csv"));
    switch (Kind(kind)) {
    case Bytes:
    // Shares the writing with Bytes, as the file must be filled while it can still be opened. The
    // permissions go later, beside the read.
    case Unreadable: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        break;
    }
    case SizeOf: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Growing the file by resize writes no data, so even the 4 GiB row takes next to no disk
        // space where sparse files are supported.
        QVERIFY(file.resize(size));
        break;
    }
    case NoFile:
        break;
    case Folder:
        path = folder.path();
        break;
    case Pipe:
#ifdef Q_OS_UNIX
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        break;
    case FailingRead:
        // Reading this one's first page of addresses fails on Linux.
        path = QStringLiteral("/proc/self/mem");
        break;
    }

    // Started once the file is ready, so that the time to make it does not count towards the
    // limit.
    QElapsedTimer clock;
    clock.start();
    screens::SetFileBytes file;
    if (kind == Unreadable) {
#ifdef Q_OS_LINUX
        QCOMPARE(chmod(QFile::encodeName(path).constData(), 0), 0);
        // QTemporaryDir makes its folder for the owner alone. Without this the other user could
        // not even reach the file, and the row would test the folder's permissions instead of the
        // file's.
        QCOMPARE(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
        // Lives to the end of this block, so root is back before the folder is removed.
        AsAnotherUser nobody;
        file = screens::readSetFile(path);
#endif
    } else {
        file = screens::readSetFile(path);
    }
    // Never a wait on what cannot be read, nor a read of a large file.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

    QCOMPARE(file.bytes.has_value(), read);
    if (read) {
        // The large file is compared by size alone; its content is checked only for the Bytes
        // rows.
        QCOMPARE(file.bytes->size(), kind == SizeOf ? size : content.size());
        if (kind == Bytes)
            QCOMPARE(*file.bytes, content);
        QVERIFY(file.unreadable.problems.isEmpty());
        return;
    }
    QCOMPARE(file.unreadable.problems.size(), 1);
    const race::SetProblem &problem = file.unreadable.problems.first();
    // Row 0 stands for the file as a whole, as no line of it was read.
    QCOMPARE(problem.row, 0);
    QVERIFY2(problem.chinese.contains(chinese), qPrintable(problem.chinese));
    // Case is ignored because the expected words may open the sentence: "There is no file" and "is
    // a folder" need not match its capitals.
    QVERIFY2(problem.english.contains(english, Qt::CaseInsensitive), qPrintable(problem.english));
    QVERIFY(!file.unreadable.set);
}

void TestSetLoading::aTakenSetIsInPlay_data()
{
    QTest::addColumn<int>("one");
    QTest::addColumn<int>("two");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("english");

    // The two counts differ, so a message or a bank with the players swapped would fail.
    QTest::newRow("two and one riddles")
        << 2 << 1 << false << "已載入題庫「三年二班.csv」：玩家一 2 題、玩家二 1 題。"
        << "Loaded the question set \u201c三年二班.csv\u201d: 2 riddles for player one, 1 for "
           "player two.";
    QTest::newRow("ninety-nine each")
        << 99 << 99 << false << "已載入題庫「三年二班.csv」：玩家一 99 題、玩家二 99 題。"
        << "99 riddles for player one, 99 for player two.";
    // The expected Chinese text ends in a line break: the warnings follow below it, and the test
    // leaves their wording open.
    QTest::newRow("with a warning")
        << 3 << 4 << true << "已載入題庫「三年二班.csv」：玩家一 3 題、玩家二 4 題。\n請留意：\n"
        << "\nPlease note:\n";
}

void TestSetLoading::aTakenSetIsInPlay()
{
    QFETCH(int, one);
    QFETCH(int, two);
    QFETCH(bool, warned);
    QFETCH(QString, message);
    QFETCH(QString, english);

    race::SetReading reading = readingOf(one, two);
    if (warned)
        reading.warnings.append(problemAt(1, QStringLiteral("不認得的欄位「備註」")));
    const screens::SetOffer offer =
        screens::offerSetReading(reading, QStringLiteral("三年二班.csv"));
    QVERIFY(offer.taken);
    // The Chinese message is matched from its start, the English one anywhere, since some rows
    // give only a part of the English text.
    QVERIFY2(offer.message.startsWith(message), qPrintable(offer.message));
    QVERIFY2(offer.englishMessage.contains(english), qPrintable(offer.englishMessage));
    const race::QuestionSet *inPlay = race::questionsInPlay();
    QVERIFY(inPlay);
    QCOMPARE(inPlay->playerOne.size(), std::size_t(one));
    QCOMPARE(inPlay->playerTwo.size(), std::size_t(two));
    // The divisor is one more than the number of riddles, 3 for 2 riddles and 100 for 99, which
    // leaves the remainder 0 free beside the riddles' own numbers. The cast is there because
    // QCOMPARE wants both sides of one type.
    QCOMPARE(inPlay->divisor(1), std::int16_t(one + 1));
    QCOMPARE(screens::setInPlayNote(),
             QStringLiteral("三年二班.csv（玩家一 %1 題、玩家二 %2 題）").arg(one).arg(two));
}

void TestSetLoading::aSetWithProblemsIsRefused()
{
    race::SetReading reading;
    // The number in the message, 2, is the count of problems and not a row, which is why the rows
    // are 7 and 9.
    reading.problems << problemAt(7, QStringLiteral("第 7 列「答案」欄：答案是空的"))
                     << problemAt(9, QStringLiteral("第 9 列「答案」欄：答案是空的"));
    const screens::SetOffer offer = screens::offerSetReading(reading, QStringLiteral("甲.csv"));
    QVERIFY(!offer.taken);
    QVERIFY2(offer.message.startsWith(QStringLiteral("題庫「甲.csv」有 2 個問題，沒有載入：\n")),
             qPrintable(offer.message));
    QVERIFY(offer.message.contains(QStringLiteral("第 7 列「答案」欄")));
    QVERIFY(offer.message.contains(QStringLiteral("第 9 列「答案」欄")));
    QVERIFY2(offer.englishMessage.startsWith(
                 QStringLiteral("The question set \u201c甲.csv\u201d has 2 problems and was not "
                                "loaded:\n")),
             qPrintable(offer.englishMessage));
    // The offer hands the reading back, so a caller can still get at the problems one by one.
    QCOMPARE(offer.reading.problems.size(), 2);
    // Nothing of it plays, and nothing of it shows.
    QVERIFY(!race::questionsInPlay());
    QCOMPARE(screens::setInPlayNote(), QString());
}

void TestSetLoading::noSetOnceATokenHasClimbed_data()
{
    QTest::addColumn<int>("player");
    // Picks the route of the offer: 0 for a finished reading, 1 for bytes, 2 for a file. Each
    // route has to refuse by itself.
    QTest::addColumn<int>("how");
    QTest::newRow("player one has climbed, a reading offered") << 1 << 0;
    QTest::newRow("player two has climbed, a reading offered") << 2 << 0;
    QTest::newRow("player one has climbed, bytes offered") << 1 << 1;
    QTest::newRow("player two has climbed, a file offered") << 2 << 2;
}

void TestSetLoading::noSetOnceATokenHasClimbed()
{
    QFETCH(int, player);
    QFETCH(int, how);
    screens::Form1 &board = testing::enterTheBoard();
    // Before a climb a set is still taken.
    QVERIFY(!screens::raceHasBegun());
    (player == 1 ? board.Image1 : board.Image2)->setTop(race::kStartTop - race::kClimbStep);
    // A smaller top is higher on the board, so one step less than the start is a first climb.
    // Either token alone is enough to begin the race.
    QVERIFY(screens::raceHasBegun());

    screens::SetOffer offer;
    if (how == 0)
        offer = screens::offerSetReading(readingOf(2, 2), QStringLiteral("晚到.csv"));
    else if (how == 1)
        offer =
            screens::offerQuestionSet(QByteArray("題目,答案\n甲,1\n"), QStringLiteral("晚到.csv"));
    else
        // The file is not even looked at: it is not there.
        offer = screens::offerSetFile(kFixtures + QStringLiteral("/晚到.csv"));
    // The missing file shows the order of the checks: had it been opened first, the message would
    // speak of a file not found and not of the race.
    QVERIFY(!offer.taken);
    QVERIFY2(offer.message.startsWith(QStringLiteral("比賽已經開始，不能更換題庫")),
             qPrintable(offer.message));
    // The brackets close directly around the name, so a file offered by its full path is told of
    // without its folder.
    QVERIFY(offer.message.contains(QStringLiteral("「晚到.csv」")));
    QVERIFY(offer.englishMessage.contains(QStringLiteral("The race has begun")));
    QVERIFY(!race::questionsInPlay());
}

void TestSetLoading::theTitlesCaptionCarriesTheSet()
{
    // Taken before the title exists, as from the command line.
    QVERIFY(screens::offerSetReading(readingOf(5, 6), QStringLiteral("自然科.csv")).taken);
    screens::Form2 &title = testing::startTheGame();
    QCOMPARE(title.windowTitle(),
             kTitleCaption + QStringLiteral("｜自然科.csv（玩家一 5 題、玩家二 6 題）"));
    // The layout is the title's own.
    QCOMPARE(title.size(), QSize(311, 199));
    // Taken while the title is on screen, as from a drop.
    QVERIFY(screens::offerSetReading(readingOf(7, 8), QStringLiteral("社會科.csv")).taken);
    // The new note replaces the old one instead of joining it, and it is there as soon as the
    // offer returns: nothing waits for it here.
    QCOMPARE(title.windowTitle(),
             kTitleCaption + QStringLiteral("｜社會科.csv（玩家一 7 題、玩家二 8 題）"));
    // The board says nothing of it.
    QTest::mouseClick(title.Label1, Qt::LeftButton);
    QCOMPARE(screens::form1().windowTitle(), kBoardCaption);
}

void TestSetLoading::aBoxOverTheTitleTellsOfTheSet()
{
    const QString message = QStringLiteral("已載入題庫「自然科.csv」：玩家一 5 題、玩家二 6 題。");
    // Told before the title is on screen, it waits for it.
    screens::form2().tellOverTitle(message);
    // The handler only fills these in and the checks come after it, because a failed QVERIFY
    // inside the lambda would leave the lambda and not the test.
    QString text;
    QWidget *owner = nullptr;
    bool modal = false;
    bool titleShown = false;
    // Set up before the game starts, since the waiting box may open as soon as the title shows.
    testing::whenDialogOpens(
        [&](QWidget *box) {
            titleShown = screens::form2().isVisible();
            owner = box->parentWidget();
            modal = box->isModal();
            // This is the object name QMessageBox gives its text label. If the label is not found,
            // text stays empty and the wait below fails.
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                text = label->text();
            QTest::keyClick(box, Qt::Key_Return);
        },
        kSetCaption);
    screens::Form2 &title = testing::startTheGame();
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY(titleShown);
    QCOMPARE(text, message);
    QCOMPARE(owner, &title);
    QVERIFY(modal);
    // Enter closed it, and the keyboard is back on the title's list.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // QApplication::focusWidget answers for the active window only, so the title is made active
    // before the list is looked for.
    QApplication::setActiveWindow(&title);
    QTRY_COMPARE(QApplication::focusWidget(), title.List1.data());
}

void TestSetLoading::aFileDroppedOnTheTitleIsOffered_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");

    QTest::newRow("a good set") << "good.csv"
                                << "已載入題庫「good.csv」：玩家一 3 題、玩家二 4 題。"
                                << kTitleCaption + "｜good.csv（玩家一 3 題、玩家二 4 題）";
    // Only the start of the message is given, up to where the number of problems would follow.
    QTest::newRow("a set with problems") << "bad.csv"
                                         << "題庫「bad.csv」有" << kTitleCaption;
    // The title takes the drop before anything is known of the file, so a missing one is accepted
    // and then told of as a set with 1 problem.
    QTest::newRow("a file that is not there") << "none.csv"
                                              << "題庫「none.csv」有 1 個問題" << kTitleCaption;
}

void TestSetLoading::aFileDroppedOnTheTitleIsOffered()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    // Stands in for the real boxes and records them, so that no modal box waits for a key.
    ScriptedDialogs dialogs;
    screens::Form2 &title = testing::startTheGame();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kFixtures + u'/' + file)});
    bool entered = false;
    bool dropped = false;
    dropOn(&title, data, &entered, &dropped);
    QVERIFY(entered);
    QVERIFY(dropped);
    // Waited for, as the box need not open within the drop itself.
    QTRY_COMPARE(dialogs.calls.size(), 1);
    QCOMPARE(dialogs.calls.first().kind, testing::DialogCall::Message);
    QCOMPARE(dialogs.calls.first().title, kSetCaption);
    QVERIFY2(dialogs.calls.first().prompt.startsWith(message),
             qPrintable(dialogs.calls.first().prompt));
    QCOMPARE(title.windowTitle(), caption);
    // The caption differs from the plain one exactly in the row whose set is taken, so it also
    // tells whether a set should be in play.
    QCOMPARE(race::questionsInPlay() != nullptr, caption != kTitleCaption);
}

void TestSetLoading::whatIsNotOneFileIsNotTaken_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    // A set that would be taken if dropped alone, so the two-file row can only be refused for the
    // number of files.
    const QUrl good = QUrl::fromLocalFile(kFixtures + QStringLiteral("/good.csv"));
    QTest::newRow("two files") << QList<QUrl>{good, good} << QString();
    QTest::newRow("a web address")
        << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.csv"))} << QString();
    QTest::newRow("text only") << QList<QUrl>{} << QStringLiteral("題目,答案");
}

void TestSetLoading::whatIsNotOneFileIsNotTaken()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    ScriptedDialogs dialogs;
    screens::Form2 &title = testing::startTheGame();
    QMimeData data;
    // An empty list is not set at all, so that the text-only row carries no list of addresses, not
    // even an empty one.
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    // Both start as true, so a drop that never reaches the window fails the test instead of
    // passing as a refusal.
    bool entered = true;
    bool dropped = true;
    dropOn(&title, data, &entered, &dropped);
    QVERIFY(!entered);
    QVERIFY(!dropped);
    // That a box does not open cannot be polled for, so the test gives a late one 100 ms to
    // appear.
    QTest::qWait(100);
    QVERIFY(dialogs.calls.isEmpty());
    QVERIFY(!race::questionsInPlay());
    QCOMPARE(title.windowTitle(), kTitleCaption);
}

void TestSetLoading::aDropOnceATokenHasClimbedIsRefused()
{
    ScriptedDialogs dialogs;
    screens::Form1 &board = testing::enterTheBoard();
    board.Image2->setTop(race::kStartTop - race::kClimbStep);
    // Back on the title after a climb, as after a win.
    screens::showTitleInsteadOfBoard();
    screens::Form2 &title = screens::form2();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kFixtures + QStringLiteral("/good.csv"))});
    bool entered = false;
    bool dropped = false;
    dropOn(&title, data, &entered, &dropped);
    // The drop itself is accepted and the set is refused afterwards, with a box; the user is told
    // why rather than seeing the file bounce. What the enter answered is left unchecked.
    QVERIFY(dropped);
    QTRY_COMPARE(dialogs.calls.size(), 1);
    QVERIFY2(dialogs.calls.first().prompt.startsWith(QStringLiteral("比賽已經開始，不能更換題庫")),
             qPrintable(dialogs.calls.first().prompt));
    QVERIFY(!race::questionsInPlay());
    // good.csv would have changed the caption before the race, so the plain one shows that the
    // refusal left no trace.
    QCOMPARE(title.windowTitle(), kTitleCaption);
}

// Makes the application object that widgets need before any test runs. The moc file is included
// below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestSetLoading)
#include "tst_set_loading.moc"
