/*
 * A table row that, when ruled, paints a one-pixel line along its bottom; its object name differs
 * too.
 */
#include "lesson/RowGroup.h"

#include "shell/Style.h"

#include <QPainter>

RowGroup::RowGroup(bool ruled, QWidget* parent) : QWidget(parent), m_ruled(ruled) {
    setObjectName(ruled ? QStringLiteral("RowGroup") : QStringLiteral("row"));
}

void RowGroup::paintEvent(QPaintEvent*) {
    if (!m_ruled) return;
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), Style::tableRule);
}
