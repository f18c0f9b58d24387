/*
 * Holds a scroller whose content is one vertical column, and sizes both. create() comes first,
 * then append() as often as needed, then finish(), which adds the closing stretch; layout() reads
 * the scroller's current size, so it has to run again when that changes. The pointers are only
 * borrowed: clear() resets them and deletes nothing.
 */
#include "lesson/PageScroll.h"

#include "lesson/PageSized.h"
#include "textbook/TouchScrollArea.h"

#include <QScrollBar>
#include <QVBoxLayout>

void PageScroll::create(QWidget* page, const QString& scrollerName) {
    scroller = new TouchScrollArea(page);
    scroller->setObjectName(scrollerName);
    list = scroller->content();
    list->setObjectName(QStringLiteral("uiList"));
    column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
}

void PageScroll::append(const QList<QWidget*>& made) {
    for (QWidget* element : made) {
        column->addWidget(element);
        elements << element;
    }
}

void PageScroll::finish(double W, double H) {
    column->addStretch(1);
    setPageSize(W, H);
}

void PageScroll::setPageSize(double W, double H) const {
    for (QWidget* w : list->findChildren<QWidget*>())
        if (auto* sized = dynamic_cast<PageSized*>(w)) sized->setPageSize(W, H);
}

void PageScroll::layout(double H) {
    column->setSpacing(qRound(0.014 * H));
    column->setContentsMargins(0, 0, 0, qRound(0.04 * H));
    // The scroller's own width less its thin bar (its viewport is sized only once shown).
    const int w = qMax(1, scroller->width() - scroller->verticalScrollBar()->sizeHint().width());
    // Measured after the spacing and margins are set, since both count in the height.
    const int h = column->totalHeightForWidth(w);
    list->resize(w, qMax(h, scroller->height() - scroller->topInset()));
}

void PageScroll::clear() {
    scroller = nullptr;
    list = nullptr;
    column = nullptr;
    elements.clear();
}

void PageScroll::dropChildren(QWidget* page) {
    // The list is a copy, so unparenting a child inside the loop does not disturb the walk.
    const QList<QWidget*> children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
}
