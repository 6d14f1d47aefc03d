#include "screens/board.h"

#include "race/answer_turn.h"
#include "runtime/dialogs.h"
#include "screens/ladders.h"
#include "screens/navigation.h"
#include "screens/title.h"

#include <QPainter>

namespace screens {

namespace {

constexpr int kClientWidth = 6345;
constexpr int kClientHeight = 5910;
constexpr int kTokenOneLeft = kLadderOneOrigin + 120;
constexpr int kTokenTwoLeft = kLadderTwoOrigin + 120;
constexpr int kAnswerTop = 5040;
constexpr int kAnswerWidth = 735;
constexpr int kAnswerHeight = 495;

} // namespace

Form1::Form1()
    : rt::Form(QStringLiteral("Form1"), QStringLiteral("『Pelmora』開始囉~"), kClientWidth,
               kClientHeight, QPixmap(QStringLiteral(":/pictures/board_background.jpg")))
{
    setFont(rt::pixelFont(QStringLiteral("新細明體"), 16));
}

void Form1::buildControls()
{
    // Created bottom to top: the tokens first, so the buttons lie above them.
    Image1 = new rt::Image(this, QStringLiteral("Image1"), kTokenOneLeft, race::kStartTop,
                           QPixmap(QStringLiteral(":/pictures/token_one.jpg")));
    Image2 = new rt::Image(this, QStringLiteral("Image2"), kTokenTwoLeft, race::kStartTop,
                           QPixmap(QStringLiteral(":/pictures/token_two.jpg")));

    const QFont answerFont = rt::pixelFont(QStringLiteral("新細明體"), 15, true);
    Command1 = new rt::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("回答"), 480,
                                     kAnswerTop, kAnswerWidth, kAnswerHeight);
    Command1->setFont(answerFont);
    Command2 = new rt::CommandButton(this, QStringLiteral("Command2"), QStringLiteral("回答"), 5040,
                                     kAnswerTop, kAnswerWidth, kAnswerHeight);
    Command2->setFont(answerFont);
    Command2->setEnabled(false);
    Command3 = new rt::CommandButton(this, QStringLiteral("Command3"), QStringLiteral("點此離開"),
                                     2520, 0, 1335, 375);
    Command3->setFont(rt::pixelFont(QStringLiteral("標楷體"), 16));

    connect(Command1, &QPushButton::clicked, this,
            [this] { rt::runHandler([this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { rt::runHandler([this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this,
            [this] { rt::runHandler([this] { Command3_Click(); }); });
}

void Form1::paintSurface(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    for (const QLine &segment : boardSegments())
        painter.drawLine(rt::toPixels(segment.x1()), rt::toPixels(segment.y1()),
                         rt::toPixels(segment.x2()), rt::toPixels(segment.y2()));
}

void Form1::Form_Load()
{
    showAndHide(form2, form1);
}

void Form1::Command1_Click()
{
    race::Seat seat{Image1,       Command1,         Command2,
                    m_drawNumber, m_questionNumber, [] { showAndHide(form2, form1); }};
    race::answerTurn(race::playerOne(), seat);
}

void Form1::Command2_Click()
{
    race::Seat seat{Image2,       Command2,         Command1,
                    m_drawNumber, m_questionNumber, [] { showAndHide(form2, form1); }};
    race::answerTurn(race::playerTwo(), seat);
}

void Form1::Command3_Click()
{
    rt::msgBox(QStringLiteral("只要有任何一方勝利就能夠結束~"), 0,
               QStringLiteral("別想那麼輕易就離開"));
}

} // namespace screens
