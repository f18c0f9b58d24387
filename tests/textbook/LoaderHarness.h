#pragma once
// Shared by the loader tests: an event log of a lesson loader that answers "decideDown"
// with loadClass() as the course controllers do, and helpers for lesson records.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "textbook/BookDownLoad.h"

#include <QStringList>

struct LoaderEvents {
    DownLoadCore& loader;
    QStringList seen;
    bool answerDecide;

    explicit LoaderEvents(DownLoadCore& l, bool answer = true) : loader(l), answerDecide(answer) {
        for (const QString& type :
             {BookDownLoad::DECIDE_DOWN, BookDownLoad::START_LOAD, BookDownLoad::LOAD_FINISH,
              BookDownLoad::NET_DISCONNECT, BookDownLoad::STOP_DOWN_LOAD})
            loader.addEventListener(
                type,
                [this, type](Event&) {
                    seen.append(type);
                    if (type == BookDownLoad::DECIDE_DOWN && answerDecide) loader.loadClass();
                },
                this, type.toUtf8());
    }
    ~LoaderEvents() { loader.removeListenersOf(this); }
    int count(const QString& type) const { return int(seen.count(type)); }
};

/// The value stored under a lesson key ("267" + "msArray").
inline Value stored(const QString& lessonId, const QString& word) {
    return Config::per().getProperty(lessonId + word);
}

/// Every line of a slide list, slide after slide.
inline QList<LessonLine> linesOf(const ArrayPtr& slides) {
    QList<LessonLine> out;
    if (!slides) return out;
    for (const Value& s : slides->items())
        out += recordsOf<LessonLine>(s.toArray());
    return out;
}
