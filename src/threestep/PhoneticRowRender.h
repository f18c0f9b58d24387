#pragma once
// A row of the letter chart with one, two or three cards (OneRender, TwoRender, ThreeRender
// are this row with their count). Given its PhoneticCardRow it shows each card; a tap on a
// card goes to onCardTap with the card.
#include "threestep/ScreenParts.h"

#include <QList>
#include <QWidget>
#include <functional>

namespace ThreeStep {

class CardGroup;

class PhoneticRowRender : public QWidget, public ChartRow {
public:
    PhoneticRowRender(int cards, QWidget* parent);

    /// The renderer a record takes: three cards when it has a third picture, else two when it
    /// has a second, else one.
    static int cardsFor(const PhoneticCardRow& row);

    void setData(const PhoneticCardRow& row);
    PhoneticCardRow row() const override { return m_row; }
    int cardCount() const { return int(m_cells.size()); }
    QList<CardGroup*> cells() const { return m_cells; }

    std::function<void(PhoneticRowRender* row, CardGroup* cell)> onCardTap;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PhoneticCardRow m_row;
    QList<CardGroup*> m_cells;
};

/// The one-card row.
class OneRender : public PhoneticRowRender {
public:
    explicit OneRender(QWidget* parent = nullptr) : PhoneticRowRender(1, parent) {}
};
/// The two-card row.
class TwoRender : public PhoneticRowRender {
public:
    explicit TwoRender(QWidget* parent = nullptr) : PhoneticRowRender(2, parent) {}
};
/// The three-card row.
class ThreeRender : public PhoneticRowRender {
public:
    explicit ThreeRender(QWidget* parent = nullptr) : PhoneticRowRender(3, parent) {}
};

} // namespace ThreeStep
