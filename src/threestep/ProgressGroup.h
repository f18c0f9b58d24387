#pragma once
// The slide progress bar of the slide players and the word-order step: a bar rectangle
// (progressRect) that fills rate x the component's width, the whole width at rate 1.
#include <QWidget>

namespace ThreeStep {

class ProgressGroup : public QWidget {
public:
    explicit ProgressGroup(QWidget* parent = nullptr);
    /// rate from 0 to 1.
    void setProgress(double rate);
    double progress() const { return m_rate; }
    QWidget* progressRect() const { return m_progressRect; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QWidget* m_progressRect;
    double m_rate = 0;
};

} // namespace ThreeStep
