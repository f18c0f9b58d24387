/*
 * Keeps a list of items in step with the wrong mark each item carries: add sets the mark and
 * stores the item, removeUnmarked drops items whose mark has since been cleared. Of these methods
 * openStored alone saves the store, and only when it had to build a new list.
 */
#include "exam/WrongBook.h"

#include "core/Store.h"

namespace Exam {

bool isItemList(const Value& value) {
    const ArrayPtr list = value.toArray();
    if (!list) return false;
    // An empty list passes, so a stored empty book is kept as it is.
    for (const Value& v : list->items())
        if (!v.isObject()) return false;
    return true;
}

WrongBook WrongBook::openStored(Store& store) {
    const Value stored = store.getProperty(kStoreKey);
    if (isItemList(stored)) return WrongBook(stored.toArray());
    // Anything else starts a new list, which keeps the items of a list that holds some.
    WrongBook book;
    if (const ArrayPtr old = stored.toArray()) {
        for (const Value& v : old->items())
            if (v.isObject()) book.m_list->append(v);
    }
    store.setProperty(kStoreKey, Value(book.m_list));
    store.save();
    return book;
}

bool WrongBook::add(const ExerciseItem& item) {
    if (item.isNull() || item.isWrong()) return false;
    item.setIsWrong(true);
    m_list->prepend(item.value());
    return true;
}

int WrongBook::removeUnmarked() {
    int removed = 0;
    // The index moves on only past a kept entry, since removeAt shifts the next one into place i.
    for (int i = 0; i < m_list->size();) {
        if (ExerciseItem(m_list->at(i)).isWrong()) {
            ++i;
        } else {
            m_list->removeAt(i);
            ++removed;
        }
    }
    return removed;
}

} // namespace Exam
