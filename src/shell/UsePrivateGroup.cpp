/*
 * Shows one of three fixed text pages in a white panel below a bar. The constructor builds the
 * pages as hidden scroll areas inside showGroup, each named after its kind; open() finds the page
 * by that name, and the bar's callback hides everything again.
 */
#include "shell/UsePrivateGroup.h"

#include "shell/PageBar.h"
#include "shell/Style.h"
#include "shell/TextPages.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

UsePrivateGroup::UsePrivateGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("UsePrivateGroup"));
    bar = new PageBar(this, [this] {
        hide();
        setUnVisible();
    });
    showGroup = new QWidget(this);
    showGroup->setObjectName(QStringLiteral("showGroup"));
    useGroup = makePage(TextPages::USE);
    privateGroup = makePage(TextPages::PRIVATE);
    useQuestion = makePage(TextPages::USE_QUESTION);
    setUnVisible();
    hide();
}

QScrollArea* UsePrivateGroup::makePage(const QString& kind) {
    auto* page = new QScrollArea(showGroup);
    page->setObjectName(kind);
    page->setFrameShape(QFrame::NoFrame);
    // The label follows the viewport's width, so its text wraps and the page scrolls vertically.
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("pageText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(TextPages::text(kind));
    label->setStyleSheet(QStringLiteral("color: %1; background: white;").arg(Style::css(Style::text)));
    page->setWidget(label);
    page->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    return page;
}

void UsePrivateGroup::open(const QString& kind) {
    // An unknown kind leaves the current page and title as they are.
    if (!TextPages::isKind(kind)) return;
    for (QScrollArea* page : {useGroup, privateGroup, useQuestion}) {
        page->setVisible(page->objectName() == kind);
        // A page opened again starts at its top, not where it was last left.
        if (page->objectName() == kind) page->verticalScrollBar()->setValue(0);
    }
    bar->setTitle(TextPages::title(kind));
    // Shows just the inner group; the panel itself, hidden by the constructor, has to be shown
    // separately.
    showGroup->show();
}

void UsePrivateGroup::setUnVisible() {
    showGroup->hide();
    for (QScrollArea* page : {useGroup, privateGroup, useQuestion})
        page->hide();
}

void UsePrivateGroup::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
}

void UsePrivateGroup::resizeEvent(QResizeEvent*) {
    // Comes first, because the pages take their size from showGroup.
    PageBar::layoutUnder(this, bar, showGroup);
    const int W = width();
    // The font follows the phone unit, the padding the real width: 400 by 800 gives unit 400, a
    // 15.2-pixel font and padding 20; 1000 by 700 gives unit 360, 13.68 and 50.
    const double unit = Style::phoneUnit(W, height());
    const int pad = qRound(0.05 * W);
    for (QScrollArea* page : {useGroup, privateGroup, useQuestion}) {
        page->setGeometry(showGroup->rect());
        auto* label = static_cast<QLabel*>(page->widget());
        label->setFont(Style::font(0.038 * unit));
        label->setContentsMargins(pad, pad, pad, pad);
    }
}

void UsePrivateGroup::mousePressEvent(QMouseEvent* e) {
    // Accepting the press keeps it from propagating to the parent widget.
    e->accept();
}
