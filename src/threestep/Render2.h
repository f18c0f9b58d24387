#pragma once
// A word chip of the word-order board. Set up with a word it is not chosen: text #1F96D8 on
// #FFF799, tappable. A press that begins and ends on it chooses it: it turns grey (text
// #CCCCCC on #E2EAEC), takes no further tap and sends the bubbling "chooseWord" with its word.
// Its width `localNum` is the natural width of its text plus Config::systemWidth() / 50,
// measured once when it is given its word.
#include "shell/DispatcherWidget.h"

#include <QColor>
#include <memory>

namespace ThreeStep {

class CustomEvent;

class Render2 : public DispatcherWidget {
public:
    static inline const QColor kBack{0xFF, 0xF7, 0x99};
    static inline const QColor kText{0x1F, 0x96, 0xD8};
    static inline const QColor kChosenBack{0xE2, 0xEA, 0xEC};
    static inline const QColor kChosenText{0xCC, 0xCC, 0xCC};

    explicit Render2(QWidget* parent = nullptr);
    ~Render2() override;

    /// Gives the chip its word, not chosen.
    void setWord(const QString& word);
    QString word() const { return m_word; }
    /// The chip's width for a word in the chips' font.
    static double widthOf(const QString& word, double fontPixels);
    double localNum() const { return m_localNum; }
    bool chosen() const { return m_chosen; }
    QColor backRectColor() const { return m_chosen ? kChosenBack : kBack; }
    QColor textColor() const { return m_chosen ? kChosenText : kText; }
    void setFontPixels(double px);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tapped();

    QString m_word;
    double m_localNum = 0;
    double m_fontPixels = 16;
    bool m_chosen = false;
    std::unique_ptr<CustomEvent> m_event;
};

} // namespace ThreeStep
