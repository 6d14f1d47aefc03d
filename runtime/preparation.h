// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/font_wait.h"
#include "runtime/pictures.h"

#include <QStringList>
#include <QThread>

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
    // One thread for each helper, from Qt's own: unlike a pool's, a thread
    // tells when it could not be started (neither running nor finished).
    std::unique_ptr<QThread> m_fonts;
    std::unique_ptr<QThread> m_pictures;
};

} // namespace rt
