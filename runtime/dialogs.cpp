// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "runtime/dialogs.h"

#include "runtime/errors.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace rt {

namespace {

Dialogs *g_dialogs = nullptr;

QWidget *dialogOwner()
{
    return QApplication::activeWindow();
}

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

QString QtDialogs::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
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

    auto *edit = new QLineEdit(defaultText, &dialog);
    edit->setObjectName(QStringLiteral("reply"));
    // Qt's usual limit, far beyond any reply that can be right: a longer paste
    // is cut at once, and a full box stays cheap to edit and to blink a cursor in.
    edit->setMaxLength(32767);
    edit->selectAll();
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

    edit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return edit->text();
}

int QtDialogs::msgBox(const QString &prompt, int style, const QString &title)
{
    Q_UNUSED(style); // the program asks only for style 0: OK alone, no icon
    QMessageBox box(QMessageBox::NoIcon, title, displayText(prompt), QMessageBox::Ok,
                    dialogOwner());
    box.setObjectName(QStringLiteral("msgBox"));
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return 1;
}

void setDialogs(Dialogs *dialogs)
{
    g_dialogs = dialogs;
}

Dialogs &dialogs()
{
    static QtDialogs real;
    return g_dialogs ? *g_dialogs : real;
}

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    return dialogs().inputBox(prompt, title, defaultText);
}

int msgBox(const QString &prompt, int style, const QString &title)
{
    // Only the OK-only dialog with no icon exists.
    if (style != 0)
        throw RuntimeError::of(InvalidCall);
    return dialogs().msgBox(prompt, style, title);
}

} // namespace rt
