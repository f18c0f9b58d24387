#pragma once
// One row of the word-order board: its chips side by side, `gap` apart, from the left.
#include <QList>
#include <QWidget>

namespace ThreeStep {

class Render2;

class Render1 : public QWidget {
public:
    explicit Render1(QWidget* parent = nullptr);
    /// One chip per word, not chosen.
    void setWords(const QStringList& words, double fontPixels);
    void setGap(double gap);
    QList<Render2*> chips() const { return m_chips; }
    /// Its chips and the gaps between them.
    double rowWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutChips();

    QList<Render2*> m_chips;
    double m_gap = 0;
};

} // namespace ThreeStep
