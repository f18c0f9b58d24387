#include "textbook/LessonPanel.h"

#include <QDebug>
#include <QHash>

namespace {
QHash<QString, LessonPanels::Factory>& factories() {
    static QHash<QString, LessonPanels::Factory> f;
    return f;
}
} // namespace

void LessonPanels::registerPanel(const QString& entryType, Factory factory) {
    factories().insert(entryType, std::move(factory));
}

bool LessonPanels::has(const QString& entryType) {
    return factories().contains(entryType);
}

LessonPanel* LessonPanels::create(const LessonPanelRequest& request, QWidget* parent) {
    auto it = factories().constFind(request.type);
    if (it == factories().constEnd()) {
        qDebug() << "no lesson panel for entry type" << request.type;
        return nullptr;
    }
    return (*it)(request, parent);
}
