// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "screens/title.h"

#include "assets/pictures.h"
#include "runtime/dialog_calls.h"
#include "runtime/errors.h"
#include "screens/screen_calls.h"
#include "screens/set_file.h"
#include "screens/set_offer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace screens {

namespace {

const QString kCaption = QStringLiteral("『Pelmora』歡迎~請先看完遊戲說明");
// What the boxes that speak of a set say in their title bar.
const QString kSetCaption = QStringLiteral("題庫");

// The local file that a drag brings, when it brings one alone.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return QString();
    return urls.first().toLocalFile();
}

constexpr int kClientWidth = 4665;
constexpr int kClientHeight = 2985;
// The list over the sky, and the two labels on the dark band of the hills.
constexpr rt::TwipsRect kList1Place{480, 240, 3615, 1500};
constexpr rt::TwipsRect kLabel1Place{360, 2160, 975, 255};
constexpr rt::TwipsRect kLabel2Place{3240, 2160, 975, 255};

rt::Label *makeLabel(QWidget *parent, const QString &name, const QString &caption,
                     const rt::TwipsRect &place)
{
    auto *label = new rt::Label(parent, name, caption, place);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
    colours.setColor(QPalette::Window, QColor(0, 0, 0));
    label->setPalette(colours);
    label->setFont(rt::pixelFont(rt::kMingFace, 15));
    // How to press it, for a reader that meets it as a button.
    label->setAccessibleDescription(QStringLiteral("按 Enter 鍵或空白鍵") + caption);
    return label;
}

// A single-choice list box: once a line has been chosen, exactly one line
// stays selected. A click, a Ctrl+click, a Shift+click or a key that moves the
// current line selects that line alone; nothing ever only unselects one.
class SingleChoiceList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override
    {
        const QItemSelectionModel::SelectionFlags command =
            QListWidget::selectionCommand(index, event);
        if (!(command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
            return command;
        if (!index.isValid())
            return QItemSelectionModel::NoUpdate;
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
};

} // namespace

QStringList titleListItems()
{
    return {
        QStringLiteral("遊戲說明："),
        QStringLiteral("◎進入遊戲之後請玩家一先行答題，　　"),
        QStringLiteral("　答對就能夠向上爬升一格，"),
        QStringLiteral("　答錯則停留原地。"),
        QStringLiteral("◎玩家二隨後答題，"),
        QStringLiteral("　答對即可向上爬升一格， "),
        QStringLiteral("　答錯也將停留在原地，"),
        QStringLiteral("◎最快到達頂端之玩家則為勝利者。"),
        QStringLiteral("　"),
        QStringLiteral("職務分配："),
        QStringLiteral("程式製作：王小明"),
        QStringLiteral("題目收尋：李小華、陳小美"),
        QStringLiteral("報告製作：張大同"),
    };
}

Form2::Form2()
    : rt::Form(QStringLiteral("Form2"), kCaption, kClientWidth, kClientHeight,
               QString::fromLatin1(assets::kTitleBackground))
{
    showSetInCaption();
}

void Form2::showSetInCaption()
{
    const QString note = setInPlayNote();
    setWindowTitle(note.isEmpty() ? kCaption : kCaption + QStringLiteral("｜") + note);
}

void Form2::tellOverTitle(const QString &message)
{
    m_toTell.append(message);
    if (isVisible() && m_painted)
        QTimer::singleShot(0, this, &Form2::tellWhatWaits);
}

void Form2::whenFirstDrawn(std::function<void()> step)
{
    if (m_painted && m_whenDrawn.empty())
        step();
    else
        m_whenDrawn.push_back(std::move(step));
}

void Form2::firstDrawn()
{
    // Files are taken from the title once it is there to take them; nothing
    // of them is made before the title is drawn.
    setAcceptDrops(true);
    std::vector<std::function<void()>> steps;
    steps.swap(m_whenDrawn);
    for (const std::function<void()> &step : steps)
        step();
    tellWhatWaits();
}

void Form2::tellWhatWaits()
{
    // One box at a time: a box's own event loop may come back here.
    if (m_telling)
        return;
    m_telling = true;
    while (!m_toTell.isEmpty() && isVisible()) {
        const QString message = m_toTell.takeFirst();
        rt::runHandler(this, [&message] { rt::msgBox(message, 0, kSetCaption); });
    }
    m_telling = false;
}

void Form2::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form2::dragMoveEvent(QDragMoveEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form2::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The drag ends first: its source waits for the drop's answer, and a box
    // opened here would keep it waiting.
    QTimer::singleShot(0, this, [this, path] { offerDroppedFile(path); });
}

void Form2::offerDroppedFile(const QString &path)
{
    // While a box is open the title waits for it; a file dropped meanwhile is
    // offered once it closes, as the boxes come one at a time.
    tellOverTitle(offerSetFile(path).message);
}

void Form2::buildControls()
{
    // Created in tab order: the two labels, then the list; Tab from the list
    // reaches 進入遊戲 first.
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("進入遊戲"), kLabel1Place);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("離開遊戲"), kLabel2Place);

    List1 = new SingleChoiceList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rt::twipsToPixels(kList1Place));
    List1->setFont(rt::pixelFont(rt::kMingFace, 12));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    // Every item is one line in the list's own font, so the first item's size
    // is every item's: the list need not lay out the lines below its fold
    // before it first shows.
    List1->setUniformItemSizes(true);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A line wider than the box is cut at its edge, never shortened with an
    // ellipsis: the rules read as written, trailing blanks and all.
    List1->setTextElideMode(Qt::ElideNone);
    List1->addItems(titleListItems());
    List1->setAccessibleName(QStringLiteral("遊戲說明"));

    rt::connectHandler(Label1.data(), &rt::Label::clicked, this, &Form2::Label1_Click);
    rt::connectHandler(Label2.data(), &rt::Label::clicked, this, &Form2::Label2_Click);
}

void Form2::showEvent(QShowEvent *event)
{
    rt::Form::showEvent(event);
    // The title comes up with the focus on the list.
    if (List1)
        List1->setFocus();
    // What waited for the title comes once it is on screen, drawn.
    if (m_painted && !m_toTell.isEmpty())
        QTimer::singleShot(0, this, &Form2::tellWhatWaits);
}

void Form2::paintEvent(QPaintEvent *event)
{
    rt::Form::paintEvent(event);
    // The first time, a box that waited opens once the title is on screen:
    // the player sees what the box speaks of behind it.
    if (!m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, &Form2::firstDrawn);
    }
}

void Form2::Label1_Click()
{
    showBoardInsteadOfTitle();
}

void Form2::Label2_Click()
{
    rt::endProgram();
}

} // namespace screens
