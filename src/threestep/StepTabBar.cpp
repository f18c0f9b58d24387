/*
 * Shows three tabs, of which one is chosen, and reports a new choice as an event. A tap runs
 * through TapTracker to choose(), which changes m_state, lets applyState() swap pictures and label
 * colours, and then dispatches. The white panel of the chosen tab is painted by the bar itself,
 * beneath the tab widgets. Widths come from setControlState(), and layoutTabs() turns them into
 * geometry, also on a resize.
 */
#include "threestep/StepTabBar.h"

#include "core/Config.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "threestep/CustomEvent.h"

#include <QLabel>
#include <QPainter>

using namespace ThreeStep;

namespace {
const QString kFolder = QStringLiteral("Asset/classViewAsset/");
// Pictures and captions are matched to kNames by index, so the three lists must keep the same
// order and length.
const QStringList kPictures = {QStringLiteral("play"), QStringLiteral("listWord"), QStringLiteral("record")};
const QStringList kCaptions = {QStringLiteral("学一学"), QStringLiteral("排一排"), QStringLiteral("读一读")};
const QColor kUnselectedText{0xFF, 0xFF, 0xFF};
} // namespace

struct StepTabBar::Tab {
    QString name;
    QWidget* group = nullptr;
    QLabel* label = nullptr;
    PictureBox* picture = nullptr;
    double width = 0;
};

StepTabBar::StepTabBar(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("topBtn"));
    for (int i = 0; i < kNames.size(); ++i) {
        auto* t = new Tab;
        t->name = kNames[i];
        t->group = new QWidget(this);
        t->group->setObjectName(t->name);
        t->group->setCursor(Qt::PointingHandCursor);
        // The group stays unfilled, so the white panel painted by the bar shows through it.
        t->group->setAutoFillBackground(false);
        t->picture = new PictureBox(t->group);
        t->picture->setObjectName(t->name + QStringLiteral("Picture"));
        t->label = new QLabel(kCaptions[i], t->group);
        t->label->setObjectName(t->name + QStringLiteral("Label"));
        t->label->setAlignment(Qt::AlignCenter);
        // Lets a press on the caption pass through to the group, where the tap is tracked.
        t->label->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString name = t->name;
        new TapTracker(t->group, [this, name] { choose(name); });
        m_tabs.append(t);
    }
    // Needs the finished tabs: it looks up the "list" tab and uses it without a null test.
    setControlState(QStringLiteral("hasList"));
    applyState();
}

StepTabBar::~StepTabBar() {
    // Frees only the Tab records; the widgets are children of the bar and Qt deletes them with it.
    qDeleteAll(m_tabs);
}

QString StepTabBar::pictureOf(const QString& tab, bool selected) {
    const qsizetype i = kNames.indexOf(tab);
    if (i < 0) return {};
    // For example "list" when selected gives "Asset/classViewAsset/listWordBlue.png".
    return kFolder + kPictures[i] + (selected ? QStringLiteral("Blue.png") : QStringLiteral("White.png"));
}

QWidget* StepTabBar::tab(const QString& name) const {
    for (Tab* t : m_tabs)
        if (t->name == name) return t->group;
    return nullptr;
}

QLabel* StepTabBar::label(const QString& name) const {
    for (Tab* t : m_tabs)
        if (t->name == name) return t->label;
    return nullptr;
}

PictureBox* StepTabBar::picture(const QString& name) const {
    for (Tab* t : m_tabs)
        if (t->name == name) return t->picture;
    return nullptr;
}

void StepTabBar::setControlState(const QString& state) {
    const double w = Config::screenWidth();
    if (state == QLatin1String("hasList")) {
        // Both layouts fill 0.99 of the screen width: at 1000, three tabs of 330 or two of 495.
        // The hidden list tab gets width 0, so it leaves no gap in layoutTabs().
        for (Tab* t : m_tabs)
            t->width = 0.33 * w;
    } else if (state == QLatin1String("noList")) {
        for (Tab* t : m_tabs)
            t->width = t->name == QLatin1String("list") ? 0 : 0.495 * w;
    } else {
        return;
    }
    m_controlState = state;
    tab(QStringLiteral("list"))->setVisible(state == QLatin1String("hasList"));
    layoutTabs();
}

void StepTabBar::choose(const QString& name) {
    // A tap on the chosen tab or an unknown name sends no event.
    if (name == m_last || !kNames.contains(name)) return;
    m_last = name;
    m_state = name + QStringLiteral("Select");
    applyState();
    if (!m_event) m_event = std::make_unique<CustomEvent>(CustomEvent::TOP_CHOOSE);
    // The one event object is reused, so a listener that needs the name later must copy it. The
    // state is already updated when the event goes out.
    m_event->chooseName = name;
    dispatchEvent(*m_event);
}

void StepTabBar::applyState() {
    for (Tab* t : m_tabs) {
        const bool selected = m_state == t->name + QStringLiteral("Select");
        t->picture->setSource(pictureOf(t->name, selected));
        t->label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                    .arg(Style::css(selected ? kSelectedText : kUnselectedText)));
    }
    update();
}

void StepTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (Tab* t : m_tabs) {
        // The list tab can be the chosen one while it is hidden; no panel is drawn then.
        if (t->group->isHidden() || m_state != t->name + QStringLiteral("Select")) continue;
        // The inset leaves a rim around the panel: a tab 100 high gets a panel 94 high with a
        // corner radius of about 17.
        const QRectF r = QRectF(t->group->geometry()).adjusted(2, 3, -2, -3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 0.18 * r.height(), 0.18 * r.height());
    }
}

void StepTabBar::resizeEvent(QResizeEvent*) {
    layoutTabs();
}

void StepTabBar::layoutTabs() {
    // The tabs side by side, centred in the bar.
    double total = 0;
    for (Tab* t : m_tabs)
        total += t->width;
    // With bar and screen 1000 wide, three tabs of 330 start at 5, 335 and 665. Tabs wider than
    // the bar start at its left edge instead of a negative position.
    double x = qMax(0.0, (width() - total) / 2);
    const int h = height();
    const int pic = int(0.46 * h);
    for (Tab* t : m_tabs) {
        const int w = int(t->width);
        t->group->setGeometry(int(x), 0, w, h);
        t->picture->setGeometry((w - pic) / 2, int(0.1 * h), pic, pic);
        t->label->setFont(Style::font(0.24 * h));
        t->label->setGeometry(0, int(0.58 * h), w, int(0.36 * h));
        // Adds the unrounded width, so the cut-off fractions do not pile up from tab to tab.
        x += t->width;
    }
    update();
}
