#include "lesson/WordLearnRender.h"

#include "lesson/SafeRichText.h"
#include "lesson/SpeakerMark.h"
#include "shell/CardPainter.h"
#include "shell/CustomPlayMp3.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/TextMeasure.h"

#include <QLabel>
#include <QPainter>

WordLearnRender::WordLearnRender(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WordLearnRender"));
    setCursor(Qt::PointingHandCursor);
    numLabel = new QLabel(this);
    numLabel->setObjectName(QStringLiteral("num"));
    numLabel->setAlignment(Qt::AlignCenter);
    eLabel = new QLabel(this);
    eLabel->setObjectName(QStringLiteral("eSub"));
    cLabel = new QLabel(this);
    cLabel->setObjectName(QStringLiteral("cSub"));
    for (QLabel* l : {numLabel, eLabel, cLabel})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    Style::setTextColor(numLabel, Style::textMuted);
    Style::setTextColor(eLabel, Style::text);
    Style::setTextColor(cLabel, Style::textMuted);
    soundBtn = new SpeakerMark(this);
    soundBtn->hide();
    new TapTracker(this, [this] {
        if (onTap) onTap(this);
    });
}

void WordLearnRender::setData(const LessonLine& line, int index) {
    m_data = line;
    m_index = index;
    numLabel->setText(QString::number(index + 1));
    SafeRichText::showPlain(eLabel, line.eSub());
    SafeRichText::showPlain(cLabel, line.cSub());
    setAccessibleName(line.eSub());
    m_laidSize = QSize(); // the texts are new
    layoutParts();
}

void WordLearnRender::setSelected(bool selected, bool byTap) {
    if (selected == isSelected()) return;
    if (!selected) {
        m_state = NO_SELECT;
        soundBtn->hide();
        return;
    }
    m_state = SOUND_SELECT;
    soundBtn->show();
    if (!byTap) CustomPlayMp3::getStance().playMp3(m_data);
}

void WordLearnRender::setUnit(double unit) {
    m_unit = unit;
    layoutParts();
}

void WordLearnRender::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void WordLearnRender::layoutParts() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    if (size() == m_laidSize && m_unit == m_laidUnit) return;
    m_laidSize = size();
    m_laidUnit = m_unit;
    const double u = m_unit;
    const int pad = qRound(0.04 * u);
    const int numW = qRound(0.07 * u);
    numLabel->setFont(Style::font(qMax(11.0, 0.032 * u)));
    numLabel->setGeometry(pad / 2, 0, numW, H);
    const int mark = qRound(0.06 * u);
    soundBtn->setGeometry(W - pad - mark, (H - mark) / 2, mark, mark);
    const int textX = pad / 2 + numW + qRound(0.015 * u);
    const int textW = qMax(0, W - textX - pad - mark - qRound(0.03 * u));
    const QFont ef = Style::font(qMax(16.0, 0.05 * u), true);
    const QFont cf = Style::font(qMax(12.0, 0.036 * u));
    eLabel->setFont(ef);
    cLabel->setFont(cf);
    const int eH = QFontMetrics(ef).height(), cH = QFontMetrics(cf).height();
    const int gap = qRound(0.006 * u);
    const int top = (H - eH - gap - cH) / 2;
    eLabel->setGeometry(textX, top, textW, eH);
    cLabel->setGeometry(textX, top + eH + gap, textW, cH);
    eLabel->setText(TextMeasure::elided(ef, m_data.eSub(), Qt::ElideRight, textW));
    cLabel->setText(TextMeasure::elided(cf, m_data.cSub(), Qt::ElideRight, textW));
}

void WordLearnRender::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -2);
    CardPainter::paint(p, card, qMin(16.0, height() * 0.16), Style::card, Style::playerShadow, 2);
}
