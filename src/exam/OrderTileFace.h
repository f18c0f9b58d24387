#pragma once
// What the tile of an ordering pool and its placed copy share: a label on a face that sinks
// 3 px while pressed, over a rounded well that stays where a selected tile was; the states
// "noSelect" (face shown, takes taps) and "select" (face hidden, no taps); and the measure of
// 0.018 of the screen height that sizes its text. A letter tile toggles: it takes taps in both
// states, and its selected face shows green with a red label.
#include "core/Value.h"

#include <QWidget>

class TapTracker;

namespace Exam {

class IExamEngine;

class OrderTileFace : public QWidget {
public:
    QString label() const { return m_label; }
    Value value() const { return m_value; }
    QString state() const { return m_state; }
    void setState(const QString& state);
    /// The face's offset: 3 while pressed.
    int faceOffset() const;
    /// 0.018 of the engine's screen height.
    double measure() const;
    /// The size the tile takes for its label.
    QSize sizeHint() const override;
    /// Off: the tile takes no taps (the page has been judged).
    void setTakesTaps(bool on);
    /// A tile that toggles (a letter) takes taps in "select" too.
    void setToggles(bool on);
    bool toggles() const { return m_toggles; }
    /// "select" shows the face in the selection colours instead of taking it away.
    void setSelectShowsFace(bool on);

protected:
    OrderTileFace(IExamEngine& engine, const QString& label, const Value& value, QWidget* parent);
    virtual void tapped() = 0;
    /// Plays a word of a word group, unless the page shows the words' meanings.
    void playWord() const;
    void paintEvent(QPaintEvent*) override;
    IExamEngine& engine() const { return m_engine; }

private:
    IExamEngine& m_engine;
    QString m_label;
    Value m_value;
    QString m_state = QStringLiteral("noSelect");
    TapTracker* m_tap;
    bool m_takesTaps = true;
    bool m_toggles = false;
    bool m_selectShowsFace = false;
};

} // namespace Exam
