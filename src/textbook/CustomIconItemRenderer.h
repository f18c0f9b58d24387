#pragma once
// The lesson row of a book's lesson list: an icon row with the entry's title, its icon and a
// decorator picture at its end for the seen star. A row given an entry without an icon picks
// one by the entry's kind and writes it into the entry (the stored record), so the choice is
// kept with the home list. A tap anywhere on the row goes to the textbook controller.
#include "core/records/LessonEntry.h"
#include "textbook/IconRow.h"

class CustomIconItemRenderer : public IconRow {
public:
    explicit CustomIconItemRenderer(QWidget* parent = nullptr);

    /// Shows an entry: picks and stores its icon when it has none, shows the star when seen.
    void setData(const LessonEntry& entry);
    LessonEntry data() const { return m_entry; }

    /// The icon an entry without one gets, by its `webType`, then by its video references.
    static QString iconFor(const LessonEntry& entry);

    /// Marks the entry seen and shows the star; nothing when it is seen already. The store is
    /// not saved here.
    void setHasSee();
    /// Shows the entry's `img` when the icon shows no picture yet.
    void addIco();

protected:
    void tapped() override;

private:
    LessonEntry m_entry;
};
