#pragma once
// A card of a letter-chart row: its picture, its caption and the dot that marks a downloaded
// lesson, drawn at the opacity of its alpha field. Its id ("name1", "name2" or "name3") names
// its slot in the row record; a tap goes to onTap.
#include "threestep/ScreenParts.h"

#include <QWidget>
#include <functional>

class PictureBox;
class QLabel;

namespace ThreeStep {

class CardGroup : public QWidget, public CardCell {
public:
    CardGroup(int slot, QWidget* parent);

    QString cellId() const override { return objectName(); }
    void setCardAlpha(double alpha) override;
    double cardAlpha() const { return m_alpha; }
    int slot() const { return m_slot; }

    /// Shows the slot of a row record: picture, caption, opacity and dot.
    void show(const PhoneticCardRow& row);
    bool dotVisible() const;

    PictureBox* picture = nullptr;
    QLabel* caption = nullptr;
    QWidget* dot = nullptr;

    std::function<void(CardGroup* cell)> onTap;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_slot;
    double m_alpha = 1;
};

} // namespace ThreeStep
