#include "lesson/WordShow.h"

#include "core/Config.h"
#include "shell/Style.h"

#include <QHBoxLayout>

WordShow::WordShow(QWidget* parent) : WordCard(parent) {
    setObjectName(QStringLiteral("WordShow"));
    m_french = new PageLabel(this);
    m_french->setObjectName(QStringLiteral("french"));
    m_french->setTextColor(Style::text);
    frenchRow()->addWidget(m_french, 1);
    setPageSize(Config::screenWidth(), Config::screenHeight()); // until the page sets its own
}

void WordShow::showFrench(const LessonLine& line) {
    m_french->setText(line.eSub());
}

void WordShow::sizeFrench(double H) {
    m_french->setFont(Style::lessonFont(0.024 * H, true));
}
