/*
 * Makes a quiz item from a lesson line by counting the words of its text, copying the line and
 * storing the words in the copy. The word list lives in the underlying record, so it travels with
 * the item when that is passed on as a plain value or LessonLine.
 */
#include "threestep/WordOrderItem.h"

namespace {
// A copy of a line's own fields and of its nested lines, so that nothing the quiz writes
// reaches the lesson's records.
LessonLine deepCopy(const LessonLine& line) {
    // Nested lines are copied by recursion to every depth; a line without a child list gets none
    // in the copy either.
    LessonLine copy = LessonLine::create();
    copy.setMp3(line.mp3());
    copy.setESub(line.eSub());
    copy.setCSub(line.cSub());
    if (const ArrayPtr children = line.childAc()) {
        ArrayPtr list = Array::create();
        for (const LessonLine& child : recordsOf<LessonLine>(children))
            list->append(deepCopy(child).value());
        copy.setChildAc(list);
    }
    return copy;
}
} // namespace

QStringList WordOrderItem::wordsOf(const QString& eSub) {
    // Empty parts are kept and count as words: "a", two blanks and "b" give three entries. An
    // empty text gives one empty word, which is below kMinWords.
    return eSub.split(QLatin1Char(' '));
}

std::optional<WordOrderItem> WordOrderItem::fromLine(const LessonLine& line) {
    const QStringList words = wordsOf(line.eSub());
    // Both limits are inclusive, and the check comes before the copy, so a rejected line costs no
    // copying.
    if (words.size() < kMinWords || words.size() > kMaxWords) return std::nullopt;
    WordOrderItem item(deepCopy(line).object());
    item.setListAc(words);
    return item;
}

QStringList WordOrderItem::listAc() const {
    QStringList out;
    if (const ArrayPtr l = list(QStringLiteral("listAc")))
        for (const Value& v : l->items())
            out.append(v.toText());
    return out;
}

// Const because it changes the record behind the handle, not the handle itself; other handles on
// that record see the new list.
void WordOrderItem::setListAc(const QStringList& words) const {
    ArrayPtr l = Array::create();
    for (const QString& w : words)
        l->append(Value(w));
    set(QStringLiteral("listAc"), Value(l));
}
