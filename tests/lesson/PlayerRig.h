#pragma once
// A lesson player under test: a fresh environment, the fake sound outputs, the view sized to a
// phone screen and shown, and a transcript of the lines it starts.
#include "lesson/ControlBtn.h"
#include "platform/fake/FakeSoundOutput.h"
#include "support/TestEnv.h"

#include <QtTest>
#include <functional>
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

    /// The player's own steps: true when it knows the step (and took it); `error` set when
    /// the step could not be taken.
    using OwnStep = std::function<bool(const QString& step, QString& error)>;
    /// Runs a script and returns its transcript: every step, followed by a colon and the lines
    /// it started when it started any; a "?" step is answered by probe instead. The steps of
    /// every player: play / loop / single (tap the toggle), end, next (end, then +500), +N (the
    /// clock moves N ms); own takes the rest.
    QString runScript(const QStringList& steps, const std::function<QString(const QString&)>& probe,
                      const OwnStep& own) {
        QStringList out;
        starts();
        for (const QString& step : steps) {
            if (step.startsWith(u'?')) {
                out << probe(step);
                continue;
            }
            QString error;
            if (step == QLatin1String("play"))
                tap(view->playBtn);
            else if (step == QLatin1String("loop"))
                tap(view->loopBtn);
            else if (step == QLatin1String("single"))
                tap(view->loopSingleBtn);
            else if (step == QLatin1String("end"))
                end();
            else if (step == QLatin1String("next")) {
                end();
                env.fakes.scheduler->advance(500);
            } else if (step.startsWith(u'+'))
                env.fakes.scheduler->advance(step.mid(1).toInt());
            else if (!own(step, error))
                return QStringLiteral("unknown step ") + step;
            if (!error.isEmpty()) return error;
            const QStringList s = starts();
            out << (s.isEmpty() ? step : step + u':' + s.join(u','));
        }
        return out.join(u' ');
    }
};
