/*
 * Builds a row of word chips and places them by their own measured widths; new words, a new gap or
 * a resize place them again.
 */
#include "threestep/Render1.h"

#include "threestep/Render2.h"

#include <cmath>

using namespace ThreeStep;

Render1::Render1(QWidget* parent) : QWidget(parent) {}

void Render1::setWords(const QStringList& words, double fontPixels) {
    // The old chips are deleted at once, so pointers taken earlier from chips() become invalid.
    qDeleteAll(m_chips);
    m_chips.clear();
    for (const QString& w : words) {
        auto* chip = new Render2(this);
        chip->setFontPixels(fontPixels);
        chip->setWord(w);
        chip->show();
        m_chips.append(chip);
    }
    layoutChips();
}

void Render1::setGap(double gap) {
    m_gap = gap;
    layoutChips();
}

double Render1::rowWidth() const {
    double w = 0;
    for (const Render2* chip : m_chips)
        w += chip->localNum();
    return w + m_gap * qMax<qsizetype>(0, m_chips.size() - 1);
}

void Render1::resizeEvent(QResizeEvent*) {
    layoutChips();
}

// x stays fractional so rounding does not add up: widths of 50.4 with gap 10 start at 0, 60 and
// 121.
void Render1::layoutChips() {
    double x = 0;
    for (Render2* chip : m_chips) {
        chip->setGeometry(int(std::round(x)), 0, int(std::ceil(chip->localNum())), height());
        x += chip->localNum() + m_gap;
    }
}
