// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/dialogs.h"

#include "runtime/handler_window.h"
#include "runtime/reply_box.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace rt {

namespace {

// A dialog belongs to the window whose handler opens it, and opens centred
// over it. A window that is off screen cannot hold a dialog: then the dialog
// has no owner and opens in the middle of the screen.
QWidget *dialogOwner()
{
    QWidget *window = handlerWindow();
    return window && window->isVisible() ? window : nullptr;
}

// A message box is never narrower than this, so that a window manager's
// title bar has room for the caption beside its buttons.
constexpr int kMessageMinimumWidth = 200;
// What a title bar needs besides the caption: the window menu's icon, the
// minimise, maximise and close boxes, and the margins between them.
constexpr int kTitleBarRoom = 96;

// The width that shows a caption whole in a title bar. Title bars draw their
// caption in bold at about the size of the system font.
int captionWidth(const QString &caption)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarRoom;
}

// A message box as wide as its caption needs. QMessageBox fixes its own size
// from its layout's minimum width whenever it is shown and whenever its
// layout asks; a minimum width on its text makes that the width the caption
// needs. The box is so as wide as it must be when Qt centres it over its
// owner, and never moves again: a second move of a dialog that the window
// manager is taking in can leave it where the window was first made, at the
// screen's corner.
class MessageBox : public QMessageBox
{
public:
    MessageBox(const QString &title, const QString &text, QWidget *owner)
        : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        widenText();
        QMessageBox::showEvent(event);
    }

private:
    void widenText()
    {
        auto *text = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!text || !layout())
            return;
        const int wanted = std::max(kMessageMinimumWidth, captionWidth(windowTitle()));
        // Measured as QMessageBox measures it, on one line: the minimum then
        // never falls short of the text.
        text->setWordWrap(false);
        // The text's row may not be the widest: the buttons' row can be. So
        // the text is widened until the whole box is as wide as wanted.
        int textWidth = text->minimumSizeHint().width();
        for (int tries = 0; tries < 3; ++tries) {
            layout()->activate();
            const int have = layout()->totalMinimumSize().width();
            if (have >= wanted)
                break;
            textWidth += wanted - have;
            text->setMinimumWidth(textWidth);
        }
    }
};

} // namespace

QString displayText(const QString &prompt)
{
    QString text = prompt;
    text.replace(QStringLiteral("\v\r"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\v'), QLatin1Char('\n'));
    return text;
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                            ReplyKind kind)
{
    QDialog dialog(dialogOwner());
    dialog.setObjectName(QStringLiteral("inputBox"));
    dialog.setWindowTitle(title);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);

    auto *label = new QLabel(displayText(prompt), &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *edit = new ReplyBox(defaultText, kind, &dialog);
    edit->setObjectName(QStringLiteral("reply"));
    // Qt's usual limit, far beyond any reply that can be right: a longer paste
    // is cut at once, and a full box stays cheap to edit and to blink a cursor in.
    edit->setMaxLength(32767);
    edit->selectDefaultText();
    // A screen reader names the reply box by the question above it.
    label->setBuddy(edit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Vertical, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(label, 1);
    top->addWidget(buttons, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(top, 1);
    layout->addWidget(edit);
    dialog.setMinimumWidth(360);
    // A fixed size: equal least and greatest sizes, so no window manager
    // offers to resize or maximise it.
    dialog.setFixedSize(dialog.sizeHint().expandedTo(dialog.minimumSize()));

    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return edit->text();
}

int QtDialogs::msgBox(const QString &prompt, int style, const QString &title)
{
    Q_UNUSED(style); // the program asks only for style 0: OK alone, no icon
    MessageBox box(title, displayText(prompt), dialogOwner());
    box.setObjectName(QStringLiteral("msgBox"));
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return 1;
}

} // namespace rt
