#pragma once
// The list of the word-list player (WordLearnView).
#include "core/records/LessonLine.h"
#include "textbook/TouchScrollArea.h"

#include <QList>
#include <functional>

class WordLearnRender;

/// The list of the word-list player: rows, a selected index (none: -1) and rows that can be
/// scrolled into view. A tap on a row selects it (as a tap) and then reports the tap; a tap
/// on the list outside its rows only reports the tap.
class WordList : public TouchScrollArea {
public:
    explicit WordList(QWidget* parent = nullptr);

    void setLines(const QList<LessonLine>& lines);
    QList<WordLearnRender*> rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    int selectedIndex() const { return m_selected; }
    /// Selects a row (-1: none); the rows that change tell themselves (and a row that
    /// becomes selected plays unless byTap). Selecting the selected row changes nothing.
    void setSelectedIndex(int index, bool byTap = false);
    /// Scrolls as little as needed for the row to be wholly in view.
    void ensureIndexIsVisible(int index);

    /// Lays the rows out at the list's width.
    void layoutRows(double unit);

    /// Called after every tap on the list (on a row or outside the rows).
    std::function<void()> onListTap;

private:
    void rowTapped(WordLearnRender* row);

    QList<WordLearnRender*> m_rows;
    int m_selected = -1;
    QWidget* m_blank;
    int m_margin = 0; // above the first row and below the last
};
