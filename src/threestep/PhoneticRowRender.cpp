/*
 * Lays one to three cards side by side and gives each the same PhoneticCardRow, from which a card
 * shows the part for its slot.
 */
#include "threestep/PhoneticRowRender.h"

#include "threestep/CardGroup.h"

using namespace ThreeStep;

namespace {
/// The dots' names in the one-card row and in the others.
const QStringList kDots = {QStringLiteral("runCirlOne"), QStringLiteral("runCirlTwo"),
                           QStringLiteral("runCirlThree")};
} // namespace

PhoneticRowRender::PhoneticRowRender(int cards, QWidget* parent) : QWidget(parent) {
    setObjectName(cards == 1   ? QStringLiteral("OneRender")
                  : cards == 2 ? QStringLiteral("TwoRender")
                               : QStringLiteral("ThreeRender"));
    for (int slot = 1; slot <= cards; ++slot) {
        auto* cell = new CardGroup(slot, this);
        // Slots count from 1 and kDots from 0, so slot 1 takes runCirlOne. The list has three
        // names, so `cards` must not exceed 3.
        cell->dot->setObjectName(cards == 1 ? QStringLiteral("runCirl") : kDots[slot - 1]);
        cell->onTap = [this](CardGroup* c) {
            // onCardTap is read at the moment of the tap, so it may be set after construction.
            if (onCardTap) onCardTap(this, c);
        };
        m_cells.append(cell);
    }
}

int PhoneticRowRender::cardsFor(const PhoneticCardRow& row) {
    // Checked from the third down, so a filled third slot gives three cards even if the second is
    // empty.
    if (row.isFilled(3)) return 3;
    if (row.isFilled(2)) return 2;
    return 1;
}

void PhoneticRowRender::setData(const PhoneticCardRow& row) {
    m_row = row;
    for (CardGroup* cell : m_cells)
        cell->show(row);
}

void PhoneticRowRender::resizeEvent(QResizeEvent*) {
    // Cards of a third of the width each, centred.
    const int w = width(), h = height();
    const int cw = w / 3;
    // With a width of 300, two cards of 100 start at 50.
    const int x0 = (w - cw * int(m_cells.size())) / 2;
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setGeometry(x0 + i * cw, 0, cw, h);
}
