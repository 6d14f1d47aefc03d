// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/command_button.h"

#include "runtime/font_rules.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace rt {

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption,
                             const TwipsRect &place)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setGeometry(twipsToPixels(place));
    setAutoDefault(false);
    setDefault(false);
}

bool needsHeavierBold(const QFont &font, qreal devicePixelRatio)
{
    if (font.weight() < QFont::DemiBold || drawnFromBitmaps(font, devicePixelRatio))
        return false;
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    return std::none_of(styles.cbegin(), styles.cend(), [&family](const QString &style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}

void CommandButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (!needsHeavierBold(font(), devicePixelRatioF()))
        return;
    // The caption once more, one logical pixel to the right: every stroke a
    // logical pixel thicker, as the face's bitmaps embolden it. The style
    // places it, shifted when pressed and etched when disabled, exactly as
    // the first.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    option.rect.translate(1, 0);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // On the key's press, as on a classic desktop: the release of the Enter
    // that closed a dialog reaches the button that has the focus next, and
    // must not click it. A held key clicks once.
    event->accept();
    if (!event->isAutoRepeat())
        click();
}

} // namespace rt
