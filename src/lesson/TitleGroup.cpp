/*
 * Stacks a title, a description and a short coloured rule in a vertical layout, with all sizes
 * derived from the page size given to setPageSize().
 */
#include "lesson/TitleGroup.h"

#include "core/Config.h"
#include "shell/PaintedWidget.h"
#include "shell/Style.h"

#include <QPainter>
#include <QVBoxLayout>

TitleGroup::TitleGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("TitleGroup"));
    m_layout = new QVBoxLayout(this);
    m_title = new PageLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextColor(Style::text);
    m_describe = new PageLabel(this);
    m_describe->setObjectName(QStringLiteral("describe"));
    m_describe->setTextColor(Style::textMuted);
    // A corner radius of half the height gives the rule round ends at whatever size it is later
    // fixed to.
    m_rule = new PaintedWidget(
        this, PaintedWidget::roundedFill(Style::primary, [](const QWidget& w) { return w.height() / 2.0; }));
    m_rule->setObjectName(QStringLiteral("rule"));
    m_layout->addWidget(m_title);
    m_layout->addWidget(m_describe);
    m_layout->addWidget(m_rule, 0, Qt::AlignLeft);
    setPageSize(Config::screenWidth(), Config::screenHeight()); // until the page sets its own
}

QString TitleGroup::title() const {
    return m_title->text();
}
void TitleGroup::setTitle(const QString& title) {
    m_title->setText(title);
}
QString TitleGroup::describe() const {
    return m_describe->text();
}
void TitleGroup::setDescribe(const QString& describe) {
    m_describe->setText(describe);
}

// Each call replaces all fonts, line heights and margins, so it can be repeated whenever the page
// size changes.
void TitleGroup::setPageSize(double W, double H) {
    m_title->setFont(Style::lessonFont(0.03 * H, true));
    m_title->setLineHeight(0.042 * H);
    m_describe->setFont(Style::font(0.018 * H));
    m_describe->setLineHeight(0.028 * H);
    // The rule is never thinner than 3: H = 400 gives 2, raised to 3, while H = 1000 gives 5.
    m_rule->setFixedSize(qRound(0.1 * W), qMax(3, qRound(0.005 * H)));
    // The right margin keeps the title clear of the page's close cross.
    m_layout->setContentsMargins(qRound(0.05 * W), qRound(0.03 * H), qRound(0.16 * W), qRound(0.012 * H));
    m_layout->setSpacing(qRound(0.008 * H));
}
