#pragma once
// The title bar along the top of the main screens. It only announces taps: "backEvent" from
// the back area, "keyShowEvent" from the key button and "callOutEvent" as soon as the menu
// area is pressed (before the finger is lifted); each bubbles. Once created it takes the
// colour and title rule of the screen's ratio (TopBarRules).
//
// ThreeStep::TopNavigatorGroup, the bar of the home view and of the three-step screens, is
// the same bar with `canChangeTitile`: while it is false the first title stays.
#include "shell/ChromeInterfaces.h"
#include "shell/DispatcherWidget.h"

#include <QColor>

class QLabel;

class TopNavigatorGroup : public DispatcherWidget, public ScreenChrome::TopBar {
public:
    static inline const QString BACK_EVENT = QStringLiteral("backEvent");
    static inline const QString KEY_SHOW_EVENT = QStringLiteral("keyShowEvent");
    static inline const QString CALL_OUT_EVENT = QStringLiteral("callOutEvent");
    /// Announced on the bar when its title changes.
    static inline const QString TITLE_CHANGE = QStringLiteral("titleChange");

    explicit TopNavigatorGroup(QWidget* parent = nullptr);

    void setTitle(const QString& title) override;
    QString title() const override { return m_title; }
    bool backVisible() const { return m_backVisible; }
    void setBackVisible(bool on);
    bool keyVisible() const { return m_keyVisible; }
    void setKeyVisible(bool on);
    /// Whether the menu area shows (true by default; the bars of the menu's own pages hide it).
    void setMenuVisible(bool on);
    QColor topColor() const { return m_topColor; }
    void setTopColor(const QColor& c);

    QLabel* titleLabel() const { return m_titleLabel; }
    QWidget* keyBtn() const { return m_keyBtn; }
    QWidget* backArea() const { return m_backArea; }
    QWidget* menuArea() const { return m_menuArea; }

protected:
    /// Puts a new title on show (the rule of which titles take lives in setTitle).
    void showTitle(const QString& title);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutAreas();

    QString m_title;
    bool m_backVisible = false;
    bool m_keyVisible = false;
    QColor m_topColor;
    QLabel* m_titleLabel;
    QWidget* m_keyBtn;
    QWidget* m_backArea;
    QWidget* m_menuArea;
};

namespace ThreeStep {
class TopNavigatorGroup : public ::TopNavigatorGroup {
public:
    using ::TopNavigatorGroup::TopNavigatorGroup;
    /// While false, a title assignment takes only when the bar has no title yet.
    bool canChangeTitile = true;
    void setTitle(const QString& title) override;
};
} // namespace ThreeStep
