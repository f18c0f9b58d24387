#pragma once
// A lesson panel: what the textbook controller shows in the lesson list's play area when a
// lesson has loaded (the dialogue player, the word-list player, a lesson page, the grammar
// page). Panels are made through the registry below, by entry type, so the libraries that
// hold them register their panels at start-up.
#include "core/Registry.h"
#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"
#include "textbook/LessonPanelRequest.h"

class LessonPanel : public DispatcherWidget, public IBackClean, public IBackClose {
public:
    /// Sent (not bubbling) when the panel wants to close; the controller then slides it away
    /// and calls backClean().
    static inline const QString CLOSE_EVENT = QStringLiteral("closeEvent");

    explicit LessonPanel(QWidget* parent = nullptr) : DispatcherWidget(parent) {}
    void backClose() override { dispatchEvent(CLOSE_EVENT); }
};

namespace LessonPanels {
/// The panels by entry type; a type without a panel makes none (the debug log says so).
using Panels = Registry<LessonPanel, const LessonPanelRequest&, QWidget*>;
Panels& panels();
/// Registers (or, with an empty factory, removes) the panel of an entry type.
inline void registerPanel(const QString& entryType, Panels::Factory factory) {
    panels().add(entryType, std::move(factory));
}
inline bool has(const QString& entryType) {
    return panels().has(entryType);
}
/// A new panel for the request's type, or null when no panel is registered for it.
LessonPanel* create(const LessonPanelRequest& request, QWidget* parent);
} // namespace LessonPanels
