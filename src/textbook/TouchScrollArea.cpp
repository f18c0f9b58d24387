#include "textbook/TouchScrollArea.h"

#include "shell/CustomScrollerSkin.h"
#include "shell/Style.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

TouchScrollArea::TouchScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    CustomScrollerSkin::apply(this);
    viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    setWidget(m_content);
    m_content->setAutoFillBackground(false); // setWidget() turns it on
    // Rows take the presses, so the drag is followed for the whole viewport from the
    // application's event stream.
    qApp->installEventFilter(this);
}

bool TouchScrollArea::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // Everything but the drag goes on to the scroll area's own filter: it follows the
    // content's resizes to keep the scroll range.
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return QScrollArea::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !(w == viewport() || viewport()->isAncestorOf(w))) return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint at = me->globalPosition().toPoint();
    if (t == QEvent::MouseButtonPress) {
        if (me->button() != Qt::LeftButton) return false;
        m_tracking = true;
        m_dragging = false;
        m_from = at;
        m_scrollFrom = verticalScrollBar()->value();
    } else if (t == QEvent::MouseMove) {
        if (!m_tracking || !(me->buttons() & Qt::LeftButton)) return false;
        const QPoint d = at - m_from;
        if (!m_dragging && qAbs(d.y()) > Style::tapAllowance && qAbs(d.y()) > qAbs(d.x())) m_dragging = true;
        if (m_dragging) verticalScrollBar()->setValue(m_scrollFrom - d.y());
    } else {
        m_tracking = false;
        m_dragging = false;
    }
    return false;
}
