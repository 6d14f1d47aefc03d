// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include <QPoint>
#include <QString>

// What a player reads and where a player clicks, written once for every test,
// in the player's terms rather than taken from the code under test.
namespace testing {

// The captions of the two windows and of every dialog; a test that names
// them often may take them in with `using namespace testing::captions`.
inline namespace captions {
inline const QString kTitleCaption = QStringLiteral("『Pelmora』歡迎~請先看完遊戲說明");
inline const QString kBoardCaption = QStringLiteral("『Pelmora』開始囉~");
inline const QString kQuestionCaption = QStringLiteral("問答中…");
inline const QString kRightCaption = QStringLiteral("答對了");
inline const QString kWrongCaption = QStringLiteral("答錯了");
inline const QString kWinnerCaption = QStringLiteral("勝利者");
inline const QString kLeaveCaption = QStringLiteral("別想那麼輕易就離開");
inline const QString kErrorCaption = QStringLiteral("Pelmora");
} // namespace captions

// What the question dialog's reply box holds when it opens.
inline const QString kDefaultReply = QStringLiteral("請輸入答案代號!!");

// Where the player clicks, in pixels from the top-left corner of the window's
// client area: the middle of each control.
inline constexpr QPoint kEnterLabel(24 + 32, 144 + 8);
inline constexpr QPoint kLeaveLabel(216 + 32, 144 + 8);
inline constexpr QPoint kAnswerOne(32 + 24, 336 + 16);
inline constexpr QPoint kAnswerTwo(336 + 24, 336 + 16);
inline constexpr QPoint kLeaveButton(168 + 44, 0 + 12);

} // namespace testing
