#pragma once
// The keyboard area of the fill-in pages (`typeGroup`): rows `one`, `two` and `three` of
// AlphabetButtons stacked and centred, with the keys and sizes FillRules gives. Key sizes
// are fractions of the page's width and height, which the page passes to place().
#include "exam/FillRules.h"

#include <QList>
#include <QWidget>

namespace Exam {

class AlphabetButton;
class IExamEngine;

class LetterKeyboard : public QWidget {
public:
    LetterKeyboard(IExamEngine& engine, QWidget* parent);

    /// Makes the keys of listStr for the page kind.
    void build(const QString& listStr, FillRules::Page page, bool isExam, const QString& hintText);
    /// Sizes the keys for a page of pageSize and the area to fit them; the area's top is y.
    void place(QSize pageSize, int y, double fontPx);
    /// The height the rows take on a page of that height.
    static int heightFor(int pageHeight);

    /// The keys of row 0, 1 or 2, left to right.
    QList<AlphabetButton*> row(int index) const { return m_rows.value(index); }
    AlphabetButton* key(const QString& text) const;

private:
    IExamEngine& m_engine;
    QList<QList<KeySpec>> m_specs;
    QList<QList<AlphabetButton*>> m_rows;
};

} // namespace Exam
