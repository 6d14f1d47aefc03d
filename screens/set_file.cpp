// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/set_file.h"

#include "screens/screen_calls.h"

#include <QFile>
#include <QFileInfo>

namespace screens {

namespace {

// Turns a path into a set's bytes, the bytes into a reading, and the reading into an offer to the
// game, each step built on the one before. A file that cannot be had becomes a reading with its
// problem told in both languages, so it is refused along the same way as a set whose contents are
// wrong.
SetFileBytes unreadable(const QString &chinese, const QString &english)
{
    return SetFileBytes{std::nullopt, race::unreadableSet(chinese, english)};
}

SetFileBytes tooLarge()
{
    return unreadable(QStringLiteral("檔案大於 1 MiB（%1 位元組），不像是題庫：請確認選的是題庫的 "
                                     "CSV 檔案。")
                          .arg(race::kMaxSetBytes),
                      QStringLiteral("The file is larger than 1 MiB (%1 bytes), too large for a "
                                     "question set: check that it is the set's CSV file.")
                          .arg(race::kMaxSetBytes));
}

} // namespace

SetFileBytes readSetFile(const QString &path)
{
    const QFileInfo info(path);
    // Asked before the other checks because a folder exists too and is no regular file: later on
    // it would get a vaguer message.
    if (info.isDir())
        return unreadable(
            QStringLiteral("「%1」是資料夾，不是檔案：請選題庫的 CSV 檔案。").arg(path),
            QStringLiteral("\u201c%1\u201d is a folder, not a file: choose the "
                           "set's CSV file.")
                .arg(path));
    if (!info.exists())
        return unreadable(QStringLiteral("找不到檔案「%1」：請檢查檔名與所在的資料夾。").arg(path),
                          QStringLiteral("There is no file \u201c%1\u201d: check its name and "
                                         "folder.")
                              .arg(path));
    // A pipe or a device could keep the game waiting for ever, or never end.
    if (!info.isFile())
        return unreadable(QStringLiteral("「%1」不是一般的檔案：請選題庫的 CSV 檔案。").arg(path),
                          QStringLiteral("\u201c%1\u201d is not a regular file: choose the set's "
                                         "CSV file.")
                              .arg(path));
    // Turns an oversized file away before it is opened; a file of exactly the limit passes.
    if (info.size() > race::kMaxSetBytes)
        return tooLarge();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
            return unreadable(
                QStringLiteral("沒有讀取檔案「%1」的權限：請把檔案複製到自己的資料夾再試。")
                    .arg(path),
                QStringLiteral("There is no permission to read \u201c%1\u201d: copy "
                               "the file into a folder of your own and try again.")
                    .arg(path));
        return unreadable(
            QStringLiteral("無法開啟檔案「%1」。").arg(path),
            QStringLiteral("\u201c%1\u201d could not be opened: %2").arg(path, file.errorString()));
    }
    QByteArray bytes;
    // One byte of room beyond the limit tells a file that just fits from one too large: for a
    // limit of 1048576 bytes, a read that fills all 1048577 proves the excess without reading the
    // rest.
    bytes.resize(race::kMaxSetBytes + 1);
    qsizetype have = 0;
    // A read may bring fewer bytes than asked for, so it is repeated until the file ends or the
    // buffer is full.
    while (have < bytes.size()) {
        const qint64 got = file.read(bytes.data() + have, bytes.size() - have);
        if (got < 0)
            return unreadable(
                QStringLiteral("讀取檔案「%1」時發生錯誤：檔案可能已損壞，或所在的磁碟無法讀取。")
                    .arg(path),
                QStringLiteral("Reading \u201c%1\u201d failed (%2): the file may be "
                               "damaged, or its disk unreadable.")
                    .arg(path, file.errorString()));
        if (got == 0)
            break;
        have += qsizetype(got);
    }
    if (have > race::kMaxSetBytes)
        return tooLarge();
    // Cuts off the part of the buffer that no read filled, which would otherwise be taken for the
    // set's text.
    bytes.truncate(have);
    return SetFileBytes{std::move(bytes), {}};
}

race::SetReading readSetFileAsSet(const QString &path)
{
    SetFileBytes file = readSetFile(path);
    // Only a failure leaves the optional without a value; an empty file has bytes, none of them,
    // and goes on to the set reader.
    if (!file.bytes)
        return std::move(file.unreadable);
    return race::readQuestionSet(*file.bytes);
}

SetOffer offerSetFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // The empty reading is never looked into: offerSetReading() asks about the race first and
    // refuses with that reason.
    if (raceHasBegun())
        return offerSetReading(race::SetReading{}, name);
    return offerSetReading(readSetFileAsSet(path), name);
}

} // namespace screens
