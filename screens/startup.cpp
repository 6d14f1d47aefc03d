// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/startup.h"

#include "platform/platform.h"
#include "runtime/application.h"
#include "runtime/errors.h"
#include "screens/board.h"
#include "screens/command_line.h"
#include "screens/navigation.h"
#include "screens/set_file.h"
#include "screens/title.h"

#include <QApplication>

namespace screens {

int runPelmora(int &argc, char **argv)
{
    return runPelmora(argc, argv, [](int &count, char **arguments) {
        return std::make_unique<QApplication>(count, arguments);
    });
}

namespace {

// A set named on the command line: taken, the title's caption and a box over
// it say so; refused, the game plays its own banks and says why, over the
// title and on standard error.
void offerTheCommandLinesSet(const QString &path)
{
    const SetOffer offer = offerSetFile(path);
    if (!offer.taken || !offer.reading.warnings.isEmpty())
        writeToTerminal(stderr, offer.message + u'\n' + offer.englishMessage + u'\n');
    form2().tellOverTitle(offer.message);
}

} // namespace

int runPelmora(int &argc, char **argv, const ApplicationMaker &makeApplication)
{
    // The plain game looks no further than the count of its arguments; a
    // command that needs no window is done before anything of the desktop.
    CommandLine line;
    if (argc > 1) {
        line = readCommandLine(programArguments(argc, argv));
        if (line.action != CommandLine::Play)
            return runCommand(line);
    }
    // What the machine cannot give is said before anything is made, and a
    // start-up that stalls ends with a word instead of waiting for ever.
    platform::prepareMachine();
    std::unique_ptr<QApplication> app;
    // No desktop, a connection to it that breaks, or no thread that Qt needs
    // ends the program with a plain word.
    const platform::DesktopGuard noDesktopIsNoCrash;
    app = makeApplication(argc, argv);
    platform::prepareDesktop();
    // The menu entry's id, which the windows carry as their class on X11 and
    // as their application id on Wayland, so that a task bar finds the entry.
    QGuiApplication::setApplicationName(QStringLiteral(PELMORA_APP_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(PELMORA_APP_ID));
    // The name the game goes by where the runtime speaks for itself, as on
    // its run-time error dialog; never on the windows' captions.
    rt::setProgramTitle(QStringLiteral("Pelmora"));
    rt::setUpApplication(*app);
    // The set is read once the title is on screen, so that the title comes
    // as soon with a set as without one.
    if (!line.file.isEmpty())
        form2().whenFirstDrawn([file = line.file] { offerTheCommandLinesSet(file); });
    const int status = rt::startProgram(form1());
    destroyForms();
    platform::finishGame(status);
    return status;
}

} // namespace screens
