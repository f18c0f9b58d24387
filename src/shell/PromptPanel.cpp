/*
 * Builds a modal prompt from labels that are children of one card and places them by hand, without
 * a Qt layout. The setters, the two add methods and the resize event end in layoutCard(), which
 * stacks title, message, links and buttons from the top, adds up their heights and then centres
 * the card. Fonts and button corners follow the panel's size, so they are set again when it
 * changes.
 */
#include "shell/PromptPanel.h"

#include "shell/PaintedWidget.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"

#include <QMouseEvent>
#include <QPainter>

PromptPanel::PromptPanel(QWidget* parent) : DispatcherWidget(parent) {
    m_card = new PaintedWidget(
        this, PaintedWidget::roundedFill(Style::card, [](const QWidget& w) { return 0.05 * w.width(); }),
        PaintedWidget::Taps::Swallow);
    m_card->setObjectName(QStringLiteral("card"));
    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("title"));
    m_message = new QLabel(m_card);
    m_message->setObjectName(QStringLiteral("message"));
    for (QLabel* l : {m_title, m_message}) {
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
    }
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    m_title->hide();
}

void PromptPanel::setTitle(const QString& title) {
    m_title->setText(title);
    // An empty title is hidden, and layoutCard() then gives it neither height nor gap.
    m_title->setVisible(!title.isEmpty());
    layoutCard();
}

void PromptPanel::setMessage(const QString& message) {
    m_message->setText(message);
    layoutCard();
}

void PromptPanel::relayout() {
    layoutCard();
}

TapLabel* PromptPanel::addButton(const QString& name, const QString& caption, bool main,
                                 std::function<void()> onTap) {
    auto* b = new TapLabel(caption, m_card, std::move(onTap));
    b->setObjectName(name);
    b->setAlignment(Qt::AlignCenter);
    styleButton(b, main);
    // The main flag stays with the button because resizeEvent() needs it to style the button again
    // and layoutCard() to choose its font.
    m_buttons.append({b, main});
    layoutCard();
    return b;
}

TapLabel* PromptPanel::addLink(const QString& name, const QString& caption, std::function<void()> onTap) {
    auto* l = new TapLabel(caption, m_card, std::move(onTap));
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::primary)));
    m_links.append(l);
    layoutCard();
    return l;
}

void PromptPanel::styleButton(TapLabel* b, bool main) {
    // The corner radius follows the panel's width but never drops below 4 px: a width of 400 gives
    // 8.8, so 9.
    const QString radius = QString::number(qMax(4, qRound(0.022 * width())));
    if (main)
        b->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: %2px;")
                             .arg(Style::css(Style::primary), radius));
    else
        b->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px;")
                             .arg(Style::css(Style::textMuted), Style::css(Style::background), radius));
}

void PromptPanel::resizeEvent(QResizeEvent*) {
    for (const auto& [b, main] : m_buttons)
        styleButton(b, main);
    layoutCard();
}

void PromptPanel::layoutCard() {
    const int W = width(), H = height();
    // Without a size there is nothing to measure against; the resize event that brings one lays
    // the card out.
    if (W <= 0 || H <= 0) return;
    const double unit = Style::phoneUnit(W, H);
    // On a wide panel the unit limits the card: with W = 1000 and unit = 400 it is min(840, 376) =
    // 376 wide, with a pad of 23 and an inner width of 330.
    const int cardW = qRound(qMin(0.84 * W, 0.84 * unit + 40));
    const int pad = qRound(0.06 * cardW);
    const int innerW = cardW - 2 * pad;
    int y = pad;
    // isVisibleTo() tells whether the title would show with its card, so the layout is right while
    // the prompt itself is still hidden.
    if (m_title->isVisibleTo(m_card)) {
        m_title->setFont(Style::font(0.052 * unit, true));
        const int h = m_title->heightForWidth(innerW);
        m_title->setGeometry(pad, y, innerW, h);
        y += h + qRound(0.5 * pad);
    }
    m_message->setFont(Style::font(0.04 * unit));
    const int mh = m_message->text().isEmpty() ? 0 : m_message->heightForWidth(innerW);
    m_message->setGeometry(pad, y, innerW, mh);
    y += mh + (mh ? pad : 0);
    if (!m_links.isEmpty()) {
        const int lw = innerW / int(m_links.size());
        const int lh = qRound(0.08 * unit);
        for (int i = 0; i < m_links.size(); ++i) {
            m_links[i]->setFont(Style::font(0.038 * unit));
            m_links[i]->setGeometry(pad + i * lw, y, lw, lh);
        }
        y += lh + qRound(0.5 * pad);
    }
    // Hidden buttons are left out, so the others share the full row. With an inner width of 330, a
    // gap of 12 and two buttons, each is 159 wide.
    QList<QPair<TapLabel*, bool>> shown;
    for (const auto& b : m_buttons)
        if (!b.first->isHidden()) shown.append(b);
    if (!shown.isEmpty()) {
        const int gap = qRound(0.5 * pad);
        const int n = int(shown.size());
        const int bw = (innerW - (n - 1) * gap) / n;
        const int bh = qRound(0.11 * unit);
        for (int i = 0; i < n; ++i) {
            shown[i].first->setFont(Style::font(0.042 * unit, shown[i].second));
            shown[i].first->setGeometry(pad + i * (bw + gap), y, bw, bh);
        }
        y += bh;
    }
    y += pad;
    // By now y is the height of the whole content, which is why the card is placed last.
    m_card->setGeometry((W - cardW) / 2, (H - y) / 2, cardW, y);
}

void PromptPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::scrim);
}

void PromptPanel::mousePressEvent(QMouseEvent* e) {
    // An accepted mouse event is not passed on to the parent widget.
    e->accept();
}

void PromptPanel::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}
