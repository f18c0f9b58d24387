#pragma once
// The tab bar of the key-points pop-up: tabs collect, key and sub, each a label on a
// background. The selected tab (lastClickGroup, "collect" at first, kept across showings) is
// white with a grey label, the others #8CA2AB with a white label. A tap on another tab
// selects it and sends "topChoose" (CustomEvent) with its id; a tap on the selected tab does
// nothing.
#include "shell/DispatcherWidget.h"
#include "threestep/CustomEvent.h"

class TapLabel;

namespace ThreeStep {

class TopChooseItemView : public DispatcherWidget {
public:
    static constexpr quint32 kSelectedBack = 0xFFFFFF;
    static constexpr quint32 kSelectedLabel = 0x666666;
    static constexpr quint32 kOtherBack = 0x8CA2AB;
    static constexpr quint32 kOtherLabel = 0xFFFFFF;

    explicit TopChooseItemView(QWidget* parent = nullptr);
    /// The caption of the collect tab.
    void setLabel(const QString& text);
    QString lastClickGroup() const { return m_last; }
    /// Whether the key and sub tabs show.
    void setHasSubBtn(bool on);
    /// Taps a tab by its id, as a finger would.
    void tap(const QString& id);
    TapLabel* tab(const QString& id) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintTab(const QString& id, bool selected);

    TapLabel* m_tabs[3];
    QString m_last = QStringLiteral("collect");
    bool m_hasSubBtn = true;
    CustomEvent m_event{CustomEvent::TOP_CHOOSE};
};

} // namespace ThreeStep
