// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/command_line.h"

#include "race/question_sets.h"
#include "screens/set_file.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace screens {

namespace {

// Qt's own options for the application, which the game takes as Qt does:
// with a value, and without one.
const char *const kQtOptionsWithValue[] = {"platform",      "platformpluginpath",
                                           "platformtheme", "plugin",
                                           "qmljsdebugger", "qwindowgeometry",
                                           "qwindowicon",   "qwindowtitle",
                                           "session",       "display",
                                           "geometry",      "title",
                                           "icon",          "name",
                                           "style",         "stylesheet",
                                           "dialogs"};
const char *const kQtSwitches[] = {"reverse", "widgetcount", "nograb",
                                   "dograb",  "sync",        "testability"};

// No space before this hint: the Chinese sentence before it ends in a full-width stop. The English
// hint needs one, which mistake() puts in.
const QString kUsageHint = QStringLiteral("請執行 pelmora --help 看用法。");
const QString kEnglishUsageHint = QStringLiteral("Run pelmora --help for how to use it.");

// Makes the result for every wrong command line, so that each message ends with the hint about
// --help in both languages. The file stays empty; runCommand() turns the result into status 2.
CommandLine mistake(const QString &chinese, const QString &english)
{
    CommandLine line;
    line.action = CommandLine::Mistake;
    line.mistake = chinese + kUsageHint;
    line.englishMistake = english + QLatin1Char(' ') + kEnglishUsageHint;
    return line;
}

// One text with both languages, printed whole whatever the system's language. It promises the
// statuses that check() returns and the refusal to overwrite that writeTemplate() keeps, so a
// change there needs a change here, in both halves.
QString helpText()
{
    return QStringLiteral(
        "用法：pelmora [題庫.csv]\n"
        "      pelmora --check 題庫.csv\n"
        "      pelmora --write-template 題庫範本.csv\n"
        "兩人輪流答題的爬梯遊戲。給了題庫檔案（從試算表存成的 CSV），就用檔案裡的題目比賽；\n"
        "沒有給，就用內建的題目。\n"
        "\n"
        "選項：\n"
        "  --check 檔案            只檢查題庫：沒有問題就列出兩位玩家各有幾題（結束狀態 0），\n"
        "                          有問題就列出每個問題所在的列與欄（結束狀態 1）。不開視窗。\n"
        "  --write-template 檔案   把內建的題目寫成題庫範本（UTF-8 的 CSV），從範本開始做自己的\n"
        "                          題庫。已經有的檔案不會被覆寫。\n"
        "  -h, --help              顯示這段說明。\n"
        "  -v, --version           顯示版本。\n"
        "\n"
        "Usage: pelmora [SET.csv]\n"
        "       pelmora --check SET.csv\n"
        "       pelmora --write-template TEMPLATE.csv\n"
        "A quiz race for two players. Given a question set (a spreadsheet saved as CSV), the\n"
        "race asks its riddles; given none, the built-in ones.\n"
        "\n"
        "Options:\n"
        "  --check FILE            Only check the set: with no problem, print how many riddles\n"
        "                          each player has (status 0); with problems, print each with\n"
        "                          its row and column (status 1). Opens no window.\n"
        "  --write-template FILE   Write the built-in riddles as a set (CSV in UTF-8), to start\n"
        "                          a set of your own from. A file already there is never\n"
        "                          written over.\n"
        "  -h, --help              Show this help.\n"
        "  -v, --version           Show the version.\n");
}

// Prints the verdict on a set and returns the exit status. Problems go to standard error with
// status 1; a set that can be played goes to standard output with status 0, even when it has
// warnings.
int check(const QString &path)
{
    const race::SetReading reading = readSetFileAsSet(path);
    const QString name = QFileInfo(path).fileName();
    // The set is tested as well as the list of problems, because its two banks are read through it
    // further down.
    if (!reading.problems.isEmpty() || !reading.set) {
        const qsizetype count = reading.problems.size();
        writeToTerminal(stderr, QStringLiteral("題庫「%1」有 %2 個問題：\n%3\n")
                                    .arg(name)
                                    .arg(count)
                                    .arg(race::describeProblems(reading)));
        writeToTerminal(
            stderr, QStringLiteral("The question set \u201c%1\u201d has %2 %3:\n%4\n")
                        .arg(name)
                        .arg(count)
                        .arg(count == 1 ? QStringLiteral("problem") : QStringLiteral("problems"))
                        .arg(race::describeProblemsInEnglish(reading)));
        return 1;
    }
    const auto one = reading.set->playerOne.size();
    const auto two = reading.set->playerTwo.size();
    QString chinese = QStringLiteral("題庫「%1」沒有問題：玩家一 %2 題、玩家二 %3 題。\n")
                          .arg(name)
                          .arg(one)
                          .arg(two);
    QString english = QStringLiteral("The question set \u201c%1\u201d has no problem: %2.\n")
                          .arg(name, riddleCountsInEnglish(one, two));
    // Warnings are added to the good verdict and leave the status at 0, so a script that goes by
    // the status takes such a set as good.
    if (!reading.warnings.isEmpty()) {
        chinese += QStringLiteral("請留意：\n") + race::describeProblems(reading) + u'\n';
        english +=
            QStringLiteral("Please note:\n") + race::describeProblemsInEnglish(reading) + u'\n';
    }
    writeToTerminal(stdout, chinese + english);
    return 0;
}

// Writes the built-in riddles to a new file. Returns 0 once all the bytes have been handed over,
// and 1 if the name is taken or the writing fails.
int writeTemplate(const QString &path)
{
    QFile file(path);
    // This test only gives the common case its own message. What keeps an existing file whole is
    // NewOnly in the open below, which also covers a file that appears between the two.
    if (QFileInfo::exists(path)) {
        writeToTerminal(stderr, QStringLiteral("「%1」已經存在，沒有覆寫：請給一個新的檔名。\n"
                                               "\u201c%1\u201d is already there and was not "
                                               "written over: give a new file name.\n")
                                    .arg(path));
        return 1;
    }
    // A new file only: never one that came meanwhile.
    const QByteArray bytes = race::questionSetTemplate();
    // The steps run in order and stop at the first that fails. QFile buffers what it is given, so
    // write() can report every byte as taken while the disk is full; flush() brings such an error
    // out here, where it can still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        // Read before close(), which clears the error text.
        const QString reason = file.errorString();
        // Open at this point means that this call made the file and a later step failed. If open()
        // itself failed, perhaps because another program's file has the name, nothing here may be
        // removed.
        const bool made = file.isOpen();
        file.close();
        // A half-written template would look like a real set, and would make the next try with the
        // same name stop at the test for an existing file.
        if (made)
            file.remove();
        writeToTerminal(stderr, QStringLiteral("無法寫入「%1」：請確認資料夾存在、可以寫入。\n"
                                               "\u201c%1\u201d could not be written (%2): check "
                                               "that its folder is there and may be written in.\n")
                                    .arg(path, reason));
        return 1;
    }
    file.close();
    writeToTerminal(stdout, QStringLiteral("已寫入題庫範本「%1」。\n"
                                           "Wrote the template \u201c%1\u201d.\n")
                                .arg(path));
    return 0;
}

#ifdef Q_OS_WIN
// Whether the C library's stream goes somewhere: a file or a pipe that the
// program was started with.
bool streamGoesSomewhere(std::FILE *stream)
{
    // A stream with no file behind it has a negative descriptor, which must not be passed on to
    // _get_osfhandle. A descriptor with no system handle gives a negative value in turn, and
    // counts as going nowhere too.
    const int descriptor = _fileno(stream);
    return descriptor >= 0 && _get_osfhandle(descriptor) >= 0;
}

// A program of the desktop has no console of its own: its words go to the
// console it was started from, unless they were sent elsewhere.
void reachTheConsole()
{
    const bool out = streamGoesSomewhere(stdout);
    const bool err = streamGoesSomewhere(stderr);
    // With both streams sent elsewhere no console is needed. Where there is no parent console to
    // attach to, the streams stay as they are.
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // Each stream is judged by itself: after "pelmora --check a.csv > out.txt" standard output
    // stays with the file, and only standard error is opened on the console.
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}
#endif

} // namespace

QStringList programArguments(int argc, char **argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argv);
    int count = 0;
    // If Windows cannot split the line, the result is null and the arguments come from argv below,
    // as on other platforms.
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        // The array and its strings are one block, freed with a single call; the QStrings hold
        // their own copies by then.
        LocalFree(wide);
        return arguments;
    }
#endif
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Decides in a fixed order: what the parser rejects, then help, then version, then the two file
// commands, and last a game. So --help wins over a clash of --check and --write-template, but not
// over an unknown option, which already fails in parse().
CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options have one dash: so have ours, as well as two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption checkOption(QStringLiteral("check"), QString(),
                                         QStringLiteral("FILE"));
    const QCommandLineOption templateOption(QStringLiteral("write-template"), QString(),
                                            QStringLiteral("FILE"));
    const QCommandLineOption helpOption(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({checkOption, templateOption, helpOption, versionOption});
    // Declared only so that the parser knows them; their values are not read here. In "-platform
    // offscreen a.csv" the word offscreen is taken as the option's value, which leaves a.csv as
    // the one question set.
    for (const char *name : kQtOptionsWithValue)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("VALUE")));
    for (const char *name : kQtSwitches)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse() only reports a mistake, where process() would print its own message and end the
    // program. This way the caller gets a result for every command line.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString named = unknown.first();
            // The parser gives names without their dashes. One letter is shown with one dash, as
            // in -x, and a longer name with two, even if it was typed with one.
            const QString written =
                (named.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + named;
            return mistake(QStringLiteral("沒有「%1」這個選項。").arg(written),
                           QStringLiteral("There is no option \u201c%1\u201d.").arg(written));
        }
        // The one other thing the parser finds wrong: an option that needs a
        // file, with none after it.
        QString last = arguments.isEmpty() ? QString() : arguments.last();
        // An option that lacks its value is the last argument, so its dashes are taken off and the
        // rest is compared with our two names: "--check" and "-check" both become "check". One of
        // Qt's options, such as a final -style, matches neither and gets the parser's own text
        // below.
        while (last.startsWith(u'-'))
            last.remove(0, 1);
        if (last == checkOption.names().first() || last == templateOption.names().first())
            return mistake(QStringLiteral("--%1 後面少了檔名。").arg(last),
                           QStringLiteral("--%1 needs a file name.").arg(last));
        return mistake(QStringLiteral("命令列有誤（%1）。").arg(parser.errorText()),
                       QStringLiteral("The command line is wrong: %1.").arg(parser.errorText()));
    }

    CommandLine line;
    if (parser.isSet(helpOption)) {
        line.action = CommandLine::Help;
        return line;
    }
    if (parser.isSet(versionOption)) {
        line.action = CommandLine::Version;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    const bool checking = parser.isSet(checkOption);
    const bool writing = parser.isSet(templateOption);
    if (checking && writing)
        return mistake(QStringLiteral("--check 與 --write-template 一次只能用一個。"),
                       QStringLiteral("--check and --write-template cannot be used together."));
    if (checking || writing) {
        const QCommandLineOption &option = checking ? checkOption : templateOption;
        const QStringList values = parser.values(option);
        // Catches both "--check a.csv --check b.csv", with two values, and "--check a.csv b.csv",
        // with one value and one loose file. An option that is set has at least one value, so
        // first() below has something to take.
        if (values.size() > 1 || !files.isEmpty())
            return mistake(QStringLiteral("%1 只接一個檔案。")
                               .arg(QLatin1String("--") + option.names().first()),
                           QStringLiteral("--%1 takes one file only.").arg(option.names().first()));
        line.action = checking ? CommandLine::Check : CommandLine::WriteTemplate;
        line.file = values.first();
        // A name can be present and still empty, as in --check "", which the parser accepts.
        if (line.file.isEmpty())
            return mistake(QStringLiteral("%1 後面少了檔名。")
                               .arg(QLatin1String("--") + option.names().first()),
                           QStringLiteral("--%1 needs a file name.").arg(option.names().first()));
        return line;
    }
    if (files.size() > 1)
        return mistake(
            QStringLiteral("一次只能給一個題庫檔案（給了 %1 個）。").arg(files.size()),
            QStringLiteral("Give one question set at a time (%1 were given).").arg(files.size()));
    if (!files.isEmpty()) {
        line.file = files.first();
        // An empty file in a Play result is also what a command line with no set gives, so an
        // empty name that was typed is refused here instead of passing for none.
        if (line.file.isEmpty())
            return mistake(QStringLiteral("題庫的檔名是空的。"),
                           QStringLiteral("The question set's file name is empty."));
    }
    return line;
}

int runCommand(const CommandLine &line)
{
#ifdef Q_OS_WIN
    // Comes before any writing, since it may reopen the standard streams.
    reachTheConsole();
#endif
    switch (line.action) {
    // Nothing to carry out here. The 0 is the same as a finished command's, so the caller has to
    // look at the action to know that a game is wanted.
    case CommandLine::Play:
        return 0;
    case CommandLine::Check:
        return check(line.file);
    case CommandLine::WriteTemplate:
        return writeTemplate(line.file);
    case CommandLine::Help:
        writeToTerminal(stdout, helpText());
        return 0;
    case CommandLine::Version:
        writeToTerminal(stdout, QStringLiteral("pelmora " PELMORA_VERSION "\n"));
        return 0;
    case CommandLine::Mistake:
        writeToTerminal(stderr, line.mistake + u'\n' + line.englishMistake + u'\n');
        return 2;
    }
    // Reached only by a value outside the enum. The switch has no default, so that a compiler can
    // warn when a new action is not handled.
    return 2;
}

void writeToTerminal(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    // A console shows its own characters; a file or a pipe gets UTF-8.
    const HANDLE handle = HANDLE(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console, so it tells one from a file or a pipe.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        // WriteConsoleW goes past the C library's buffer; whatever is still waiting there has to
        // come out first to keep the order.
        std::fflush(stream);
        const std::wstring wide = text.toStdWString();
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    // Flushed each time, so that the text is out at once and in order with what goes to the other
    // stream.
    std::fflush(stream);
}

} // namespace screens
