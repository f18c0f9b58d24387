/*
 * Stacks the typed text, an optional hint and a two-line correction in one content widget, and
 * switches between them by hiding and showing labels. Data comes in through setText() and
 * setExpected(), and judge() compares the two and picks the final look. State strings affect only
 * the painted border, while label visibility is kept separately. A press change or a resize ends
 * in layoutParts(), which moves the content together with the painted face.
 */
#include "exam/FillButton.h"

#include "exam/ExamPage.h"
#include "exam/FillRules.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>

namespace Exam {

FillButton::FillButton(bool withSubject, QWidget* parent)
    : QWidget(parent), m_tap(new TapTracker(this)), m_topGroup(new QWidget(this)) {
    // Lets presses pass through the labels to the field itself, where the tap tracker works;
    // otherwise the text would take them.
    m_topGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (withSubject) {
        m_leftTxt = PageBase::plainLabel(m_topGroup);
        m_leftTxt->setWordWrap(false);
        m_leftTxt->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
        m_tipTxt = PageBase::plainLabel(m_topGroup);
        m_tipTxt->setWordWrap(false);
        m_tipTxt->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::primary)));
        m_tipTxt->hide();
    }
    m_resultTxt = PageBase::plainLabel(m_topGroup);
    m_resultTxt->setWordWrap(false);
    m_resultTxt->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    m_endGroup = new QWidget(m_topGroup);
    m_endTxt = PageBase::plainLabel(m_endGroup);
    m_endTxt->setWordWrap(false);
    m_endTxt->setStyleSheet(
        QStringLiteral("color: %1; text-decoration: line-through;").arg(Style::css(Style::wrong)));
    m_rightTxt = PageBase::plainLabel(m_endGroup);
    m_rightTxt->setWordWrap(false);
    m_rightTxt->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::right)));
    m_endGroup->hide();
    // A press changes faceOffset() without resizing the widget, so the layout has to be run again
    // by hand.
    m_tap->onChange = [this] { layoutParts(); };
    m_tap->onTap = [this] {
        if (onTap) {
            // Runs a copy, so a handler that replaces or clears onTap does not destroy the
            // function while it is executing.
            const auto call = onTap;
            call();
        }
    };
}

QString FillButton::text() const {
    return m_resultTxt->text();
}

void FillButton::setText(const QString& typed) {
    m_resultTxt->setText(typed);
}

void FillButton::setState(const QString& state) {
    m_state = state;
    update();
}

void FillButton::setExpected(const QString& expected) {
    m_expected = expected;
    if (m_tipTxt) m_tipTxt->setText(expected);
    m_rightTxt->setText(expected);
}

void FillButton::setSubject(const QString& subject) {
    if (m_leftTxt) m_leftTxt->setText(subject);
}

QString FillButton::subject() const {
    return m_leftTxt ? m_leftTxt->text() : QString();
}

bool FillButton::judge() {
    m_isCheck = true;
    if (FillRules::sameForm(text(), m_expected)) {
        setState(QStringLiteral("rightSelect"));
        return true;
    }
    setState(QStringLiteral("wrongSelect"));
    // Must come before the two visibility changes below: setTipShown(false) shows the typed text
    // again, and it does nothing once the correction is visible.
    setTipShown(false);
    m_resultTxt->hide();
    m_endTxt->setText(text());
    m_endGroup->show();
    return false;
}

void FillButton::setTipShown(bool shown) {
    if (!m_tipTxt || m_endGroup->isVisible()) return;
    m_tipTxt->setVisible(shown);
    m_resultTxt->setVisible(!shown);
}

bool FillButton::tipShown() const {
    // Reads the label's own hidden flag, so the answer does not depend on whether the page is on
    // screen; resultShown() and endShown() do the same.
    return m_tipTxt && !m_tipTxt->isHidden();
}

bool FillButton::resultShown() const {
    return !m_resultTxt->isHidden();
}

bool FillButton::endShown() const {
    return !m_endGroup->isHidden();
}

QString FillButton::endTxt() const {
    return m_endTxt->text();
}

int FillButton::faceOffset() const {
    return m_tap->isPressed() ? 3 : 0;
}

void FillButton::setFontSize(double px) {
    m_fontSize = px;
    layoutParts();
}

void FillButton::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void FillButton::layoutParts() {
    const int w = width(), h = height();
    // The content sits inside the 2 px border and moves with the face; the clamps keep tiny fields
    // from getting negative sizes.
    m_topGroup->setGeometry(2, 2 + faceOffset(), qMax(0, w - 4), qMax(0, h - 7));
    const int fw = m_topGroup->width(), fh = m_topGroup->height();
    const QFont font = Style::lessonFont(m_fontSize);
    int textX = qRound(0.05 * fw);
    if (m_leftTxt) {
        m_leftTxt->setFont(font);
        m_leftTxt->setGeometry(qRound(0.05 * fw), 0, qRound(0.25 * fw), fh);
        // With a content width of 200 the subject covers 10 to 60 and the typed text starts at 64;
        // without a subject it starts at 10.
        textX = qRound(0.32 * fw);
        m_tipTxt->setFont(font);
        m_tipTxt->setGeometry(textX, 0, fw - textX, fh);
    }
    m_resultTxt->setFont(font);
    m_resultTxt->setGeometry(textX, 0, fw - textX, fh);
    m_endGroup->setGeometry(textX, 0, fw - textX, fh);
    QFont small = Style::lessonFont(m_fontSize * 0.8);
    m_endTxt->setFont(small);
    m_rightTxt->setFont(small);
    m_endTxt->setGeometry(0, 0, m_endGroup->width(), fh / 2);
    // The lower line takes the remainder, so an odd height of 43 splits into 21 and 22.
    m_rightTxt->setGeometry(0, fh / 2, m_endGroup->width(), fh - fh / 2);
    update();
}

void FillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = height() * 0.18;
    const QColor border = QColor::fromRgb(FillRules::borderColour(m_state));
    p.setPen(Qt::NoPen);
    p.setBrush(border);
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 3, 0, 0), r, r); // the ledge under the face
    p.setPen(QPen(border, 2));
    p.setBrush(Qt::white);
    // At height 50 the outlined face spans 0 to 47, leaving 3 px of ledge; pressed, it spans 3 to
    // 50 and covers the ledge.
    p.drawRoundedRect(QRectF(1, 1 + faceOffset(), width() - 2, height() - 5), r, r);
}

} // namespace Exam
