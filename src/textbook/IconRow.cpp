/*
 * Lays out and paints a row of icon, text and optional decorator, sized from the row's height. A
 * new decorator picture, a changed decorator size and each resize lead to layoutParts(), which
 * places the icon, then the decorator from the right edge, and gives the label what remains
 * between them. The tap tracker supplies both the tap action and the pressed state that
 * paintEvent() reads.
 */
#include "textbook/IconRow.h"

#include "shell/CardPainter.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>

IconRow::IconRow(QWidget* parent) : DispatcherWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    m_icon = new PictureBox(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::PlainText); // titles come from the home list file
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    m_tap = new TapTracker(this, [this] { tapped(); });
    // The pressed state picks the card's colour in paintEvent(), so a change of it needs a
    // repaint.
    m_tap->onChange = [this] { update(); };
}

void IconRow::setText(const QString& text) {
    m_label->setText(text);
    setAccessibleName(text);
}

void IconRow::setDecoratorSource(const QString& path) {
    if (!m_decorator) {
        m_decorator = new PictureBox(this);
        m_decorator->setObjectName(QStringLiteral("decorator"));
        m_decorator->show();
    }
    m_decorator->setSource(path);
    // The new picture may have another natural size, which counts where no width or height was
    // set.
    layoutParts();
}

void IconRow::clearDecorator() {
    // The box itself stays, so getDecorator() is still not null and the label keeps ending short
    // of it.
    if (m_decorator) m_decorator->setSource(QString());
}

void IconRow::setDecoratorWidth(double w) {
    if (m_decoratorWidth == w) return;
    m_decoratorWidth = w;
    layoutParts();
    updateGeometry();
}

void IconRow::setDecoratorHeight(double h) {
    if (m_decoratorHeight == h) return;
    m_decoratorHeight = h;
    layoutParts();
    updateGeometry();
}

void IconRow::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void IconRow::layoutParts() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const int pad = qRound(H * 0.2);
    const int iconSide = qRound(H * 0.62);
    m_icon->setGeometry(pad, (H - iconSide) / 2, iconSide, iconSide);
    int right = W - pad;
    if (m_decorator) {
        QSize natural = m_decorator->pictureSize();
        if (natural.isEmpty()) natural = QSize(iconSide / 2, iconSide / 2);
        const int dw = qRound(m_decoratorWidth.value_or(natural.width()));
        const int dh = qRound(m_decoratorHeight.value_or(natural.height()));
        m_decorator->setGeometry(right - dw, (H - dh) / 2, dw, dh);
        right -= dw + pad / 2;
    }
    // With W = 400 and H = 100, pad is 20 and the icon 62 wide at x 20, so right() is 81 and the
    // label starts at 96.
    const int labelX = m_icon->geometry().right() + pad * 3 / 4;
    QFont font = Style::font(qMax(14.0, H * 0.25));
    // A family set earlier takes effect here, at the next layout, with the app font as fallback.
    if (!m_family.isEmpty()) font.setFamilies({m_family, Style::appFontFamily});
    m_label->setFont(font);
    m_label->setGeometry(labelX, 0, qMax(0, right - labelX), H);
}

void IconRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -2);
    // The row looks pressed from the press to the release, dragged or not.
    CardPainter::paint(p, card, height() * 0.16, m_tap->isDown() ? Style::rowPressed : Style::card,
                       Style::rowShadow, 2);
}
