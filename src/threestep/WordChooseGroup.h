#pragma once
// The chip board of the word-order step: rows of word chips, filled by WordBoardLayout. It
// keeps the words as handed in (`copyAc1`) and, once the board is complete, a snapshot of its
// rows (`copyAc`), from which it shows the same chips in the same rows again.
#include "core/Value.h"
#include "shell/DispatcherWidget.h"

#include <QList>
#include <QStringList>

namespace ThreeStep {

class Render1;
class Render2;

class WordChooseGroup : public DispatcherWidget {
public:
    explicit WordChooseGroup(QWidget* parent = nullptr);

    /// Lays a list of words out as a fresh board.
    void setAc(const QStringList& words);
    /// Shows the board again from its snapshot, every chip not chosen; without a snapshot it
    /// clears Config::isReplay and lays copyAc1 out again.
    void resetting();
    /// Every chip back to not chosen, in the same rows and order (as resetting()).
    void refreshBegin();
    /// Hides the board and detaches its rows; the snapshot stays.
    void nextClean();
    /// Empties Config::ac1 and the snapshot, hides the board and detaches its rows.
    void clean();

    QStringList copyAc1() const { return m_copyAc1; }
    ArrayPtr copyAc() const { return m_copyAc; }
    QList<Render1*> rows() const { return m_rows; }
    /// Every chip of the board, row by row.
    QList<Render2*> chips() const;
    /// The words of the rows on show.
    QList<QStringList> shownRows() const;

    /// The chips' font size and the row height (set by the step's layout).
    void setMetrics(double fontPixels, double rowHeight);
    double gap() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showRows(const ArrayPtr& rows);
    void detachRows();
    void layoutRows();

    QStringList m_copyAc1;
    ArrayPtr m_copyAc;
    QList<Render1*> m_rows;
    double m_fontPixels = 16;
    double m_rowHeight = 40;
};

} // namespace ThreeStep
