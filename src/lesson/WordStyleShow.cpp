#include "lesson/WordStyleShow.h"

#include "core/Config.h"
#include "lesson/SafeRichText.h"
#include "shell/Style.h"

#include <QHBoxLayout>

WordStyleShow::WordStyleShow(QWidget* parent) : WordCard(parent) {
    setObjectName(QStringLiteral("WordStyleShow"));
    m_txt = new QLabel(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setWordWrap(true);
    m_txt->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_txt->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
    SafeRichText::showRich(m_txt, QString());
    frenchRow()->addWidget(m_txt, 1);
    setPageSize(Config::screenWidth(), Config::screenHeight()); // until the page sets its own
}

void WordStyleShow::showFrench(const LessonLine& line) {
    SafeRichText::showRich(m_txt, line.eSub());
}

void WordStyleShow::sizeFrench(double H) {
    m_txt->setFont(Style::lessonFont(0.024 * H, true));
}
