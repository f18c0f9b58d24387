/*
 * Shows the end of a game as a card centred over a scrim, with a picture, a text and two tap
 * areas. cardRect() is the single source of the card's place: painting and child layout both start
 * from it, so they stay aligned at any size. The two areas hide the panel and then hand control
 * back to the shared ControlGame, which closes the screen or starts the next game.
 */
#include "phonetics/GameOverGroup.h"

#include "core/Config.h"
#include "phonetics/ControlGame.h"
#include "shell/CardPainter.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The size px sets both the font and the corner radius, so the corners grow with the text. The
// main area is filled with the accent colour; the other has a white ground with accent text and
// border.
void styleArea(TapLabel* b, bool main, double px) {
    b->setAlignment(Qt::AlignCenter);
    b->setFont(Style::font(px, true));
    b->setStyleSheet(main ? QStringLiteral("background:%1;color:white;border-radius:%2px")
                                .arg(Style::css(Style::accent))
                                .arg(qRound(px))
                          : QStringLiteral("background:white;color:%1;border:2px solid %1;border-radius:%2px")
                                .arg(Style::css(Style::accent))
                                .arg(qRound(px)));
}
} // namespace

GameOverGroup::GameOverGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("gameOverGroup"));
    const TextTable t = Config::language();
    resultImg = new PictureBox(this);
    resultLabel = new QLabel(this);
    resultLabel->setTextFormat(Qt::PlainText);
    resultLabel->setAlignment(Qt::AlignCenter);
    resultLabel->setWordWrap(true);
    resultLabel->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::text)));
    learnBtn = new TapLabel(t.text(QStringLiteral("game"), QStringLiteral("goOn")), this, [this] {
        // Hidden before the call, so the panel is already out of the way when the screen is asked
        // to close.
        hide();
        ControlGame::getInstance().continueLearn();
    });
    learnBtn->setObjectName(QStringLiteral("learnBtn"));
    againBtn = new TapLabel(t.text(QStringLiteral("game"), QStringLiteral("again")), this, [this] {
        hide();
        // Called without a screen, so the game goes on with the one it already drives.
        ControlGame::getInstance().continueGame();
    });
    againBtn->setObjectName(QStringLiteral("againBtn"));
}

void GameOverGroup::setResultLable(const QString& text, int wrongCount) {
    resultLabel->setText(text);
    // The count is raised to at least 0 before the cast, because -1 as an unsigned would turn into
    // a huge number of wrong picks.
    resultImg->setSource(ControlGame::starPicture(unsigned(qMax(0, wrongCount))));
}

QRect GameOverGroup::cardRect() const {
    // The height limits the width on wide panels. At 1000 by 800 the smaller measure is 496, so
    // the card is 417 wide and 375 high, placed at 291, 212.
    const int w = qRound(0.84 * qMin(width(), qRound(0.62 * height())));
    const int h = qRound(0.9 * w);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void GameOverGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Style::scrim);
    CardPainter::paint(p, cardRect(), 0.06 * cardRect().width(), Style::card, Style::playerShadow, 5);
}

void GameOverGroup::resizeEvent(QResizeEvent*) {
    const QRect c = cardRect();
    const int pad = qRound(0.07 * c.width());
    const double px = 0.055 * c.width();
    resultImg->setGeometry(c.left() + pad, c.top() + pad, c.width() - 2 * pad, qRound(0.24 * c.width()));
    resultLabel->setFont(Style::font(px, true));
    resultLabel->setGeometry(c.left() + pad, resultImg->geometry().bottom() + pad / 2, c.width() - 2 * pad,
                             qRound(0.3 * c.height()));
    const int bh = qRound(0.15 * c.width());
    // Three pads share the row with the two areas: left, middle and right. A card 417 wide has a
    // pad of 29, which gives 165 for each area.
    const int bw = (c.width() - 3 * pad) / 2;
    const int by = c.bottom() - pad - bh;
    learnBtn->setGeometry(c.left() + pad, by, bw, bh);
    againBtn->setGeometry(c.left() + 2 * pad + bw, by, bw, bh);
    // Styled here and not in the constructor, because the font and radius depend on the height
    // just worked out.
    styleArea(learnBtn, false, 0.42 * bh);
    styleArea(againBtn, true, 0.42 * bh);
}

void GameOverGroup::mousePressEvent(QMouseEvent* event) {
    // The panel covers the game: nothing under it takes a tap.
    event->accept();
}
