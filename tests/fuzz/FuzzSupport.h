#pragma once
// What the fuzz targets share: the input as Qt bytes or text, the test doubles of the
// platform, a random source that repeats for a repeated input, and a way to fail loudly.
#include "BuildSettings.h"
#include "core/Random.h"
#include "core/Value.h"
#include "platform/fake/FakePlatform.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString text(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// Packaged files from the assets folder, private storage in a folder of its own.
inline void installPlatform() {
    static QTemporaryDir storage;
    const QString assets =
        qEnvironmentVariable("PARLINO_ASSETS_DIR", QString::fromUtf8(BuildSettings::assetsSourceDir));
    static FakePlatform platform = FakePlatform::install(assets, storage.path());
}

/// A fixed sequence of random numbers, started again for every input.
inline void repeatableRandom() {
    auto state = std::make_shared<quint32>(0x9e3779b9u);
    Random::setSource([state] {
        *state = *state * 1664525u + 1013904223u;
        return double(*state >> 8) / double(1u << 24);
    });
}

/// Reads every field of a record graph once (shared nodes and cycles included) and returns
/// how many text characters it holds: what the screens do with records, without screens.
inline qsizetype walk(const Value& root) {
    QSet<const void*> seen;
    QList<Value> todo{root};
    qsizetype chars = 0;
    while (!todo.isEmpty()) {
        const Value v = todo.takeLast();
        if (const ObjectPtr o = v.toObject()) {
            if (seen.contains(o.get())) continue;
            seen.insert(o.get());
            for (const Value& field : o->fields())
                todo.append(field);
        } else if (const ArrayPtr a = v.toArray()) {
            if (seen.contains(a.get())) continue;
            seen.insert(a.get());
            todo.append(a->items());
        } else if (v.isText()) {
            chars += v.toText().size();
        }
    }
    return chars;
}

/// A broken rule of the code under test: reported like a crash.
[[noreturn]] inline void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.left(400).toUtf8().constData());
    std::abort();
}

} // namespace Fuzz
