#pragma once
// What the textbook controller hands the dialogue player when a text lesson opens: the
// lesson's slide pictures, the lines of each slide and its title. Built fresh at each
// opening; the lists are the loader's own (the same live records), never copies.
#include "core/records/LessonLine.h"

class DialogueData : public Record {
public:
    using Record::Record;
    static DialogueData create() { return DialogueData(fresh()); }

    /// One SlidePicture per slide, in file order.
    ArrayPtr pv() const { return list(QStringLiteral("pv")); }
    void setPv(const ArrayPtr& v) const { set(QStringLiteral("pv"), Value(v)); }
    /// Per slide, the array of its LessonLine records.
    ArrayPtr mv() const { return list(QStringLiteral("mv")); }
    void setMv(const ArrayPtr& v) const { set(QStringLiteral("mv"), Value(v)); }
    /// The lesson's title from its lesson file.
    QString title() const { return text(QStringLiteral("title")); }
    void setTitle(const QString& v) const { set(QStringLiteral("title"), v); }

    /// The pictures as handles.
    QList<SlidePicture> pictures() const { return recordsOf<SlidePicture>(pv()); }
    /// The lines of slide `slide` (empty outside the slides).
    QList<LessonLine> linesOf(int slide) const {
        const ArrayPtr slides = mv();
        if (!slides || slide < 0 || slide >= slides->size()) return {};
        return recordsOf<LessonLine>(slides->at(slide).toArray());
    }
    int slideCount() const { return mv() ? mv()->size() : 0; }
};
