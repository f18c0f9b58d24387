#pragma once
// One row of the sound lesson's example words: it draws no background of its own and holds one
// word bubble. Its selected flag shows the bubble's speaker.
#include "phonetics/PWordBtn.h"

#include <QWidget>
#include <functional>

class WordRender : public QWidget {
public:
    WordRender(const LessonLine& line, QWidget* parent = nullptr);

    PWordBtn* word = nullptr;
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    int layoutAt(int width, double unit);

    /// A tap on the row.
    std::function<void()> onTap;

private:
    bool m_selected = false;
};
