// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

namespace rt {

// Work the first window needs that helper threads can do while the main
// thread brings the application up: reading the font configuration, filling
// the font database and decoding pictures. Only the moment differs: each
// thing comes out exactly as if it were made on its first use.
class StartupPreparation
{
public:
    // Starts reading the font configuration at once; no application object
    // needs to exist yet.
    StartupPreparation();
    // Waits for the helpers. Destroy the preparation before the application.
    ~StartupPreparation();
    StartupPreparation(const StartupPreparation &) = delete;
    StartupPreparation &operator=(const StartupPreparation &) = delete;

    // Call once the application object exists: the font database is filled,
    // and the pictures (resource paths, in the order the program will need
    // them) are decoded, each for one later picture() call.
    void applicationReady(const QStringList &pictures);

private:
    struct Helpers;
    std::unique_ptr<Helpers> m_helpers;
};

// Returns once no helper is reading the font configuration or filling the
// font database, so that the caller's first text does not do that work a
// second time beside it. Returns at once when no preparation runs.
void awaitPreparedFonts();

// Makes sure that the font configuration in use is the one a preparation
// reads, with the program's own rendering rules (see preparation.cpp): when
// no preparation has read it, reads it now. Call before the first font is
// asked for. Does nothing where fonts do not come through fontconfig.
void useFontRules();

// The picture at a resource path: the one a preparation decoded for it if
// there is one (waiting while a helper is still at it), otherwise decoded now.
QPixmap picture(const QString &path);

// The size a picture at a resource path will have once decoded, read from a
// JPEG file's frame header without decoding it; invalid for anything else.
QSize pictureSize(const QString &path);

} // namespace rt
