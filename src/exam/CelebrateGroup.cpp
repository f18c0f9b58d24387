/*
 * Fills the card from a CardLook. Each setter first chooses how the picture is sized, then passes
 * its look to showLook, which stores it and runs layoutParts; a resize runs layoutParts again from
 * the same stored look. After backClean the label pointers are null, so the setters must run
 * before it. The settings are held by reference and must outlive the widget.
 */
#include "exam/CelebrateGroup.h"

#include "exam/EngineSettings.h"
#include "platform/Platform.h"
#include "shell/Style.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace Exam {

CelebrateGroup::CelebrateGroup(const SettingValues& settings, unsigned rate, bool breakFail, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_rate(rate), m_breakFail(breakFail), m_img(new QLabel(this)),
      m_showStr(new QLabel(this)) {
    m_img->setAlignment(Qt::AlignCenter);
    m_showStr->setTextFormat(Qt::PlainText);
    m_showStr->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_showStr->setWordWrap(true);
}

void CelebrateGroup::setLevel(unsigned streak, unsigned level) {
    m_picShare = 0.4;
    showLook(streakCard(streak, level, m_settings.language), 0);
}

void CelebrateGroup::setTestLast(const QString& itemType) {
    m_picShare = 0.5;
    showLook(practiceEndCard(itemType, m_rate, m_settings.language), 0);
}

void CelebrateGroup::setExamLast() {
    // A zero share makes layoutParts use the fixed sizes passed below: a 400 px wide screen gives
    // w = 360 and a picture height of 244.8.
    m_picShare = 0;
    const double w = 0.9 * m_settings.screenWidth;
    showLook(testEndCard(m_rate, m_breakFail, m_settings.language), 0.68 * w, w);
}

void CelebrateGroup::showLook(const CardLook& look, double pictureHeight, double pictureWidth) {
    m_look = look;
    m_picH = pictureHeight;
    m_picW = pictureWidth;
    m_showStr->setText(look.text);
    layoutParts();
}

void CelebrateGroup::backClean() {
    m_look = CardLook();
    m_img->clear();
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : children)
        c->deleteLater();
    // deleteLater leaves the labels alive for now, and a resize can still arrive; the null m_img
    // makes layoutParts return early.
    m_img = nullptr;
    m_showStr = nullptr;
}

void CelebrateGroup::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void CelebrateGroup::layoutParts() {
    if (!m_img || m_look.picture.isEmpty()) return;
    const int w = width(), h = height();
    // A fixed height is capped at 0.6 of the card. With h = 800 and a share of 0.4, ph is 320, top
    // is 96 and the text starts at 96 + 320 + 32 = 448.
    const double ph = m_picShare > 0 ? m_picShare * h : qMin<double>(m_picH, 0.6 * h);
    QPixmap pm;
    if (const auto bytes = Platform::package().read(m_look.picture)) pm.loadFromData(*bytes);
    // A picture that can't be read leaves pm null; it isn't scaled, and the text is still placed.
    const QPixmap scaled = pm.isNull() ? pm
                                       : pm.scaled(m_picW > 0 ? qRound(m_picW) : w, qRound(ph),
                                                   Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_img->setPixmap(scaled);
    const int top = qRound(0.12 * h);
    m_img->setGeometry(0, top, w, qRound(ph));
    const double unit = Style::phoneUnit(m_settings.screenWidth, m_settings.screenHeight);
    m_showStr->setFont(Style::font(0.05 * unit, true));
    m_showStr->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::text)));
    m_showStr->setGeometry(qRound(0.08 * w), top + qRound(ph) + qRound(0.04 * h), qRound(0.84 * w),
                           qRound(0.3 * h));
}

void CelebrateGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::card);
}

} // namespace Exam
