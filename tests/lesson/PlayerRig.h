#pragma once
// A lesson player under test: a fresh environment, the fake sound outputs, the view sized to a
// phone screen and shown, and a transcript of the lines it starts.
#include "lesson/ControlBtn.h"
#include "platform/fake/FakeSoundOutput.h"
#include "support/TestEnv.h"

#include <QtTest>
#include <memory>

inline void tap(QWidget* w, QPoint at = {}) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

inline QString onOff(ControlBtn* b) {
    return b->isOn() ? QStringLiteral("on") : QStringLiteral("off");
}

template <class View> struct PlayerRig {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    std::unique_ptr<View> view;
    qsizetype seen = 0;

    template <class Data> PlayerRig(const Data& data, const QSize& screen) {
        view = std::make_unique<View>();
        view->setData(data);
        view->resize(screen);
        view->creationComplete();
        view->show();
        QCoreApplication::processEvents();
    }
    /// The lines started since the last call (sounds are addressed "http://m/<name>.mp3").
    QStringList starts() {
        QStringList out;
        for (; seen < sound->journal.size(); ++seen) {
            const QString& j = sound->journal.at(seen);
            if (j.startsWith(QLatin1String("load http://m/"))) out << j.mid(14).chopped(4);
        }
        return out;
    }
    /// The sound that plays reaches its end.
    void end() {
        FakeSoundOutput* s = sound->lastSound();
        QVERIFY(s);
        if (!s->isLoaded()) s->completeLoad();
        s->finish();
    }
};
