// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace screens {

// What the command line asks of the program.
struct CommandLine
{
    enum Action {
        Play,          // the game, with the set in file if one is named
        Check,         // check the set in file, print what it holds or its problems
        WriteTemplate, // write the built-in banks as a set into file
        Help,
        Version,
        Mistake, // an option or a count of arguments the program does not take
    };
    Action action = Play;
    QString file;
    // What is wrong with the command line, for a Mistake.
    QString mistake;
    QString englishMistake;
};

// The program's arguments as the person typed them, the program's name first.
// On Windows they come from the wide command line, where argv has only what
// the ANSI code page can spell.
QStringList programArguments(int argc, char **argv);

// Reads the arguments (the program's name first). Qt's own options, which
// the application takes for itself (-platform, -style and the like, with one
// dash or two), are let through to the game.
CommandLine readCommandLine(const QStringList &arguments);

// Carries out what needs no window (everything but Play) and gives the exit
// status: 0 done, 1 a set with problems or a file that cannot be written,
// 2 a mistake in the command line.
int runCommand(const CommandLine &line);

// Writes a text to standard output or standard error, whole lines in UTF-8
// (on a Windows console, as the console's own characters).
void writeToTerminal(std::FILE *stream, const QString &text);

} // namespace screens
