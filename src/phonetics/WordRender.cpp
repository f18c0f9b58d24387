/*
 * Passes taps, selection and layout between its owner and the word bubble inside it.
 */
#include "phonetics/WordRender.h"

#include "shell/TapTracker.h"

WordRender::WordRender(const LessonLine& line, QWidget* parent) : QWidget(parent) {
    word = new PWordBtn(line, this);
    word->setCursor(Qt::PointingHandCursor);
    new TapTracker(word, [this]() {
        if (onTap) onTap();
    });
}

void WordRender::setSelected(bool selected) {
    m_selected = selected;
    word->setSelected(selected);
    word->update();
}

// The bubble sets the height; the returned value tells the caller how tall the row became.
int WordRender::layoutAt(int width, double unit) {
    const int h = word->layoutAt(width, unit);
    word->move(0, 0);
    resize(width, h);
    return h;
}
