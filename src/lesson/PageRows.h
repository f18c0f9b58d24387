#pragma once
// The row walk of the lesson pages (the lesson page and the grammar page): turns page rows, in
// order, into the page's elements, with a cursor into the lesson's slides. A "wordSound" or
// "wordNoSound" row shows the lines of the slide at the cursor and moves it on by one, a
// "verbs" row draws that slide as a conjugation table, a "table" row draws as many slides as
// its row titles span; texts and pictures take none. A row that needs a slide the lesson does
// not have adds nothing. The pages differ in their text styles, in whether picture rows show
// and in how a "wordSound" slide is laid out: Options.
#include "core/Value.h"
#include "lesson/CustomUI.h"

#include <QList>
#include <functional>

class PageRow;
class QWidget;

class PageRows {
public:
    struct Options {
        /// The style of a text row of the given type.
        std::function<PageTextStyle(const QString& type)> textStyle = &PageTextStyle::ofRowType;
        /// "img" rows show their picture.
        bool pictures = true;
        /// "wordSound": one sounding card per line, each its own element, with no group and no
        /// explanation under it (else one group of cards with their explanations).
        bool plainWordSound = false;
    };

    /// Elements are made as children of list; slides are the lesson's slides (lists of
    /// LessonLine records); H is the page's height (table fonts).
    PageRows(QWidget* list, ArrayPtr slides, double H, Options options);

    /// The elements of one row, top to bottom (none when the row adds nothing).
    QList<QWidget*> add(const PageRow& row);
    int cursor() const { return m_cursor; }

private:
    ArrayPtr slideAt(int index) const;
    QWidget* wordSoundGroup(const ArrayPtr& slide);
    QWidget* wordNoSoundGroup(const ArrayPtr& slide);

    QWidget* m_list;
    ArrayPtr m_slides;
    double m_H;
    Options m_options;
    int m_cursor = 0;
};
