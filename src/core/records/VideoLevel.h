#pragma once
// One grammar level of the grammar videos: a list of exactly two lists of VideoEntry, the
// first teacher's at position 0 and the second teacher's at position 1.
#include "core/records/VideoEntry.h"

class VideoLevel {
public:
    VideoLevel() = default;
    explicit VideoLevel(ArrayPtr list) : m_list(std::move(list)) {}
    explicit VideoLevel(const Value& v) : m_list(v.toArray()) {}
    /// A level with two empty teacher lists.
    static VideoLevel create() {
        return VideoLevel(Array::of({Value(Array::create()), Value(Array::create())}));
    }

    bool isNull() const { return !m_list; }
    ArrayPtr list() const { return m_list; }
    Value value() const { return Value(m_list); }
    bool operator==(const VideoLevel& o) const { return m_list == o.m_list; }

    /// The videos of teacher 0 or 1 (a live list), or null.
    ArrayPtr teacher(int i) const { return m_list ? m_list->at(i).toArray() : ArrayPtr(); }
    QList<VideoEntry> videos(int i) const { return recordsOf<VideoEntry>(teacher(i)); }

private:
    ArrayPtr m_list;
};
