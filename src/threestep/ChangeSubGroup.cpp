/*
 * Draws three round buttons on a pill-shaped ground and leaves their behaviour to a
 * SubChooserState. Taps and visibility changes go into that state, which acts back through three
 * callbacks: show or hide the widget, repaint the buttons, and dispatch the chosen mode. The
 * buttons keep no colours of their own but read them from the state at each paint, so a repaint is
 * enough to show a change.
 */
#include "threestep/ChangeSubGroup.h"

#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QPainter>

namespace ThreeStep {

/// One button: its fill and its label's colour follow the chooser's colour field.
class ChangeSubGroup::Circle : public QWidget {
public:
    Circle(ChangeSubGroup* owner, int mode, const QString& text)
        : QWidget(owner), m_owner(owner), m_mode(mode), m_text(text) {
        auto* tap = new TapTracker(this);
        tap->onTap = [this] { m_owner->m_state.tap(quint32(m_mode)); };
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor highlight(SubChooserState::kHighlight);
        p.setPen(QPen(highlight, 1.5));
        p.setBrush(QColor(m_owner->m_state.color(m_mode)));
        // The 3 pixels taken off leave room for the outline, which is drawn half outside the
        // circle's edge.
        const double side = qMin(width(), height()) - 3;
        const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
        p.drawEllipse(circle);
        p.setPen(QColor(m_owner->m_state.labelColor(m_mode)));
        // The two-character label gets a smaller font so that it fits the same circle.
        p.setFont(Style::font(side * (m_text.size() > 1 ? 0.32 : 0.42), true));
        p.drawText(circle, Qt::AlignCenter, m_text);
    }

private:
    ChangeSubGroup* m_owner;
    int m_mode;
    QString m_text;
};

// The visibility callback must name QWidget::setVisible: the override in this class goes to the
// state, which would lead straight back here. The repaint callback needs m_buttons, which is
// filled only in the constructor body.
ChangeSubGroup::ChangeSubGroup(QWidget* parent)
    : DispatcherWidget(parent), m_state({
                                    [this](bool visible) { QWidget::setVisible(visible); },
                                    [this] {
                                        for (QWidget* b : m_buttons)
                                            b->update();
                                    },
                                    [this](quint32 mode) {
                                        m_event.showSubNum = mode;
                                        dispatchEvent(m_event);
                                    },
                                }) {
    const char* names[] = {"cBtn", "cjBtn", "jBtn"};
    const QString labels[] = {QStringLiteral("中"), QStringLiteral("中法"), QStringLiteral("法")};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new Circle(this, i, labels[i]);
        m_buttons[i]->setObjectName(QLatin1String(names[i]));
    }
    // Hides the widget directly, past the state, as its starting condition.
    QWidget::setVisible(false);
}

void ChangeSubGroup::setVisible(bool visible) {
    m_state.setVisible(visible);
}

void ChangeSubGroup::resizeEvent(QResizeEvent*) {
    // Three equal cells share the height less a margin of 4 at each end. At 60 by 188 the side is
    // min(52, 60) = 52 and the buttons start at 4, 64 and 124.
    const int side = qMin(width() - 8, (height() - 8) / 3);
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->setGeometry((width() - side) / 2, 4 + i * (height() - 8) / 3, side, side);
}

void ChangeSubGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(rect(), width() / 2.0, width() / 2.0);
}

} // namespace ThreeStep
