#pragma once
// Recorder tests over the microphone double: a fresh data folder with the double installed as
// the platform's microphone, and recordings and the double's settings read back as text.
#include "core/Value.h"
#include "platform/Platform.h"
#include "platform/fake/FakeMicrophone.h"
#include "support/TestEnv.h"
#include "support/TestMedia.h"

#include <QStringList>
#include <memory>
#include <vector>

/// Mic: FakeMicrophone or a double derived from it.
template <class Mic = FakeMicrophone> struct MicFixture {
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<Mic> mic;

    /// In init(): a fresh data folder; the microphone comes with useMic().
    void setUp() { env = std::make_unique<TestEnv>(); }
    /// In cleanup().
    void tearDown() {
        env.reset();
        mic.reset();
    }
    /// A new double, with or without a microphone and with the given permission, installed as
    /// the platform's microphone.
    Mic& useMic(bool supported, Microphone::Permission permission) {
        mic = std::make_shared<Mic>();
        mic->supported = supported;
        mic->granted = permission;
        Platform::Services s;
        s.microphone = mic;
        Platform::install(s);
        return *mic;
    }

    /// The samples of a recording buffer, read back as big-endian floats: "1,-0.5".
    static QString samplesOf(const BytesPtr& buffer) {
        QStringList out;
        for (float v : TestMedia::floatsFromBigEndian(buffer->data()))
            out << QString::number(v);
        return out.join(u',');
    }
    /// The samples of a list such as "1,2,-0.5".
    static std::vector<float> floatsOf(const QString& list) {
        std::vector<float> v;
        for (const QString& s : list.split(u',', Qt::SkipEmptyParts))
            v.push_back(s.toFloat());
        return v;
    }
    /// Settings the double saw, as "100,0,100".
    static QString join(const QList<double>& values) {
        QStringList s;
        for (double d : values)
            s << QString::number(d);
        return s.join(u',');
    }
};
