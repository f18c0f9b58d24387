// The word quiz's sound player over the fake sound outputs: one sound at a time by address,
// stopping that lets a load under way start, the end notice only at a natural end, the mute
// switch, and the volume for sounds to come.
#include "platform/fake/FakeSoundOutput.h"
#include "support/TestEnv.h"
#include "threestep/CustomPlayMp3.h"

#include <QtTest>

using NewPlayer::CustomPlayMp3;

class TestWordQuizPlayer : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;
    int finished = 0;

    CustomPlayMp3& player() {
        CustomPlayMp3& p = CustomPlayMp3::getStance();
        p.addEventListener(
            CustomPlayMp3::MP3_PLAY_FINISH, [this](Event&) { ++finished; }, this);
        return p;
    }
    bool playing(const QString& address) const {
        for (const auto& s : sound->sounds)
            if (s->address().endsWith(address) && s->isPlaying()) return true;
        return false;
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        finished = 0;
    }
    void cleanup() {
        env.reset();
        sound.reset();
    }

    void secondRequestDropsTheFirst() {
        CustomPlayMp3& p = player();
        p.playMp3(QStringLiteral("/data/a.mp3"));
        FakeSoundOutput* first = sound->lastSound();
        p.playMp3(QStringLiteral("/data/b.mp3"));
        QVERIFY(first->isReleased());
        sound->lastSound()->completeLoad(800);
        QVERIFY(playing(QStringLiteral("b.mp3")));
        sound->lastSound()->finish();
        QCOMPARE(finished, 1);
    }

    void stopWhileLoadingStillStarts() {
        CustomPlayMp3& p = player();
        p.playMp3(QStringLiteral("/data/a.mp3"));
        p.stopMp3Sound();
        FakeSoundOutput* out = sound->lastSound();
        out->completeLoad(500);
        QVERIFY(out->isPlaying());
        // Stopping a playing sound sends no end notice and keeps its address.
        p.stopMp3Sound();
        QVERIFY(!out->isPlaying());
        QCOMPARE(finished, 0);
        QCOMPARE(p.mp3Url(), QStringLiteral("/data/a.mp3"));
        // Only cleaning keeps a load from starting.
        p.playMp3(QStringLiteral("/data/b.mp3"));
        FakeSoundOutput* b = sound->lastSound();
        p.cleanMp3();
        QVERIFY(b->isReleased());
        QCOMPARE(finished, 0);
    }

    void failedLoadIsSilence() {
        CustomPlayMp3& p = player();
        p.playMp3(QStringLiteral("/data/missing.mp3"));
        sound->lastSound()->fail();
        QCOMPARE(finished, 0);
        p.playMp3(QStringLiteral("Asset/right.mp3"));
        sound->lastSound()->completeLoad(300);
        QVERIFY(playing(QStringLiteral("Asset/right.mp3")));
    }

    void muteAndVolume() {
        CustomPlayMp3& p = player();
        p.controlVolume(0.4); // no sound yet: for the next one
        p.playMp3(QStringLiteral("/data/a.mp3"));
        FakeSoundOutput* a = sound->lastSound();
        a->completeLoad(1000);
        QCOMPARE(a->volume(), 0.4);
        p.controlMp3(); // mute: the sound stops
        QVERIFY(!a->isPlaying());
        QVERIFY(p.mp3IsStop());
        const int made = int(sound->sounds.size());
        p.playMp3(QStringLiteral("/data/x.mp3")); // remembered, not played
        QCOMPARE(int(sound->sounds.size()), made);
        QCOMPARE(p.mp3Url(), QStringLiteral("/data/x.mp3"));
        p.controlMp3(); // unmute: x plays from its start
        sound->lastSound()->completeLoad(900);
        QVERIFY(playing(QStringLiteral("x.mp3")));
        QCOMPARE(sound->lastSound()->position(), 0);
    }
};

QTEST_MAIN(TestWordQuizPlayer)
#include "tst_wordquizplayer.moc"
