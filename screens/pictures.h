// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

namespace screens {

// The four pictures, compiled in as resources.
constexpr char kBoardBackground[] = ":/pictures/board_background.jpg";
constexpr char kTokenOne[] = ":/pictures/token_one.jpg";
constexpr char kTokenTwo[] = ":/pictures/token_two.jpg";
constexpr char kTitleBackground[] = ":/pictures/title_background.jpg";

} // namespace screens
