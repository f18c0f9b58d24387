/*
 * Sets the bar policies of a scroll area and styles its vertical bar, replacing any style sheet
 * set on that bar before.
 */
#include "shell/CustomScrollerSkin.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

void CustomScrollerSkin::apply(QAbstractScrollArea* area) {
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->horizontalScrollBar()->setVisible(false);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Zero-height arrows and transparent pages leave only the handle visible; its minimum height
    // stops long content from shrinking it away.
    area->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(0,0,0,60); border-radius: 2px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
}
