// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/twips.h"

#include <QPushButton>
#include <QString>

namespace rt {

// A standard push button placed in twips.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(QWidget *parent, const QString &name, const QString &caption,
                  const TwipsRect &place);

    // Enabled: the button takes clicks only while true. Checked like every
    // call the program makes on a control (see checked_calls.h).
    void setEnabledChecked(bool enabled);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter and the keypad's Enter click the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;
};

// Whether a bold caption in the font needs its strokes thickened on a screen
// of the given device pixels to a logical pixel: where the face has no bold of
// its own, its outlines are emboldened by a fraction of a pixel, which reads as
// regular; only its bitmaps are emboldened by a whole pixel.
bool needsHeavierBold(const QFont &font, qreal devicePixelRatio);

} // namespace rt
