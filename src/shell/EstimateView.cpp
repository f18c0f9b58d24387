/*
 * Puts one prompt panel in front of a guarded feature, with the kind choosing texts, cancel
 * behaviour and store page. isCanOpen() asks EstimateRules, refreshes and shows the panel; a tap
 * then hides it and passes the answer back to the rules.
 */
#include "shell/EstimateView.h"

#include "core/Config.h"
#include "platform/Platform.h"
#include "shell/TapLabel.h"

EstimateView::EstimateView(QWidget* parent) : EstimateView(EstimateRules::Kind::Textbook, parent) {}

EstimateView::EstimateView(EstimateRules::Kind kind, QWidget* parent) : PromptPanel(parent), m_kind(kind) {
    setObjectName(QStringLiteral("EstimateView"));
    tipGroup = card();
    tip = messageLabel();
    tip->setObjectName(QStringLiteral("tip"));
    normal = addButton(QStringLiteral("normal"), QString(), false, [this] { cancelTapped(); });
    vip = addButton(QStringLiteral("vip"), QString(), true, [this] { rate(); });
    cancelLabel = normal;
    sureLabel = vip;
    fillTexts();
    // Stays hidden until isCanOpen() finds the prompt due.
    PromptPanel::setVisible(false);
}

// Runs at construction and again before each showing by isCanOpen(), so the phonetics texts follow
// the language table in force at that moment. relayout() comes last because new captions can need
// other sizes.
void EstimateView::fillTexts() {
    if (m_kind == EstimateRules::Kind::Textbook) {
        setMessage(
            QStringLiteral("帕里诺应用\n需要您的五星好评支持！\n将为您开放录音室功能,让您学习畅通无阻"));
        cancelLabel->setText(QStringLiteral("不需要"));
        sureLabel->setText(QStringLiteral("点评支持"));
    } else {
        const TextTable t = Config::language();
        const QStringList group{QStringLiteral("tovik"), QStringLiteral("EstimateOne")};
        setMessage(t.text(group + QStringList{QStringLiteral("one")}));
        cancelLabel->setText(t.text(group + QStringList{QStringLiteral("two")}));
        sureLabel->setText(t.text(group + QStringList{QStringLiteral("three")}));
    }
    relayout();
}

// The callback is ignored: the host must act on the returned value.
bool EstimateView::isCanOpen(std::function<void()>) {
    const bool show = EstimateRules::shouldShow(m_kind);
    if (show) {
        fillTexts();
        raise();
    }
    setVisible(show);
    return show;
}

void EstimateView::concealEstimateEvent() {
    hide();
    EstimateRules::dismissed();
}

void EstimateView::cancelTapped() {
    // The textbook prompt treats both of its answers alike.
    if (m_kind == EstimateRules::Kind::Textbook)
        rate();
    else
        concealEstimateEvent();
}

// The answer is recorded before the store page opens, so it counts even if the learner does not
// come back from there.
void EstimateView::rate() {
    hide();
    EstimateRules::answeredByStorePage(m_kind);
    Platform::deviceInfo().openUrl(EstimateRules::storePage(m_kind));
}

namespace ThreeStep {
EstimateView::EstimateView(QWidget* parent) : ::EstimateView(EstimateRules::Kind::Phonetics, parent) {}
} // namespace ThreeStep
