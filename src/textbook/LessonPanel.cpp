/*
 * Holds the one panel registry, built on first use so that start-up registrations find it ready.
 */
#include "textbook/LessonPanel.h"

LessonPanels::Panels& LessonPanels::panels() {
    static Panels p(QStringLiteral("no lesson panel for entry type"));
    return p;
}

LessonPanel* LessonPanels::create(const LessonPanelRequest& request, QWidget* parent) {
    return panels().create(request.type, request, parent);
}
