// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "race/question_sets.h"
#include "screens/set_offer.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace screens {

// The bytes of a set's file, or, where the file cannot be had (no such file,
// a folder, no permission, larger than a set may be, a read that fails), a
// reading with that one problem.
struct SetFileBytes
{
    std::optional<QByteArray> bytes;
    race::SetReading unreadable;
};

// Reads the file a path names, never more than one byte beyond the largest
// set: its size is looked at before a byte is read, and a file that grows
// meanwhile is still cut off there.
SetFileBytes readSetFile(const QString &path);

// The file read and its bytes read as a set.
race::SetReading readSetFileAsSet(const QString &path);

// The file offered to the game as a set, under the file's own name: refused
// once a token has climbed (the file then stays unread), when it cannot be
// read, and when it has problems.
SetOffer offerSetFile(const QString &path);

} // namespace screens
