/*
 * Gives the exercise pages their common helpers: engine texts, plain labels, the removal of
 * children and the length their sizes scale with.
 */
#include "exam/ExamPage.h"

#include "shell/Style.h"

#include <QLabel>

namespace Exam {

PageBase::PageBase(IExamEngine& engine, QWidget* parent) : DispatcherWidget(parent), m_engine(engine) {}

QString PageBase::examText(const char* key) const {
    return settings().language.text(QStringLiteral("exam"), QString::fromLatin1(key));
}

QLabel* PageBase::plainLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

// Works on a copy of the child list, which detaching changes. Widgets leave the page at once;
// other objects stay its children until they are deleted.
void PageBase::removeChildren() {
    const auto kids = findChildren<QObject*>(Qt::FindDirectChildrenOnly);
    for (QObject* kid : kids) {
        if (auto* w = qobject_cast<QWidget*>(kid)) {
            w->hide();
            w->setParent(nullptr);
        }
        kid->deleteLater(); // a child may be in the middle of a call (a tap that led here)
    }
}

double PageBase::unit() const {
    // Width and height fall back to the page's own size separately.
    const SettingValues& s = settings();
    return Style::phoneUnit(s.screenWidth > 0 ? s.screenWidth : width(),
                            s.screenHeight > 0 ? s.screenHeight : height());
}

} // namespace Exam
