/*
 * Builds the rules page and lays it out as one column: title, rules text on a painted card, start
 * button, and the control that also stores the learner's choice. Both controls end in the same
 * START_GAME event, so a listener needs to handle only that one. Positions are worked out in
 * resizeEvent(), and paintEvent() draws the card around wherever the rules label ended up.
 */
#include "phonetics/GameDescribe.h"

#include "core/Config.h"
#include "core/Store.h"
#include "phonetics/CustomButton.h"
#include "shell/CardPainter.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

GameDescribe::GameDescribe(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("gameTips"));
    const TextTable t = Config::language();
    titleLabel = new QLabel(t.text(QStringLiteral("game"), QStringLiteral("rulesTitle")), this);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::text)));
    rules = new QLabel(t.text(QStringLiteral("game"), QStringLiteral("g")), this);
    rules->setTextFormat(Qt::PlainText);
    rules->setWordWrap(true);
    rules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rules->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::text)));
    startBtn = new Phonetics::CustomButton(this);
    startBtn->setObjectName(QStringLiteral("startBtn"));
    startBtn->setButtonText(t.text(QStringLiteral("game"), QStringLiteral("e")));
    startBtn->setColors(Style::accent, Style::accent.darker(125));
    startBtn->addEventListener(
        NewButton::CLICK_NEW_BUTTON, [this](Event&) { dispatchEvent(START_GAME); }, this);
    noTipsBtn = new TapLabel(t.text(QStringLiteral("game"), QStringLiteral("f")), this, [this] {
        // The choice is stored and saved before the event goes out, so a listener that asks
        // isDismissed() already gets the new answer.
        Config::per().setProperty(NO_GAME_TIPS, Value(true));
        Config::per().save();
        dispatchEvent(START_GAME);
    });
    noTipsBtn->setObjectName(QStringLiteral("noTipsBtn"));
    noTipsBtn->setAlignment(Qt::AlignCenter);
    noTipsBtn->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::textMuted)));
}

bool GameDescribe::isDismissed() {
    return Config::per().getProperty(NO_GAME_TIPS).toBool();
}

void GameDescribe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, QColor(0xff, 0xf3, 0xe6));
    back.setColorAt(1, QColor(0xfd, 0xe2, 0xc8));
    p.fillRect(rect(), back);
    // These margins go with the layout: the 18 on each side is the 36 added to the button width
    // limit in resizeEvent(), so change them together.
    const QRect card = rules->geometry().adjusted(-18, -16, 18, 16);
    CardPainter::paint(p, card, 18, Style::card, Style::playerShadow, 4);
}

void GameDescribe::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    const double unit = Style::phoneUnit(w, h);
    titleLabel->setFont(Style::font(0.07 * unit, true));
    titleLabel->setGeometry(0, qRound(0.04 * h), w, qRound(0.1 * unit));
    // The side margin is a tenth of the width, or more on wide pages so that the text column stays
    // at 1.6 units. With a width of 1200 and a unit of 500 it is 200, leaving a column of 800.
    const int side = qMax(qRound(0.1 * w), (w - qRound(1.6 * unit)) / 2);
    rules->setFont(Style::font(0.042 * unit));
    const int top = titleLabel->geometry().bottom() + qRound(0.06 * unit);
    const int bw = qMin(qRound(0.8 * Config::screenWidth()), w - 2 * side + 36);
    const int bh = qRound(0.14 * unit);
    // The card fits its text; the buttons follow it.
    const int rulesH = qMin(rules->heightForWidth(w - 2 * side), h - top - 3 * bh - qRound(0.12 * unit));
    rules->setGeometry(side, top, w - 2 * side, qMax(0, rulesH));
    const int btnTop = rules->geometry().bottom() + qRound(0.1 * unit);
    startBtn->setGeometry((w - bw) / 2, btnTop, bw, bh);
    noTipsBtn->setFont(Style::font(0.04 * unit));
    noTipsBtn->setGeometry((w - bw) / 2, btnTop + bh + qRound(0.03 * unit), bw, bh);
}

void GameDescribe::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
