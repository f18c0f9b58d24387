// The play chain on its own, without a view or a screen: a scripted client over the fake clock
// and the fake sound outputs. A script runs on a list of N items under one of the two rule
// sets (D: the dialogue player's, W: the word list's) and lists steps; the transcript repeats
// every step and appends, after a colon, what the chain asked the client to play (sN: the
// start with item N, N: item N, ^0: item 0 after the last).
//   play / loop / single   tap a switch (the switch shows its flip first, as a button does)
//   end        the newest sound loads and plays to its end      next   end, then +500
//   +N         the clock moves N ms
//   @N         the view makes item N the current one (a tap on it)
//   hush       someone else silences the shared player
//   other      someone else plays a sound on the shared player
//   ?state     stop, loop, single, nowPlayNum, pending step and repeat, listening
// After every step the switches as shown must agree with the chain's state.
#include "lesson/LessonPlayChain.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "support/TestEnv.h"

#include <QtTest>
#include <map>

namespace {
using Switch = LessonPlayChain::Switch;

// Any name other than W yields the default Rules, so a mistyped rule set in a row runs as D
// instead of failing.
LessonPlayChain::Rules rulesOf(const QString& name) {
    if (name == QLatin1String("W"))
        return {.loopOneRestartsStep = true, .loopOneOffGoesOnWhenSilent = true, .emptyStepStops = true};
    return {};
}

// Both the items and the outside sound of the step "other" go through the one shared player, so
// the chain sees their ends alike.
void playSound(const QString& name) {
    CustomPlayMp3::getStance().playMp3(QStringLiteral("http://m/%1.mp3").arg(name));
}

// Plays the view's part: it records what the chain asks for and really starts a sound, so that a
// later "end" has something to finish.
struct ScriptClient final : LessonPlayChain::Client {
    int count = 0;
    // Needed by chainStart, so it must be set before the first step runs.
    LessonPlayChain* chain = nullptr;
    QStringList asked;
    // All three switches need an entry from the start, since shownAgrees reads them with at(),
    // which throws on a missing key.
    std::map<Switch, bool> shown{{Switch::Play, false}, {Switch::Loop, false}, {Switch::LoopSingle, false}};

    int chainCount() const override { return count; }
    void chainPlay(int index, bool wrapped) override {
        // A failed QVERIFY returns from this function only: the request is neither recorded nor
        // played, and the script runs on.
        QVERIFY(index >= 0 && index < count);
        QVERIFY(!wrapped || index == 0);
        asked << (wrapped ? QStringLiteral("^%1") : QStringLiteral("%1")).arg(index);
        playSound(QString::number(index));
    }
    void chainStart() override {
        const int k = int(chain->nowPlayNum());
        // With nothing to start, no sound plays and nothing is recorded. With 0 items, "play"
        // therefore stays a bare "play" in the transcript.
        if (k >= count) return;
        asked << QStringLiteral("s%1").arg(k);
        playSound(QString::number(k));
    }
    void chainSwitchShown(Switch which, bool on) override { shown[which] = on; }
};

// Members are destroyed in reverse order, so the chain goes first, while the client, the sound and
// the environment it works with still exist.
struct Rig {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    ScriptClient client;
    std::unique_ptr<LessonPlayChain> chain;

    Rig(int items, const QString& rules) {
        client.count = items;
        chain = std::make_unique<LessonPlayChain>(client, rulesOf(rules));
        // The back pointer can only be set once the chain exists, so chainStart must not be called
        // during the chain's construction.
        client.chain = chain.get();
    }
    void end() {
        // The newest sound may be one from "other" and not an item of the chain; several rows rely
        // on ending that one.
        FakeSoundOutput* s = sound->lastSound();
        QVERIFY(s);
        if (!s->isLoaded()) s->completeLoad();
        s->finish();
    }
    // Only the tapped switch is flipped here. Any other switch that changes must be reported by
    // the chain through chainSwitchShown: "loop" on a stopped chain also has to turn Play on, or
    // shownAgrees fails.
    void tapSwitch(Switch which) {
        client.shown[which] = !client.shown[which];
        chain->toggle(which);
    }
    QString state() const {
        const LessonPlayChain& c = *chain;
        return QStringLiteral("stop=%1 loop=%2 single=%3 now=%4 step=%5 repeat=%6 listen=%7")
            .arg(int(c.isStop()))
            .arg(int(c.isLoop()))
            .arg(int(c.isLoopSingle()))
            .arg(c.nowPlayNum())
            .arg(int(c.isStepPending()))
            .arg(int(c.isRepeatPending()))
            .arg(int(c.isListening()));
    }
    bool shownAgrees() const {
        return client.shown.at(Switch::Play) == !chain->isStop() &&
               client.shown.at(Switch::Loop) == chain->isLoop() &&
               client.shown.at(Switch::LoopSingle) == chain->isLoopSingle();
    }
    QString run(const QStringList& steps) {
        QStringList out;
        for (const QString& step : steps) {
            // A state query is not a step: it leaves the recorded requests alone and skips the
            // switch check.
            if (step == QLatin1String("?state")) {
                out << state();
                continue;
            }
            // Cleared per step, so that each request is listed after the step that caused it.
            client.asked.clear();
            if (step == QLatin1String("play"))
                tapSwitch(Switch::Play);
            else if (step == QLatin1String("loop"))
                tapSwitch(Switch::Loop);
            else if (step == QLatin1String("single"))
                tapSwitch(Switch::LoopSingle);
            else if (step == QLatin1String("end"))
                end();
            else if (step == QLatin1String("next")) {
                end();
                env.fakes.scheduler->advance(LessonPlayChain::kPauseMs);
            } else if (step.startsWith(u'+'))
                env.fakes.scheduler->advance(step.mid(1).toInt());
            else if (step.startsWith(u'@'))
                chain->setNowPlayNum(step.mid(1).toUInt());
            else if (step == QLatin1String("hush"))
                CustomPlayMp3::getStance().stopMp3Sound();
            else if (step == QLatin1String("other"))
                playSound(QStringLiteral("other"));
            else
                return QStringLiteral("unknown step ") + step;
            // Returning early leaves a transcript that cannot match the expected one, so the row
            // fails with the offending step and state in its message.
            if (!shownAgrees())
                return step + QStringLiteral(": the switches as shown disagree with ") + state();
            out << (client.asked.isEmpty() ? step : step + u':' + client.asked.join(u','));
        }
        return out.join(u' ');
    }
};
} // namespace

class TestPlayChain : public QObject {
    Q_OBJECT
private slots:
    // Runs after every data row. The player is shared by the whole process, so listeners and
    // sounds would otherwise carry over; the row's Rig is already gone by then.
    void cleanup() { CustomPlayMp3::resetForTests(); }
    void scripts_data();
    void scripts();
    void destroyedWhilePausing();
};

void TestPlayChain::scripts_data() {
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("items");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("transcript");
    auto row = [](const char* name, const char* rules, int items, const QString& steps,
                  const QString& transcript) {
        // Steps are split at single spaces; a doubled space would give an empty step, which run
        // reports as unknown.
        QTest::newRow(name) << QString::fromLatin1(rules) << items << steps.split(u' ') << transcript;
    };
    // The current number is 3 with three items because the step past the last one still counts up
    // before the chain stops.
    const QString stopped = QStringLiteral("stop=1 loop=0 single=0 now=3 step=0 repeat=0 listen=0");
    for (const char* r : {"D", "W"}) {
        const QByteArray p = QByteArray(r) + ": ";
        // The first +499 passes while item 0 sounds and asks for nothing. After the end, 499 ms
        // are still too short and the next 1 ms completes the 500 ms pause.
        row(p + "play runs through the items and stops after the last", r, 3,
            "play +499 end +499 +1 next next ?state", "play:s0 +499 end +499 +1:1 next:2 next " + stopped);
        row(p + "loop-all starts over after the last item", r, 3, "loop next next next next ?state",
            "loop:s0 next:1 next:2 next:^0 next:1 stop=0 loop=1 single=0 now=1 step=0 repeat=0 listen=1");
        // The step counts from the current item, not from the one heard: item 0 ends, but with 2
        // current the next is the wrapped 0 instead of 1.
        row(p + "loop-all from a current item set by the view", r, 3, "loop @2 next", "loop:s0 @2 next:^0");
        row(p + "loop-one repeats the current item", r, 3, "single next next ?state",
            "single:s0 next:0 next:0 stop=0 loop=0 single=1 now=0 step=0 repeat=0 listen=1");
        row(p + "loop-all and loop-one exclude each other", r, 3, "loop single ?state loop ?state",
            "loop:s0 single stop=0 loop=0 single=1 now=0 step=0 repeat=0 listen=1 loop "
            "stop=0 loop=1 single=0 now=0 step=0 repeat=0 listen=1");
        // The tap turns the pending repeat into a step to item 1 and counts a full pause again, so
        // item 1 comes 700 ms after the end.
        row(p + "loop-all cancelling a repeat goes on with the next item", r, 3,
            "single end +200 loop ?state +499 +1",
            "single:s0 end +200 loop stop=0 loop=1 single=0 now=1 step=1 repeat=0 listen=1 +499 +1:1");
        // Item 1 comes 500 ms after the taps, thus 800 ms after the end; the 200 ms left of the
        // first pause no longer count.
        row(p + "loop-all off cancelling a step goes on from the switch", r, 3,
            "play end +300 loop loop +499 +1", "play:s0 end +300 loop loop +499 +1:1");
        row(p + "loop-one off cancelling a repeat goes on with the next item", r, 3,
            "single end +300 single +499 +1", "single:s0 end +300 single +499 +1:1");
        row(p + "loop-one off while the item sounds changes nothing", r, 3, "single single ?state next",
            "single:s0 single stop=0 loop=0 single=0 now=0 step=0 repeat=0 listen=1 next:1");
        // The state already shows now=1 although item 1 never played: the number moves on when the
        // sound ends, not when the pause runs out.
        row(p + "play off drops the pauses and the listening", r, 3,
            "play end play ?state other end +500 ?state",
            "play:s0 end play stop=1 loop=0 single=0 now=1 step=0 repeat=0 listen=0 other end +500 "
            "stop=1 loop=0 single=0 now=1 step=0 repeat=0 listen=0");
        row(p + "a step past the last item under play alone stops", r, 1, "play next ?state",
            "play:s0 next stop=1 loop=0 single=0 now=1 step=0 repeat=0 listen=0");
    }
    // Where the rule sets differ.
    row("D: loop-one on leaves a pending step to run out", "D", 3, "play end +300 single +200",
        "play:s0 end +300 single +200:1");
    // After the tap 200 ms would have completed the old pause, but under W it takes 200 + 300 =
    // 500 ms; the same tap under D lets item 1 start after the first 200.
    row("W: loop-one on restarts a pending step", "W", 3, "play end +300 single +200 +300",
        "play:s0 end +300 single +200 +300:1");
    row("D: loop-one off in silence waits", "D", 3, "play hush single single +500 ?state",
        "play:s0 hush single single +500 stop=0 loop=0 single=0 now=0 step=0 repeat=0 listen=1");
    // No sound is left whose end could move the chain on, so under W switching loop-one off starts
    // a pause itself; under D the chain stays silent but listening.
    row("W: loop-one off in silence goes on", "W", 3, "play hush single single +499 +1",
        "play:s0 hush single single +499 +1:1");
    // Nothing of the chain's own can sound here, so the outside sound supplies the end that
    // triggers the step.
    row("D: a step with no items keeps play on", "D", 0, "play other end +500 ?state",
        "play other end +500 stop=0 loop=0 single=0 now=1 step=0 repeat=0 listen=1");
    row("W: a step with no items stops", "W", 0, "play other end +500 ?state",
        "play other end +500 stop=1 loop=0 single=0 now=1 step=0 repeat=0 listen=0");
}

void TestPlayChain::scripts() {
    QFETCH(QString, rules);
    QFETCH(int, items);
    QFETCH(QStringList, steps);
    QFETCH(QString, transcript);
    Rig rig(items, rules);
    QCOMPARE(rig.run(steps), transcript);
}

void TestPlayChain::destroyedWhilePausing() {
    Rig rig(3, QStringLiteral("D"));
    QCOMPARE(rig.run({QStringLiteral("loop"), QStringLiteral("end")}), QStringLiteral("loop:s0 end"));
    QVERIFY(rig.chain->isStepPending());
    // Checked while the chain lives, so that the opposite check after the reset proves the
    // destructor removed the listener.
    QVERIFY(CustomPlayMp3::getStance().hasEventListener(CustomPlayMp3::MP3_PLAY_FINISH));
    rig.chain.reset();
    QVERIFY(!CustomPlayMp3::getStance().hasEventListener(CustomPlayMp3::MP3_PLAY_FINISH));
    rig.client.asked.clear();
    // Ten times the pause, enough for the step left pending to fire if destruction had not
    // cancelled it.
    rig.env.fakes.scheduler->advance(5000);
    QVERIFY(rig.client.asked.isEmpty());
}

QTEST_GUILESS_MAIN(TestPlayChain)
#include "tst_playchain.moc"
