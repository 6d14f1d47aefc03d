// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

#include "runtime/controls.h"

#include <QListWidget>
#include <QStringList>

#include <functional>
#include <vector>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace screens {

// The title screen: the rules and credits in a list, and two labels, one to
// enter the board and one to leave the game.
class Form2 : public rt::Form
{
    Q_OBJECT
public:
    Form2();

    void Label1_Click();
    void Label2_Click();

    QPointer<QListWidget> List1;
    QPointer<rt::Label> Label1;
    QPointer<rt::Label> Label2;

    // The caption: the title's own, and after it the set in play, if any.
    void showSetInCaption();
    // Tells the person a message in a box over the title: at once where the
    // title is on screen, otherwise as soon as it comes; several in turn.
    void tellOverTitle(const QString &message);
    // Runs a step once the title has been drawn on screen for the first
    // time (at once if it has been): what the person need not wait for
    // before seeing the title.
    void whenFirstDrawn(std::function<void()> step);

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // A file dropped on the title is offered as the set to play.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void tellWhatWaits();
    void firstDrawn();
    void offerDroppedFile(const QString &path);

    QStringList m_toTell;
    bool m_telling = false;
    // Whether the title has been drawn on screen once: a box waits for it.
    bool m_painted = false;
    std::vector<std::function<void()>> m_whenDrawn;
};

// The thirteen lines of the list, in order.
QStringList titleListItems();

} // namespace screens
