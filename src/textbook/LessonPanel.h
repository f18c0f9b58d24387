#pragma once
// A lesson panel: what the textbook controller shows in the lesson list's play area when a
// lesson has loaded (the dialogue player, the word-list player, a lesson page, the grammar
// page). Panels are created through the registry below, by entry type, so the libraries that
// hold them register their panels at start-up.
#include "core/Value.h"
#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"

#include <QString>
#include <functional>

class LessonPanel : public DispatcherWidget, public IBackClean, public IBackClose {
public:
    /// Sent (not bubbling) when the panel wants to close; the controller then slides it away
    /// and calls backClean().
    static inline const QString CLOSE_EVENT = QStringLiteral("closeEvent");

    explicit LessonPanel(QWidget* parent = nullptr) : DispatcherWidget(parent) {}
    void backClose() override { dispatchEvent(CLOSE_EVENT); }
};

/// What the controller hands a new panel.
struct LessonPanelRequest {
    QString type;   // the entry type: "book", "word", "preWord", "phoneticUi", "verbs", "PDF", "grammerVideo"
    Value data;     // "book": a DialogueData record; "word"/"preWord": the lesson's allSubArray
    QString title;  // "word"/"preWord": the lesson's title from its file ("" when it has none)
    QString uiType; // lesson pages: the entry type
    ArrayPtr uiArray; // lesson pages: the page rows (PageRow records)
    Value msArray;    // lesson pages: the lesson's slides (lists of LessonLine), for the slide cursor
    QString videoUrl; // grammar page: the entry's redUrl
    QSize size;       // the list screen's width and height
};

namespace LessonPanels {
using Factory = std::function<LessonPanel*(const LessonPanelRequest& request, QWidget* parent)>;
/// Registers the panel of an entry type (replacing an earlier one).
void registerPanel(const QString& entryType, Factory factory);
bool has(const QString& entryType);
/// A new panel for the request's type, or null (logged) when no panel is registered for it.
LessonPanel* create(const LessonPanelRequest& request, QWidget* parent);
} // namespace LessonPanels
