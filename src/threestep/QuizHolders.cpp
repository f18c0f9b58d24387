/*
 * Keeps two page holders side by side and swaps them with a paired slide. A page is put into the
 * waiting holder, slide() moves both holders one area width to the left, and slideDone() flips
 * m_center, so the holders change roles without being recreated. m_sliding guards this path: it
 * keeps setArea() from moving holders in motion and lets slideDone() act once per slide.
 */
#include "threestep/QuizHolders.h"

#include "shell/MoveEffect.h"
#include "threestep/QuizSeams.h"

namespace NewPlayer {

namespace {
constexpr int kSlideMs = 300;
}

QuizHolders::QuizHolders(QWidget* host, std::function<void()> slideEnded)
    : m_groups{new QWidget(host), new QWidget(host)}, m_slideEnded(std::move(slideEnded)),
      m_move1(std::make_unique<MoveEffect>(m_groups[0], kSlideMs)),
      m_move2(std::make_unique<MoveEffect>(m_groups[1], kSlideMs)) {
    // Only the incoming holder's move reports the end; slideDone() then finishes the other move
    // itself.
    m_move2->addEventListener(Effect::EFFECT_END, [this](Event&) { slideDone(); });
}

QuizHolders::~QuizHolders() {
    m_move1->stop();
    m_move2->stop();
}

void QuizHolders::setArea(const QRect& area) {
    m_area = area;
    for (int i = 0; i < 2; ++i) {
        m_groups[i]->resize(area.size());
        if (QWidget* p = pageWidget(i)) p->setGeometry(0, 0, area.width(), area.height());
    }
    // While a slide runs the positions belong to the moves; slideDone() calls place() with the new
    // area.
    if (!m_sliding) place();
}

void QuizHolders::place() {
    holder(m_center)->move(m_area.x(), m_area.y());
    holder(otherGroup())->move(m_area.x() + m_area.width(), m_area.y());
}

QWidget* QuizHolders::pageWidget(int i) const {
    const auto kids = holder(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return kids.isEmpty() ? nullptr : kids.first();
}

IQuizPage* QuizHolders::page(int i) const {
    return dynamic_cast<IQuizPage*>(pageWidget(i));
}

void QuizHolders::putPage(int i, QWidget* page) {
    clearHolder(i);
    if (!page) return;
    page->setParent(holder(i));
    page->setGeometry(0, 0, m_area.width(), m_area.height());
    page->show();
}

void QuizHolders::clearHolder(int i) {
    const auto kids = holder(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* kid : kids) {
        if (auto* p = dynamic_cast<IQuizPage*>(kid)) p->cleanAll();
        kid->hide();
        kid->setParent(nullptr);
        kid->deleteLater(); // a tap inside the page may be the call that led here
    }
}

void QuizHolders::slide() {
    // Completes the running slide first, so m_center has swapped before the outgoing and incoming
    // holders are picked.
    if (m_sliding) stopSlide();
    m_sliding = true;
    QWidget* out = holder(m_center);
    QWidget* in = holder(otherGroup());
    in->move(m_area.x() + m_area.width(), m_area.y());
    in->raise();
    m_move1->setTarget(out);
    // With an area at x 0 and width 400, the outgoing holder goes from 0 to -400 and the incoming
    // one from 400 to 0.
    m_move1->setXTo(m_area.x() - m_area.width());
    m_move2->setTarget(in);
    m_move2->setXTo(m_area.x());
    m_move1->play();
    m_move2->play();
}

void QuizHolders::stopSlide() {
    if (!m_sliding) return;
    m_move1->finish();
    m_move2->finish();
}

void QuizHolders::slideDone() {
    if (!m_sliding) return;
    m_move1->finish();
    // The flag and the centre change before the callback, which may therefore start another slide.
    m_sliding = false;
    m_center = otherGroup();
    place();
    if (m_slideEnded) m_slideEnded();
}

void QuizHolders::reset() {
    if (m_sliding) {
        // Cleared before the moves stop, so an end event arriving now finds slideDone() returning
        // early, with no swap and no callback.
        m_sliding = false;
        m_move1->stop();
        m_move2->stop();
    }
    m_center = 0;
    place();
}

} // namespace NewPlayer
