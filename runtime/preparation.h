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
    StartupPreparation();
    // Waits for the helpers. Destroy the preparation before the application.
    ~StartupPreparation();
    StartupPreparation(const StartupPreparation &) = delete;
    StartupPreparation &operator=(const StartupPreparation &) = delete;

    // Call once the application object exists: starts the helpers, one that
    // reads the font configuration and fills the font database, one that
    // decodes the pictures (resource paths, in the order the program will
    // need them), each for one later picture() call. While Qt makes the
    // application it loads its plugins, and a second busy thread then slows
    // that down by about as much as it gets done, so nothing starts earlier.
    void applicationReady(const QStringList &pictures);

private:
    struct Helpers;
    std::unique_ptr<Helpers> m_helpers;
};

// Returns once no helper is reading the font configuration or filling the
// font database, so that the caller's first text does not do that work a
// second time beside it. Returns at once when no preparation runs. Start-up
// waits here, when the first font is asked for (pixelFont).
void awaitPreparedFonts();

// Makes sure that the font configuration in use is the one a preparation
// reads, with the program's own rendering rules (see preparation.cpp): when
// no preparation has read it, reads it now. Call before the first font is
// asked for. Does nothing where fonts do not come through fontconfig.
void useFontRules();

// The picture at a resource path: the one a preparation decoded for it if
// there is one (waiting while a helper is still at it), otherwise decoded now.
QPixmap picture(const QString &path);

// The size a picture at a resource path will have once decoded, read from the
// file's header without decoding it; invalid where no header can be read.
QSize pictureSize(const QString &path);

// A picture that is decoded only when it is first drawn, so that a window
// loaded hidden costs no decoding; its size, which places a control, is known
// at once from the file's header.
class LazyPicture
{
public:
    explicit LazyPicture(const QPixmap &picture = QPixmap());
    explicit LazyPicture(const QString &path);

    QSize size() const { return m_size; }
    // The picture itself, decoded on the first call.
    const QPixmap &pixmap();

private:
    QPixmap m_picture;
    QString m_path; // until the picture is decoded
    QSize m_size;
};

} // namespace rt
