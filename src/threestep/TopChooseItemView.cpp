/*
 * Keeps three tab labels in an array whose positions match kIds, with one of them painted as
 * selected. A tap repaints the old and the new tab, stores the id and then sends the event. The
 * layout shares the width among the tabs in use.
 */
#include "threestep/TopChooseItemView.h"

#include "shell/Style.h"
#include "shell/TapLabel.h"

namespace ThreeStep {

namespace {
const QString kIds[3] = {QStringLiteral("collect"), QStringLiteral("key"), QStringLiteral("sub")};
}

TopChooseItemView::TopChooseItemView(QWidget* parent) : DispatcherWidget(parent) {
    const QString captions[3] = {QStringLiteral("本课重点"), QStringLiteral("重点"), QStringLiteral("字幕")};
    for (int i = 0; i < 3; ++i) {
        const QString id = kIds[i];
        m_tabs[i] = new TapLabel(captions[i], this, [this, id] { tap(id); });
        m_tabs[i]->setObjectName(id);
        m_tabs[i]->setAlignment(Qt::AlignCenter);
        m_tabs[i]->setAutoFillBackground(true);
        paintTab(id, id == m_last);
    }
    setHasSubBtn(true);
}

TapLabel* TopChooseItemView::tab(const QString& id) const {
    for (int i = 0; i < 3; ++i)
        if (kIds[i] == id) return m_tabs[i];
    return nullptr;
}

void TopChooseItemView::setLabel(const QString& text) {
    m_tabs[0]->setText(text);
}

void TopChooseItemView::setHasSubBtn(bool on) {
    m_hasSubBtn = on;
    m_tabs[1]->setVisible(on);
    m_tabs[2]->setVisible(on);
    // Changing the number of tabs does not resize this widget, so the layout is run directly; it
    // ignores its event, hence the null.
    resizeEvent(nullptr);
}

void TopChooseItemView::tap(const QString& id) {
    // An unknown id stops here, because paintTab() uses the tab it finds without a check.
    if (id == m_last || !tab(id)) return;
    paintTab(m_last, false);
    paintTab(id, true);
    // Stored before the event goes out, so a listener asking lastClickGroup() gets the new tab.
    m_last = id;
    m_event.chooseName = id;
    dispatchEvent(m_event);
}

void TopChooseItemView::paintTab(const QString& id, bool selected) {
    TapLabel* t = tab(id);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Window, QColor(selected ? kSelectedBack : kOtherBack));
    pal.setColor(QPalette::WindowText, QColor(selected ? kSelectedLabel : kOtherLabel));
    t->setPalette(pal);
}

void TopChooseItemView::resizeEvent(QResizeEvent*) {
    const int n = m_hasSubBtn ? 3 : 1;
    const int w = width() / n;
    for (int i = 0; i < n; ++i) {
        // The last tab takes the rounding remainder: at width 100 three tabs get 33, 33 and 34.
        m_tabs[i]->setGeometry(i * w, 0, i == n - 1 ? width() - i * w : w, height());
        m_tabs[i]->setFont(Style::font(qMax(13.0, height() * 0.4), true));
    }
}

} // namespace ThreeStep
