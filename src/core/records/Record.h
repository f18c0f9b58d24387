#pragma once
// Base of the typed record handles (LessonLine, HomeSection, ...): a thin handle over one
// live Object. Copying a handle copies the reference, never the record.
#include "core/Value.h"

class Record {
public:
    Record() = default;
    explicit Record(ObjectPtr object) : m_obj(std::move(object)) {}
    explicit Record(const Value& v) : m_obj(v.toObject()) {}

    bool isNull() const { return !m_obj; }
    ObjectPtr object() const { return m_obj; }
    Value value() const { return Value(m_obj); }
    bool operator==(const Record& o) const { return m_obj == o.m_obj; }

    Value get(const QString& key) const { return m_obj ? m_obj->get(key) : Value(); }
    void set(const QString& key, const Value& v) const {
        if (m_obj) m_obj->set(key, v);
    }
    QString text(const QString& key) const { return get(key).toText(); }
    double number(const QString& key) const { return get(key).toNumber(); }
    bool flag(const QString& key) const { return get(key).toBool(); }
    ArrayPtr list(const QString& key) const { return get(key).toArray(); }

protected:
    /// Makes a fresh record object for a derived handle.
    static ObjectPtr fresh() { return Object::create(); }
    ObjectPtr m_obj;
};

/// Wraps each object of a list as handle T (skipping other values).
template <class T> QList<T> recordsOf(const ArrayPtr& list) {
    QList<T> out;
    if (!list) return out;
    for (const Value& v : list->items())
        if (auto o = v.toObject()) out.append(T(o));
    return out;
}
