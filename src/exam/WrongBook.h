#pragma once
// The wrong-answer book: the exercise items the learner answered wrong, newest first, each
// object once. Entries are the very items of the runs (and cached lists) they came from.
#include "core/Value.h"
#include "core/records/ExerciseItem.h"

class Store;

namespace Exam {

/// True for a list whose every element is a record: what may stand for a list of items.
bool isItemList(const Value& value);

class WrongBook {
public:
    static inline const QString kStoreKey = QStringLiteral("wrongArray");

    WrongBook() : m_list(Array::create()) {}
    explicit WrongBook(ArrayPtr list) : m_list(list ? std::move(list) : Array::create()) {}

    /// The book kept in the store under "wrongArray". When the key is absent, or holds
    /// anything but a list of items, a new list is put there and the store saved: it holds
    /// the items of a stored list in their order, without its other elements, and is empty
    /// otherwise.
    static WrongBook openStored(Store& store);

    ArrayPtr list() const { return m_list; }
    int size() const { return m_list->size(); }
    bool isEmpty() const { return m_list->isEmpty(); }
    ExerciseItem at(int i) const { return ExerciseItem(m_list->at(i)); }
    bool contains(const ExerciseItem& item) const { return m_list->contains(item.value()); }

    /// Marks the item wrong and puts it first, unless it is marked already (then it is not
    /// added again, even when the book no longer holds it). True when added.
    bool add(const ExerciseItem& item);
    /// Removes every entry whose mark is cleared, keeping the others in order; returns how
    /// many went.
    int removeUnmarked();

private:
    ArrayPtr m_list;
};

} // namespace Exam
