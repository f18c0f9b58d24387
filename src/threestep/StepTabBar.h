#pragma once
// The tab bar of the lesson screens: learn, list and record, each a label over a picture.
// The chosen tab is drawn white with a blue label and its blue picture; a tap on another tab
// makes it the chosen one and sends "topChoose" with its name. `controlState` sets the widths:
// "hasList" three tabs of 0.33 x the screen width; "noList" learn and record of 0.495 x the
// screen width and the list tab hidden; any other value changes nothing.
#include "shell/DispatcherWidget.h"

#include <QList>
#include <memory>

class PictureBox;
class QLabel;

namespace ThreeStep {

class CustomEvent;

class StepTabBar : public DispatcherWidget {
public:
    static inline const QStringList kNames = {QStringLiteral("learn"), QStringLiteral("list"),
                                              QStringLiteral("record")};
    static inline const QColor kSelectedText{0x1F, 0x96, 0xD8};

    explicit StepTabBar(QWidget* parent = nullptr);
    ~StepTabBar() override;

    /// "learnSelect", "listSelect" or "recordSelect".
    QString currentState() const { return m_state; }
    QString lastChosen() const { return m_last; }
    QString controlState() const { return m_controlState; }
    void setControlState(const QString& state);

    /// The picture a tab shows in a state.
    static QString pictureOf(const QString& tab, bool selected);
    /// A tap on a tab.
    void choose(const QString& name);

    QWidget* tab(const QString& name) const;
    QLabel* label(const QString& name) const;
    PictureBox* picture(const QString& name) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Tab;
    void applyState();
    void layoutTabs();

    QList<Tab*> m_tabs;
    QString m_state = QStringLiteral("learnSelect");
    QString m_last = QStringLiteral("learn");
    QString m_controlState;
    std::unique_ptr<CustomEvent> m_event;
};

} // namespace ThreeStep
