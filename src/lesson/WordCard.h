#pragma once
// The base of the lesson pages' word cards (WordShow, WordStyleShow).
#include "core/records/LessonLine.h"
#include "lesson/PageLabel.h"
#include "lesson/PageSized.h"
#include "shell/DispatcherWidget.h"

class QHBoxLayout;
class QVBoxLayout;

/// The card both word cards draw: a rounded background inset by 0.05 of the page's width
/// and a column of texts in it. The French text itself is left to the card.
class WordCard : public DispatcherWidget, public PageSized {
public:
    explicit WordCard(QWidget* parent = nullptr);

    LessonLine data() const { return m_data; }
    void setData(const LessonLine& line);
    void setPageSize(double W, double H) override;

    /// The phonetic transcription and the Chinese text.
    PageLabel* phoneticLabel() const { return m_phonetic; }
    PageLabel* chineseLabel() const { return m_chinese; }
    /// The background's rectangle.
    QRectF backRect() const;

protected:
    /// Puts the French text into the first row.
    virtual void showFrench(const LessonLine& line) = 0;
    virtual void sizeFrench(double H) = 0;
    QHBoxLayout* frenchRow() const { return m_frenchRow; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LessonLine m_data;
    double m_W = 0;
    QVBoxLayout* m_column;
    QHBoxLayout* m_frenchRow;
    PageLabel* m_phonetic;
    PageLabel* m_chinese;
};
