// The lesson audio bar on its own: its button's faces and taps, when it tells its owner to
// start or stop, where the knob stands for a progress rate, and what it remembers at a stop.
#include "PageFixtures.h"
#include "lesson/AudioGroup.h"
#include "support/TestEnv.h"

#include <QtTest>
#include <cmath>

using PageFixtures::faceOf;

namespace {
struct Rig {
    TestEnv env;
    AudioGroup bar;
    QStringList told; // the button's state each time the bar told its owner "controlAudio"
    int hand = 0;

    Rig() {
        bar.resize(372, 57);
        bar.show();
        bar.addEventListener(AudioGroup::CONTROL_AUDIO,
                             [this](Event&) { told << bar.btn()->currentState(); });
        bar.btn()->addEventListener(PlayButton::HAND_CONTROL_AUDIO, [this](Event&) { ++hand; });
    }
    void tap() { QTest::mouseClick(bar.btn(), Qt::LeftButton, {}, bar.btn()->rect().center()); }
    void advance(int ms) { env.fakes.scheduler->advance(ms); }
    void settle() { advance(qMax(AudioGroup::kPlayMs, AudioGroup::kStopMs) + 32); }
};
} // namespace

class TestAudioBar : public QObject {
    Q_OBJECT
private slots:
    void faces_data();
    void faces();
    void taps_data();
    void taps();
    void progress_data();
    void progress();
    void stopRemembersTheKnob();
    void tapDuringPlayAnimation();
    void triangleFromWidth();
};

void TestAudioBar::faces_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("stop") << "stop";
    QTest::newRow("play") << "play";
    QTest::newRow("busy") << "busy";
}

void TestAudioBar::faces() {
    QFETCH(QString, state);
    Rig rig;
    QCOMPARE(faceOf(rig.bar.btn()), QStringLiteral("stop")); // the start state
    rig.bar.btn()->setCurrentState(state);
    QCOMPARE(faceOf(rig.bar.btn()), state);
    QVERIFY(rig.told.isEmpty());
    QCOMPARE(rig.hand, 0);
}

void TestAudioBar::taps_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("canPlay");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("toldAtOnce"); // else only when the play animation ends
    QTest::newRow("stop, able to play") << "stop" << true << "play" << false;
    QTest::newRow("stop, not yet able") << "stop" << false << "busy" << false;
    QTest::newRow("play") << "play" << true << "stop" << true;
    QTest::newRow("busy") << "busy" << false << "stop" << true;
}

void TestAudioBar::taps() {
    QFETCH(QString, from);
    QFETCH(bool, canPlay);
    QFETCH(QString, to);
    QFETCH(bool, toldAtOnce);
    Rig rig;
    rig.bar.btn()->setCurrentState(from);
    rig.bar.btn()->setIsCanPlay(canPlay);
    rig.tap();
    QCOMPARE(rig.bar.btn()->currentState(), to);
    QCOMPARE(faceOf(rig.bar.btn()), to);
    QCOMPARE(rig.told.size(), toldAtOnce ? 1 : 0);
    rig.advance(AudioGroup::kPlayMs - 20);
    QCOMPARE(rig.told.size(), toldAtOnce ? 1 : 0);
    rig.settle();
    QCOMPARE(rig.told, QStringList{to});
    QCOMPARE(rig.hand, 0);
}

void TestAudioBar::progress_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("share"); // of the travel; -1: the knob stays where it was
    QTest::addColumn<QString>("state");
    QTest::newRow("start") << 0.0 << 0.0 << "play";
    QTest::newRow("half") << 0.5 << 0.5 << "play";
    QTest::newRow("end") << 1.0 << 1.0 << "stop";
    // A position reported beyond the length is the end too: the owner stops feeding the bar
    // at 1 or more, so a bar left in "play" would never stop.
    QTest::newRow("past the end") << 1.02 << 1.0 << "stop";
    QTest::newRow("not a number yet") << std::nan("") << -1.0 << "play";
}

void TestAudioBar::progress() {
    QFETCH(double, rate);
    QFETCH(double, share);
    QFETCH(QString, state);
    Rig rig;
    AudioGroup& bar = rig.bar;
    QCOMPARE(bar.travel(), 0.9 * 372 - 1.3 * 57);
    bar.btn()->setCurrentState(PlayButton::PLAY);
    bar.setProgress(0.3);
    const int before = bar.knobX();
    bar.setProgress(rate);
    const int expected = share < 0 ? before : qRound(share * bar.travel());
    QCOMPARE(bar.knobX(), expected);
    QCOMPARE(bar.filledWidth(), expected);
    QCOMPARE(bar.btn()->currentState(), state);
    QCOMPARE(faceOf(bar.btn()), state);
    if (state == QLatin1String("stop")) {
        QCOMPARE(bar.prePosition(), 0.0); // the next play starts the knob at the start
        QCOMPARE(rig.hand, 0);
        QVERIFY(rig.told.isEmpty());
        QVERIFY(bar.isStopAnimating());
    }
}

void TestAudioBar::stopRemembersTheKnob() {
    Rig rig;
    AudioGroup& bar = rig.bar;
    bar.btn()->setCurrentState(PlayButton::PLAY);
    bar.setProgress(0.4);
    const int at = bar.knobX();

    // From outside (another sound took the player): "handControlAudio", nothing to the owner.
    bar.btn()->changeCurrentState(PlayButton::STOP);
    QCOMPARE(rig.hand, 1);
    QVERIFY(rig.told.isEmpty());
    QCOMPARE(bar.prePosition(), double(at));
    rig.settle();
    QCOMPARE(bar.knobX(), at);

    // The line played to its end meanwhile elsewhere; the knob was fed back to the start.
    bar.btn()->setCurrentState(PlayButton::PLAY);
    bar.setProgress(0.0);
    bar.btn()->setCurrentState(PlayButton::STOP);
    // The next play tap takes the knob back to where it stopped, at once for the filled part.
    rig.tap();
    QCOMPARE(bar.filledWidth(), at);
    rig.settle();
    QCOMPARE(bar.knobX(), at);
    QCOMPARE(rig.told, QStringList{PlayButton::BUSY}); // the bar starts unable to play
}

void TestAudioBar::tapDuringPlayAnimation() {
    Rig rig;
    rig.bar.btn()->setIsCanPlay(true);
    rig.tap();
    rig.advance(AudioGroup::kPlayMs / 2);
    QVERIFY(rig.bar.isPlayAnimating());
    rig.tap();
    QCOMPARE(rig.told, QStringList{PlayButton::STOP});
    rig.settle();
    // The play animation still ends with its "controlAudio"; the owner reads "stop" again.
    QCOMPARE(rig.told, QStringList({PlayButton::STOP, PlayButton::STOP}));
    QCOMPARE(faceOf(rig.bar.btn()), QStringLiteral("stop"));
}

void TestAudioBar::triangleFromWidth() {
    Rig rig;
    rig.bar.btn()->resize(50, 50);
    QCOMPARE(rig.bar.btn()->trianglePath(), QStringLiteral("M0 0 0 18.5 15 9.25Z"));
}

QTEST_MAIN(TestAudioBar)
#include "tst_audiobar.moc"
