#include "lesson/WordCard.h"

#include "shell/Style.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

WordCard::WordCard(QWidget* parent) : DispatcherWidget(parent) {
    m_column = new QVBoxLayout(this);
    m_frenchRow = new QHBoxLayout;
    m_frenchRow->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_frenchRow);
    m_phonetic = new PageLabel(this);
    m_phonetic->setObjectName(QStringLiteral("phonetic"));
    m_phonetic->setTextColor(Style::textMuted);
    m_chinese = new PageLabel(this);
    m_chinese->setObjectName(QStringLiteral("chinese"));
    m_chinese->setTextColor(Style::textMuted);
    m_column->addWidget(m_phonetic);
    m_column->addWidget(m_chinese);
}

void WordCard::setData(const LessonLine& line) {
    m_data = line;
    showFrench(line);
    m_phonetic->setText(line.phonetic());
    m_phonetic->setVisible(!line.phonetic().isEmpty());
    m_chinese->setText(line.cSub());
    m_chinese->setVisible(!line.cSub().isEmpty());
}

void WordCard::setPageSize(double W, double H) {
    m_W = W;
    sizeFrench(H);
    m_phonetic->setFont(Style::lessonFont(0.018 * H));
    m_chinese->setFont(Style::font(0.018 * H));
    m_chinese->setLineHeight(0.028 * H);
    const int side = qRound(0.05 * W + 0.045 * W);
    m_column->setContentsMargins(side, qRound(0.014 * H), side, qRound(0.014 * H));
    m_column->setSpacing(qRound(0.003 * H));
    m_frenchRow->setSpacing(qRound(0.02 * W));
    update();
}

QRectF WordCard::backRect() const {
    return QRectF(0.05 * m_W, 0.5, width() - 0.1 * m_W, height() - 1.0);
}

void WordCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Style::divider, 1));
    p.setBrush(Style::card);
    const double r = 0.025 * m_W;
    p.drawRoundedRect(backRect(), r, r);
}

// A tap on a plain card is taken and ignored, so it does not reach the page below.
void WordCard::mousePressEvent(QMouseEvent* e) {
    e->accept();
}
void WordCard::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}
