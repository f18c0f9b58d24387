// The shared sound player and the background-music player over the fake sound outputs.
// Each case is a short script of calls and of what the fake outputs do; the journal shows,
// in order, what the players asked of the outputs, every "mp3PlayFinsih" and "stopAudio"
// the shared player sent, and the probes a script asks for.
#include "core/records/LessonLine.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "shell/CustomPlayMp3Back.h"
#include "support/TestEnv.h"

#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <cstring>

namespace {
// Sample i of a recording is i / 16 (exact in a float), so every frame can be checked.
float sampleAt(int i) {
    // Dividing by a power of two leaves the significant bits alone, so the value stays exact for
    // each index used here. The highest index in the scripts, 16383, gives 1023.9375.
    return float(i) / 16.0f;
}

// Builds a recording the way the player expects to read one: four bytes per sample, a 32-bit float
// with its high byte first. Sample 1 is 0.0625, whose bits are 0x3D800000, so its bytes are 3D 80
// 00 00.
BytesPtr recording(int samples) {
    // The buffer may start uninitialized because the loop fills all 4 * samples bytes.
    QByteArray bytes(4 * samples, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const float v = sampleAt(i);
        quint32 bits;
        // Copies the bit pattern of the float. Assigning v to bits would convert the number
        // instead and turn 0.0625 into 0.
        std::memcpy(&bits, &v, 4);
        qToBigEndian(bits, bytes.data() + 4 * i);
    }
    return ByteBuffer::create(bytes);
}

// "mp3|isLoad|mp3Server"
LessonLine lineOf(const QString& fields) {
    const QStringList p = fields.split(u'|');
    LessonLine line = LessonLine::create();
    line.setMp3(p.value(0));
    line.setIsLoad(p.value(1) == QLatin1String("true"));
    line.setMp3Server(p.value(2));
    return line;
}

// Empty parts are skipped so that the step "list " gives an array with no elements. Without that,
// splitting the empty text would give one empty address, and the empty-list case would test a list
// of one.
ArrayPtr addressesOf(const QString& addresses) {
    auto list = Array::create();
    for (const QString& a : addresses.split(u',', Qt::SkipEmptyParts))
        list->append(Value(a));
    return list;
}

// Writes NaN in one fixed spelling and other numbers with up to six significant digits and no
// trailing zeros, so that 0.25 reads "0.25" and 1.0 reads "1" in the journal.
QString num(double v) {
    return std::isnan(v) ? QStringLiteral("nan") : QString::number(v, 'g', 6);
}
} // namespace

// Drives both players through one table-driven case, where script_data() supplies rows of steps
// and script() runs them, and one separate case that checks a recording sample by sample. Both
// players are shared instances that outlive a case, so whatever a case leaves in them has to be
// undone before the next one.
class TestCustomPlayMp3 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each row as well as after each test function, including failed
    // ones. By then the locals of the case are gone, while the listeners it added still refer to
    // them, so those listeners must not be called again.
    void cleanup() {
        CustomPlayMp3::resetForTests();
        CustomPlayMp3Back::resetForTests();
    }
    void script_data();
    void script();
    void recordingOnBothChannelsAtFullVolume();
};

// Each row pairs steps for script() with the whole journal they must produce, entries joined by ";
// ". An extra, absent or misplaced entry fails the row, so silence is tested as strictly as sound.
// The column names must match those that script() fetches.
void TestCustomPlayMp3::script_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("journal");

    // Lines.
    QTest::newRow("a loaded line plays its mp3")
        << QStringList{"line http://m/local.mp3|true|http://m/server.mp3", "load", "end"}
        << "stopAudio; load http://m/local.mp3; play http://m/local.mp3 @1; finish http://m/local.mp3";
    // Differs from the row above in the flag alone: the local address is present in both, so it is
    // isLoad that decides which address plays.
    QTest::newRow("a line not loaded plays its server address")
        << QStringList{"line http://m/local.mp3|false|http://m/server.mp3", "load", "end"}
        << "stopAudio; load http://m/server.mp3; play http://m/server.mp3 @1; finish http://m/server.mp3";
    QTest::newRow("a line not loaded and without local sound still plays from the server")
        << QStringList{"line |false|http://m/server.mp3", "load"}
        << "stopAudio; load http://m/server.mp3; play http://m/server.mp3 @1";

    // Lists.
    QTest::newRow("three addresses: three notices in turn, five stopAudio")
        << QStringList{"list http://m/1.mp3,http://m/2.mp3,http://m/3.mp3",
                       "load",
                       "end",
                       "load",
                       "end",
                       "load",
                       "end",
                       "isPlaying"}
        << "stopAudio; stopAudio; load http://m/1.mp3; play http://m/1.mp3 @1; finish http://m/1.mp3; "
           "stop http://m/1.mp3; stopAudio; load http://m/2.mp3; release http://m/1.mp3; "
           "play http://m/2.mp3 @1; finish http://m/2.mp3; "
           "stop http://m/2.mp3; stopAudio; load http://m/3.mp3; release http://m/2.mp3; "
           "play http://m/3.mp3 @1; finish http://m/3.mp3; "
           "stop http://m/3.mp3; stopAudio; release http://m/3.mp3; isPlaying false";
    // The recording starts while the first output is still inside its finish notice, so that
    // output's release appears after "samples start", once the script advances the scheduler. The
    // recording has no address, which leaves its own notice as a bare "finish".
    QTest::newRow("a list of a line and a recording plays both in turn")
        << QStringList{"line+recording", "load", "end", "pull"}
        << "stopAudio; stopAudio; load http://m/server.mp3; play http://m/server.mp3 @1; "
           "finish http://m/server.mp3; stop http://m/server.mp3; stopAudio; samples start @1; "
           "release http://m/server.mp3; finish; samples stop; stopAudio; samples release";
    QTest::newRow("a new sound abandons the list; its end is the one notice")
        << QStringList{"list http://m/1.mp3,http://m/2.mp3",
                       "load",
                       "play http://m/x.mp3",
                       "load",
                       "end",
                       "isPlaying"}
        << "stopAudio; stopAudio; load http://m/1.mp3; play http://m/1.mp3 @1; stop http://m/1.mp3; "
           "release http://m/1.mp3; stopAudio; load http://m/x.mp3; play http://m/x.mp3 @1; "
           "finish http://m/x.mp3; isPlaying false";
    // The new list is started from inside the finish notice of the old sound. When control returns
    // from that notice, the player must not take it as the end of a list element, or it would move
    // past 1.mp3.
    QTest::newRow("a list started by a finish listener plays from its first element")
        << QStringList{"on finish list http://m/1.mp3,http://m/2.mp3", "play http://m/a.mp3", "load", "end",
                       "load"}
        << "stopAudio; load http://m/a.mp3; play http://m/a.mp3 @1; finish http://m/a.mp3; "
           "stop http://m/a.mp3; stopAudio; stopAudio; load http://m/1.mp3; release http://m/a.mp3; "
           "play http://m/1.mp3 @1";
    // The last "end" leaves no entry at all: after a stop, the end of that output is neither
    // announced nor used to load 2.mp3.
    QTest::newRow("stopping during a list: silence, no notice, the list does not go on")
        << QStringList{"list http://m/1.mp3,http://m/2.mp3", "load", "stop", "isPlaying", "end"}
        << "stopAudio; stopAudio; load http://m/1.mp3; play http://m/1.mp3 @1; stop http://m/1.mp3; "
           "isPlaying false";
    QTest::newRow("stopping while loading: the sound still starts once loaded, isPlaying false")
        << QStringList{"play http://m/a.mp3", "isPlaying", "stop", "load", "isPlaying", "end"}
        << "stopAudio; load http://m/a.mp3; isPlaying true; play http://m/a.mp3 @1; isPlaying false; "
           "finish http://m/a.mp3";
    // Fits the count of the lists that run to their end: one stopAudio per element plus two. Three
    // elements give five, two give four and none gives these two.
    QTest::newRow("an empty list plays nothing and cleans twice")
        << QStringList{"list ", "isPlaying"} << "stopAudio; stopAudio; isPlaying false";

    // Record state.
    QTest::newRow("record state: nothing plays, isPlaying stays false")
        << QStringList{"record on",           "play http://m/a.mp3", "isPlaying",           "rec 3",
                       "list http://m/1.mp3", "record off",          "play http://m/b.mp3", "isPlaying"}
        << "stopAudio; isPlaying false; stopAudio; stopAudio; stopAudio; load http://m/b.mp3; isPlaying true";
    // The stop entry stands alone. Unlike a clean, entering the record state adds no release and
    // no stopAudio, and the "end" that follows adds no notice.
    QTest::newRow("record state on stops the sound that plays, silently")
        << QStringList{"play http://m/a.mp3", "load", "record on", "isPlaying", "end"}
        << "stopAudio; load http://m/a.mp3; play http://m/a.mp3 @1; stop http://m/a.mp3; isPlaying false";

    // Volume.
    QTest::newRow("volume before a sound, during it, and for every later sound; recordings at 1")
        << QStringList{"volume 0.7",
                       "play http://m/a.mp3",
                       "load",
                       "volume 4",
                       "play http://m/b.mp3",
                       "load",
                       "rec 1",
                       "pull"}
        << "stopAudio; load http://m/a.mp3; play http://m/a.mp3 @0.7; volume http://m/a.mp3 4; "
           "stop http://m/a.mp3; release http://m/a.mp3; stopAudio; load http://m/b.mp3; play http://m/b.mp3 "
           "@4; "
           "stop http://m/b.mp3; release http://m/b.mp3; stopAudio; samples start @1; finish";
    // The volume is passed to the output at once, before it has loaded, and the play entry then
    // shows the same 0.5.
    QTest::newRow("volume while loading reaches the loading sound")
        << QStringList{"play http://m/a.mp3", "volume 0.5", "load"}
        << "stopAudio; load http://m/a.mp3; volume http://m/a.mp3 0.5; play http://m/a.mp3 @0.5";

    // Progress.
    QTest::newRow("progress: none before a sound, 0 loading, position over length, kept after cleaning")
        << QStringList{"rate", "play http://m/a.mp3",
                       "rate", "load",
                       "rate", "pos 250",
                       "rate", "pos 1200",
                       "rate", "clean",
                       "rate", "play http://m/b.mp3",
                       "rate"}
        << "rate nan; stopAudio; load http://m/a.mp3; rate 0; play http://m/a.mp3 @1; rate 0; rate 0.25; "
           "rate 1.2; stop http://m/a.mp3; release http://m/a.mp3; stopAudio; rate 1.2; stopAudio; "
           "load http://m/b.mp3; rate 0";
    // No "pos" step moves the position here, so the end of the sound alone has to bring the rate
    // to 1.
    QTest::newRow("progress reads 1 at the end of a sound")
        << QStringList{"play http://m/a.mp3", "load", "end", "rate"}
        << "stopAudio; load http://m/a.mp3; play http://m/a.mp3 @1; finish http://m/a.mp3; rate 1";
    // 16384 samples take two full requests of 8192 frames. One pull delivers the first, and 8192 /
    // 16384 gives 0.5.
    QTest::newRow("progress of a recording follows the samples delivered")
        << QStringList{"rec 16384", "pull1", "rate"} << "stopAudio; samples start @1; rate 0.5";

    // Failures.
    QTest::newRow("a file that fails to load: nothing plays, nothing is sent, isPlaying stays true")
        << QStringList{"play http://m/missing.mp3", "fail", "isPlaying", "play http://m/b.mp3", "load"}
        << "stopAudio; load http://m/missing.mp3; isPlaying true; stop http://m/missing.mp3; "
           "release http://m/missing.mp3; stopAudio; load http://m/b.mp3; play http://m/b.mp3 @1";
    // In the lists that play through, the next address loads right after the finish of the one
    // before. A failed load sends no finish, so 2.mp3 is never reached and isPlaying keeps the
    // value it had while loading.
    QTest::newRow("a list stops at an element that fails to load")
        << QStringList{"list http://m/1.mp3,http://m/2.mp3", "fail", "isPlaying"}
        << "stopAudio; stopAudio; load http://m/1.mp3; isPlaying true";

    // Pause flag and listener lists.
    QTest::newRow("controlMp3: paused nothing plays, unpaused the last address plays from its start")
        << QStringList{"play http://m/a.mp3", "load", "toggle", "toggle", "load"}
        << "stopAudio; load http://m/a.mp3; play http://m/a.mp3 @1; stop http://m/a.mp3; release "
           "http://m/a.mp3; "
           "stopAudio; stopAudio; load http://m/a.mp3; play http://m/a.mp3 @1";
    // The two toggles replay the address without naming a list, yet "listed finish" comes again,
    // so the list is kept along with the address. The plain play of b.mp3 drops it, and its end
    // shows the ordinary notice alone.
    QTest::newRow("a listener list lasts until a call with another list or none")
        << QStringList{"play-with-list http://m/a.mp3", "load", "end", "toggle", "toggle", "load", "end",
                       "play http://m/b.mp3",           "load", "end"}
        << "stopAudio; load http://m/a.mp3; play http://m/a.mp3 @1; finish http://m/a.mp3; listed finish; "
           "stop http://m/a.mp3; release http://m/a.mp3; stopAudio; stopAudio; load http://m/a.mp3; "
           "play http://m/a.mp3 @1; finish http://m/a.mp3; listed finish; stop http://m/a.mp3; "
           "release http://m/a.mp3; stopAudio; load http://m/b.mp3; play http://m/b.mp3 @1; finish "
           "http://m/b.mp3";

    // Background music.
    QTest::newRow("music loops 100 times at its volume and ends without an event")
        << QStringList{"music volume 0.5", "music play http://m/6.mp3", "music load", "music volume 0.8",
                       "music end"}
        << "load http://m/6.mp3; play http://m/6.mp3 @0.5; loops 100; volume http://m/6.mp3 0.8";
    // 1.mp3 is stopped twice: once by "music stop", which keeps the output, and once when the next
    // file replaces and releases it. The first clean stops and releases the failed 2.mp3, and the
    // second finds nothing left to do.
    QTest::newRow("music: a new file releases the last; stop and clean; a failed file plays nothing")
        << QStringList{"music play http://m/1.mp3",
                       "music load",
                       "music stop",
                       "music play http://m/2.mp3",
                       "music fail",
                       "music clean",
                       "music clean"}
        << "load http://m/1.mp3; play http://m/1.mp3 @1; loops 100; stop http://m/1.mp3; stop "
           "http://m/1.mp3; "
           "release http://m/1.mp3; load http://m/2.mp3; stop http://m/2.mp3; release http://m/2.mp3";
    // The opposite of the shared player, where a sound stopped while loading still starts. Here
    // the stop reaches the loading output, and the later load adds neither a play entry nor a loop
    // count.
    QTest::newRow("music stopped while loading does not start")
        << QStringList{"music play http://m/1.mp3", "music stop", "music load"}
        << "load http://m/1.mp3; stop http://m/1.mp3";
    // Cleaning the shared player touches a.mp3 alone. The first "music pause" stops and releases
    // the music, and the second loads the same file into a new output, which is why another "music
    // load" is needed before it plays.
    QTest::newRow("music plays beside the shared player; neither cuts the other off")
        << QStringList{"music play http://m/6.mp3",
                       "music load",
                       "play http://m/a.mp3",
                       "load",
                       "clean",
                       "music pause",
                       "music pause",
                       "music load"}
        << "load http://m/6.mp3; play http://m/6.mp3 @1; loops 100; stopAudio; load http://m/a.mp3; "
           "play http://m/a.mp3 @1; stop http://m/a.mp3; release http://m/a.mp3; stopAudio; stop "
           "http://m/6.mp3; "
           "release http://m/6.mp3; load http://m/6.mp3; play http://m/6.mp3 @1; loops 100";
}

// Runs the steps of one row in order. Each step is a command word with an optional argument after
// a space, and is matched against the branches below; an unknown one fails the row, so a misspelt
// step cannot pass unnoticed. The journal is compared once, after the last step.
void TestCustomPlayMp3::script() {
    QFETCH(QStringList, steps);
    QFETCH(QString, journal);
    TestEnv env;
    const std::shared_ptr<FakeSound> sound = FakeSound::install();
    // Listeners and probes write into the same list as the fake outputs, which is what puts calls,
    // notices and answers into one order.
    QStringList& log = sound->journal;
    CustomPlayMp3& player = CustomPlayMp3::getStance();
    CustomPlayMp3Back& music = CustomPlayMp3Back::getStance();

    // The file sound a step acts on: the newest output of the player the step names.
    FakeSoundOutput* playerSound = nullptr;
    // Neither pointer owns its output. Each stays null until the first output of its player
    // appears.
    FakeSoundOutput* musicSound = nullptr;
    // Moves the slot to the last output if the step created one, and otherwise leaves it alone.
    // When "end" finishes 1.mp3 in a list, the count grows from 1 to 2, so the next "load" acts on
    // 2.mp3.
    auto newest = [&](FakeSoundOutput*& slot, int before) {
        if (sound->sounds.size() > before) slot = sound->sounds.last().get();
    };

    // What ends: a file sound (its address) or a recording ("").
    QString ending;
    // No expected journal contains "isPlaying during finish", so each finish notice in the table
    // also checks that the playing flag is already down when listeners hear of the end.
    player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, [&](Event&) {
        if (CustomPlayMp3::isPlaying()) log.append(QStringLiteral("isPlaying during finish"));
        log.append(ending.isEmpty() ? QStringLiteral("finish") : QStringLiteral("finish ") + ending);
    });
    player.addEventListener(CustomPlayMp3::STOP_AUDIO,
                            [&](Event&) { log.append(QStringLiteral("stopAudio")); });
    // No expected journal contains "music sent" either, so a finish or progress event from the
    // music player fails the row. The name is captured by value because the listener outlives the
    // loop.
    for (const QString& name : {CustomPlayMp3Back::MP3_PLAY_FINISH, CustomPlayMp3Back::MP3_PROGRESS})
        music.addEventListener(name,
                               [&log, name](Event&) { log.append(QStringLiteral("music sent ") + name); });

    for (const QString& step : steps) {
        // Takes everything after the first space, or an empty string when there is none. "list "
        // therefore has an empty argument.
        const QString arg = step.section(u' ', 1);
        // Counted before the step runs, so that newest() can tell whether the step created an
        // output.
        const int before = int(sound->sounds.size());
        // A step that drives a sound fails, rather than crashes, when there is none.
        static const QStringList drives{"load", "end", "fail", "music load", "music end", "music fail"};
        // Checks the slot of the player the step names. "pos" is matched by its prefix because it
        // carries a number. QFAIL returns from the function, so the null pointer is not used
        // further down.
        if ((drives.contains(step) || step.startsWith(QLatin1String("pos "))) &&
            !(step.startsWith(QLatin1String("music ")) ? musicSound : playerSound))
            QFAIL(qPrintable("no sound for " + step + " after: " + log.join(QStringLiteral("; "))));
        if ((step == "pull" || step == "pull1") && !sound->lastSamples())
            QFAIL(qPrintable("no generated sound after: " + log.join(QStringLiteral("; "))));
        if (step.startsWith(QLatin1String("music "))) {
            // A music step has its command in the second word and its argument after that: "music
            // volume 0.5" splits into "volume" and "0.5".
            const QString what = step.section(u' ', 1, 1), marg = step.section(u' ', 2);
            if (what == "play") {
                music.playMp3(marg);
                // The update at the end of the loop skips music steps, so the two branches that
                // can create a music output call newest() themselves.
                newest(musicSound, before);
            } else if (what == "load") {
                // Loads complete with a length of 1000, as they do for the shared player, where
                // "pos 250" then reads as a rate of 0.25.
                musicSound->completeLoad(1000);
                // The loop count is logged only if the load led to playing, so a sound stopped
                // while loading leaves no "loops" entry.
                if (musicSound->isPlaying())
                    log.append(QStringLiteral("loops ") + QString::number(musicSound->loops()));
            } else if (what == "end")
                musicSound->finish();
            else if (what == "fail")
                musicSound->fail();
            else if (what == "stop")
                music.stopMp3Sound();
            else if (what == "clean")
                music.cleanMp3();
            else if (what == "volume")
                music.controlVolume(marg.toDouble());
            else if (what == "pause") {
                music.controlMp3();
                // After the second pause the slot must move to the new output, or the next "music
                // load" would complete the one already released.
                newest(musicSound, before);
            } else
                QFAIL(qPrintable("unknown step " + step));
        } else if (step.startsWith(QLatin1String("play-with-list "))) {
            // A new list for each such step, so listeners from an earlier one are not carried
            // along. The local pointer ends with this branch, while a later toggle still needs the
            // list.
            auto list = std::make_shared<QList<SoundPlayerCore::Listener>>();
            list->append({CustomPlayMp3::MP3_PLAY_FINISH,
                          [&log](Event&) { log.append(QStringLiteral("listed finish")); }});
            player.playMp3(Value(arg), list);
        } else if (step.startsWith(QLatin1String("play ")))
            player.playMp3(arg);
        else if (step.startsWith(QLatin1String("line ")))
            player.playMp3(lineOf(arg));
        else if (step.startsWith(QLatin1String("list ")))
            player.playMp3(Value(addressesOf(arg)));
        else if (step == "line+recording") {
            // Puts two kinds of element into one list: a line that resolves to its server address,
            // then a recording of two samples.
            auto list = Array::create();
            list->append(lineOf(QStringLiteral("|false|http://m/server.mp3")).value());
            list->append(Value(recording(2)));
            player.playMp3(Value(list));
        } else if (step.startsWith(QLatin1String("rec ")))
            player.playMp3(Value(recording(arg.toInt())));
        else if (step == "load")
            playerSound->completeLoad(1000);
        else if (step == "end") {
            // Set before finish(), because the notice arrives during that call and the listener
            // reads the address from here.
            ending = playerSound->address();
            playerSound->finish();
        } else if (step == "fail")
            playerSound->fail();
        else if (step == "pull") {
            // A recording has no address. Without this, its notice in the line-and-recording row
            // would repeat the address left by the earlier "end".
            ending.clear();
            sound->lastSamples()->pullAll();
        } else if (step == "pull1")
            sound->lastSamples()->pull();
        else if (step == "stop")
            player.stopMp3Sound();
        else if (step == "clean")
            player.cleanMp3();
        else if (step == "record on")
            player.intoRecordState(true);
        else if (step == "record off")
            player.intoRecordState(false);
        else if (step == "toggle")
            player.controlMp3();
        else if (step.startsWith(QLatin1String("volume ")))
            player.controlVolume(arg.toDouble());
        else if (step == "isPlaying")
            log.append(QStringLiteral("isPlaying ") + (CustomPlayMp3::isPlaying() ? "true" : "false"));
        else if (step == "rate")
            log.append(QStringLiteral("rate ") + num(player.mp3ProgressRate()));
        else if (step.startsWith(QLatin1String("pos ")))
            playerSound->setPosition(arg.toLongLong());
        else if (step.startsWith(QLatin1String("on finish list "))) {
            // The addresses are the fourth word of the step, after "on finish list".
            const ArrayPtr next = addressesOf(step.section(u' ', 3));
            // The exchange clears the flag before the list is started. Otherwise the finish of the
            // list's own first element would start the list again. The flag is shared because the
            // listener runs long after this branch has ended.
            auto once = std::make_shared<bool>(true);
            player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, [&player, next, once](Event&) {
                if (std::exchange(*once, false)) player.playMp3(Value(next));
            });
        } else
            QFAIL(qPrintable("unknown step " + step));
        // Done after each step of the shared player, not just after "play", because "end" can
        // start the next list element and "toggle" can replay the last address.
        if (!step.startsWith(QLatin1String("music "))) newest(playerSound, before);
        env.fakes.scheduler->advance(0); // outputs released inside their own notices go now
    }
    QCOMPARE(log.join(QStringLiteral("; ")), journal);
}

// 10,000 samples reach the output as one full request of 8192 frames and one of the rest;
// every frame carries its sample unchanged on the left and on the right, whatever the volume.
void TestCustomPlayMp3::recordingOnBothChannelsAtFullVolume() {
    TestEnv env;
    const std::shared_ptr<FakeSound> sound = FakeSound::install();
    CustomPlayMp3& player = CustomPlayMp3::getStance();
    int finished = 0;
    player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, [&](Event&) { ++finished; });
    // Any value other than 1 would do: it makes the check of the output's volume below tell a
    // recording's fixed volume from the player's current one.
    player.controlVolume(0.7);

    const BytesPtr buffer = recording(10000);
    player.playMp3(Value(buffer));
    FakeSampleOutput* out = sound->lastSamples();
    QVERIFY(out && out->isStarted());
    QCOMPARE(out->volume(), 1.0);
    QVERIFY(CustomPlayMp3::isPlaying());

    // Takes 8192 of the 10,000 samples. The 1808 left over mean the sound has not ended, so no
    // notice may have come yet.
    out->pull(SampleOutput::kMaxFrames);
    QCOMPARE(finished, 0);
    out->pull(SampleOutput::kMaxFrames);
    // The short second answer is itself the end: the notice comes with it, without a further
    // request that would be answered with nothing.
    QCOMPARE(out->answers, (QList<int>{8192, 1808}));
    QCOMPARE(finished, 1);
    QVERIFY(!CustomPlayMp3::isPlaying());
    // Frames are interleaved, left then right, so frame i sits at 2 * i and 2 * i + 1 and 10,000
    // samples give 20,000 floats.
    QCOMPARE(out->received.size(), 2 * 10000);
    for (int i = 0; i < 10000; ++i) {
        // Exact comparison is right here because the sample values have no rounding in them.
        // Stopping at the first bad frame names it in the message.
        if (out->received.at(2 * i) != sampleAt(i) || out->received.at(2 * i + 1) != sampleAt(i))
            QFAIL(qPrintable(QStringLiteral("frame %1 is %2/%3")
                                 .arg(i)
                                 .arg(out->received.at(2 * i))
                                 .arg(out->received.at(2 * i + 1))));
    }
    QCOMPARE(buffer->data().size(), 4 * 10000); // the caller's buffer is read, not consumed

    // Played again, it starts from its first sample.
    player.playMp3(Value(buffer));
    // Lets anything the first output deferred from inside its finish notice run before the outputs
    // are counted.
    env.fakes.scheduler->advance(0);
    // The finished output is still in the fake's list, so a count of 2 shows that the replay made
    // an output of its own.
    QCOMPARE(sound->sampleOutputs.size(), 2);
    FakeSampleOutput* again = sound->lastSamples();
    QVERIFY(again && again->isStarted());
    // Four frames are enough to tell a fresh start from a continued one: they must carry 0, 1/16,
    // 2/16 and 3/16, each twice.
    again->pull(4);
    QCOMPARE(again->received, (QVector<float>{sampleAt(0), sampleAt(0), sampleAt(1), sampleAt(1), sampleAt(2),
                                              sampleAt(2), sampleAt(3), sampleAt(3)}));
}

// Runs the tests under a core application without a GUI, which is enough because the sound outputs
// are fakes and no widget is created.
QTEST_GUILESS_MAIN(TestCustomPlayMp3)
#include "tst_customplaymp3.moc"
