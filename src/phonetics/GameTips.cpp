/*
 * Explains an item in a small panel, either as text or as a picture. The text label and the
 * picture box share the same rectangle, and setTips() fills one, empties the other and then shows
 * only what has content. The text sizes are fixed at construction from getTitleSize(), so a resize
 * moves and reshapes the parts but does not scale their text.
 */
#include "phonetics/GameTips.h"

#include "core/Config.h"
#include "core/records/LessonLine.h"
#include "phonetics/SureButton.h"
#include "shell/CardPainter.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"

#include <QLabel>
#include <QPainter>
#include <optional>

GameTips::GameTips(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("resultGroup"));
    const TextTable t = Config::language();
    title = new QLabel(t.text(QStringLiteral("game"), QStringLiteral("tipTitle")), this);
    title->setFont(Style::font(getTitleSize(), true));
    title->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::wrong)));
    explain = new QLabel(this);
    explain->setTextFormat(Qt::PlainText);
    explain->setWordWrap(true);
    explain->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    explain->setFont(Style::lessonFont(0.9 * getTitleSize()));
    explain->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::text)));
    explainImg = new PictureBox(this);
    sureBtn = new Phonetics::SureButton(this);
    sureBtn->setButtonText(t.text(QStringLiteral("game"), QStringLiteral("tipSure")));
    sureBtn->addEventListener(
        Phonetics::SureButton::CLOSE_SHOP_TIPS, [this](Event&) { hide(); }, this);
}

double GameTips::getTitleSize() {
    // The first call fixes the size for the rest of the run, so Config must know the screen's
    // measures and type before any hint is made. A screen 414 wide that is not "phoneX" gives
    // 12.42.
    static std::optional<double> size;
    if (!size) {
        size = Config::isPhonType() == QLatin1String("phoneX") ? 0.02 * Config::screenHeight()
                                                               : 0.03 * Config::screenWidth();
    }
    return *size;
}

void GameTips::setTips(const LessonLine& item) {
    // Each branch also clears the part it does not use; otherwise the previous item's text or
    // picture would stay visible beside the new one.
    if (item.hasLSub()) {
        if (Config::localLanguage == QLatin1String("en")) {
            explainImg->setSource(item.lSub());
            explain->clear();
        } else {
            explain->setText(item.lSub());
            explainImg->setSource({});
        }
    } else {
        explain->setText(item.practiseTxt());
        explainImg->setSource({});
    }
    // Visibility follows the content, not the branch taken. If the picture box reports no picture
    // for an "en" item, both parts are hidden and only the title and the button remain.
    explainImg->setVisible(explainImg->hasPicture());
    explain->setVisible(!explain->text().isEmpty());
}

void GameTips::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    CardPainter::paint(p, QRectF(rect()).adjusted(4, 2, -4, -6), 0.08 * height(), Style::card,
                       Style::playerShadow, 4, QPen(Style::wrong.lighter(170), 1.5));
}

void GameTips::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    const int pad = qRound(0.05 * w);
    const int titleH = qRound(1.6 * getTitleSize());
    title->setGeometry(pad, qRound(0.06 * h), w - 2 * pad, titleH);
    // The button sits bottom right and the explanation takes what is left of it. For a panel 400
    // by 120 the pad is 20 and the button 120 by 29, so the body is 220 wide and ends a full pad
    // before the button.
    const int btnW = qMin(qRound(0.3 * w), 160), btnH = qRound(qMin(0.24 * h, 0.12 * w));
    sureBtn->setGeometry(w - pad - btnW, h - pad / 2 - btnH - 4, btnW, btnH);
    const int top = title->geometry().bottom() + 4;
    const QRect body(pad, top, w - 3 * pad - btnW, h - top - pad / 2);
    explain->setGeometry(body);
    explainImg->setGeometry(body);
}
