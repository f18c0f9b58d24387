/*
 * Paints a coloured title bar and turns touches on its back, key and menu areas into dispatched
 * events. Each area is a BarArea whose TapTracker runs a callback set by the bar. The constructor
 * builds the children first, then asks TopBarRules for the colour and the title's visibility;
 * resizing places the children. Titles pass from setTitle to showTitle, which stores, displays and
 * announces them.
 */
#include "shell/TopNavigatorGroup.h"

#include "core/Config.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "shell/TopBarRules.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {
enum class Glyph { Back, Menu, Key };

// One area of the bar: draws its glyph in white and reports a press and a tap (TapTracker).
class BarArea : public QWidget {
public:
    BarArea(QWidget* parent, Glyph glyph, const QString& name) : QWidget(parent), m_glyph(glyph) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        // The tracker gets wrappers that read onTap and onPress at the time of the touch, because
        // the bar assigns both after construction.
        auto* tap = new TapTracker(this, [this] {
            if (onTap) onTap();
        });
        tap->onPress = [this] {
            if (onPress) onPress();
        };
    }
    std::function<void()> onPress;
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The glyph follows the shorter side: a 50-pixel square gives s = 21 and a pen 2.94 wide.
        // Below about s = 14 the pen stays at 2 pixels.
        const double s = qMin(width(), height()) * 0.42;
        const QPointF c = QRectF(rect()).center();
        QPen pen(Qt::white, qMax(2.0, s * 0.14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (m_glyph) {
        case Glyph::Back: {
            QPainterPath path;
            path.moveTo(c + QPointF(s * 0.25, -s * 0.5));
            path.lineTo(c + QPointF(-s * 0.25, 0));
            path.lineTo(c + QPointF(s * 0.25, s * 0.5));
            p.drawPath(path);
            break;
        }
        case Glyph::Menu:
            for (int i = -1; i <= 1; ++i)
                p.drawLine(c + QPointF(-s * 0.5, i * s * 0.36), c + QPointF(s * 0.5, i * s * 0.36));
            break;
        case Glyph::Key:
            // The ring's right edge lies at -0.22 + 0.24 = 0.02 of s, just where the shaft starts,
            // so changing the centre or radius means moving the shaft too.
            p.drawEllipse(c + QPointF(-s * 0.22, 0), s * 0.24, s * 0.24);
            p.drawLine(c + QPointF(0.02 * s, 0), c + QPointF(s * 0.5, 0));
            p.drawLine(c + QPointF(s * 0.36, 0), c + QPointF(s * 0.36, s * 0.2));
            break;
        }
    }

private:
    Glyph m_glyph;
};
} // namespace

TopNavigatorGroup::TopNavigatorGroup(QWidget* parent)
    : DispatcherWidget(parent), m_topColor(QColor::fromRgb(TopBarRules::DEFAULT_COLOR)) {
    setObjectName(QStringLiteral("TopNavigatorGroup"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // A press on the title reaches the bar as if the label were not there.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* back = new BarArea(this, Glyph::Back, QStringLiteral("backArea"));
    back->onTap = [this] { dispatchEvent(BACK_EVENT, true); };
    back->hide();
    m_backArea = back;
    auto* key = new BarArea(this, Glyph::Key, QStringLiteral("keyBtn"));
    key->onTap = [this] { dispatchEvent(KEY_SHOW_EVENT, true); };
    key->hide();
    m_keyBtn = key;
    auto* menu = new BarArea(this, Glyph::Menu, QStringLiteral("menuArea"));
    menu->onPress = [this] { dispatchEvent(CALL_OUT_EVENT, true); };
    m_menuArea = menu;

    // The screen's ratio decides the colour and whether the title shows.
    const double w = Config::screenWidth(), h = Config::screenHeight();
    // Read once, here: a parent must set its object name before creating the bar, or the colour
    // chosen by owner name will not apply.
    const QString owner = parent ? parent->objectName() : QString();
    // The mask drops the alpha byte that rgb() includes, leaving the 0xRRGGBB form of the
    // TopBarRules constants.
    m_topColor = QColor::fromRgb(TopBarRules::topColor(w, h, owner, m_topColor.rgb() & 0xFFFFFF));
    m_titleLabel->setVisible(TopBarRules::titleVisible(w, h));
}

void TopNavigatorGroup::setTitle(const QString& title) {
    showTitle(title);
}

void TopNavigatorGroup::showTitle(const QString& title) {
    // An unchanged title is not announced again. The new one is stored before the dispatch, so a
    // listener that calls title() already reads it.
    if (title == m_title) return;
    m_title = title;
    m_titleLabel->setText(title);
    dispatchEvent(TITLE_CHANGE);
}

void TopNavigatorGroup::setBackVisible(bool on) {
    // Kept apart from the widget's own state, since isVisible() is also false while an ancestor is
    // hidden.
    m_backVisible = on;
    m_backArea->setVisible(on);
}

void TopNavigatorGroup::setKeyVisible(bool on) {
    m_keyVisible = on;
    m_keyBtn->setVisible(on);
}

void TopNavigatorGroup::setMenuVisible(bool on) {
    m_menuArea->setVisible(on);
}

void TopNavigatorGroup::setTopColor(const QColor& c) {
    m_topColor = c;
    update();
}

void TopNavigatorGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_topColor);
}

void TopNavigatorGroup::resizeEvent(QResizeEvent*) {
    layoutAreas();
}

void TopNavigatorGroup::layoutAreas() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    // The areas are squares of the bar's height. At 400 by 44, back starts at 0, key at 312 and
    // menu at 356; the title takes 88 to 312. Leaving two squares free on both sides keeps it
    // centred, though the left holds one area.
    const int side = H;
    m_backArea->setGeometry(0, 0, side, H);
    m_menuArea->setGeometry(W - side, 0, side, H);
    m_keyBtn->setGeometry(W - 2 * side, 0, side, H);
    m_titleLabel->setFont(Style::font(0.42 * H, true));
    m_titleLabel->setGeometry(2 * side, 0, W - 4 * side, H);
}

void ThreeStep::TopNavigatorGroup::setTitle(const QString& title) {
    // When the rule refuses the new title it returns the current one, and showTitle then stops at
    // its equality check, so no event goes out.
    showTitle(TopBarRules::assignTitle(canChangeTitile, this->title(), title));
}
