#pragma once
// The progress bar at the top of an exam runner: a bar that fills as the run advances and,
// except in chat runs, the counters of right and wrong answers.
#include <QWidget>

class QLabel;

namespace Exam {

class ProgressGroup : public QWidget {
public:
    explicit ProgressGroup(QWidget* parent = nullptr);
    /// "normal" (no counters; the whole width fills) or "exam" (counters; 0.8 of it fills).
    void setCurrentState(const QString& state);
    QString currentState() const { return m_state; }
    void setProgress(double fraction);
    /// Width of the filled part.
    int filledWidth() const;
    void setAnswerState(unsigned right, unsigned wrong);
    QLabel* rightLabel() const { return m_rightLabel; }
    QLabel* wrongLabel() const { return m_wrongLabel; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutParts();
    /// The disc beside counter i (0 right, 1 wrong).
    QRectF discRect(int i) const;
    QString m_state = QStringLiteral("normal");
    double m_fraction = 0;
    QLabel* m_rightLabel;
    QLabel* m_wrongLabel;
};

} // namespace Exam
