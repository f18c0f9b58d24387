// The exam engine's sound player over the fake sound outputs. Each case is a short script of
// calls and of what the fake outputs do; the journal shows, in order, what the player asked
// of the outputs and each "mp3PlayFinsih" it sent.
#include "exam/CustomPlayMp3.h"
#include "platform/fake/FakeSoundOutput.h"
#include "support/TestEnv.h"

#include <QtEndian>
#include <QtTest>
#include <cstring>

using namespace Exam;

namespace {
// Makes a recording in which sample i has the value i, so that what arrives shows at once whether
// it starts at the beginning and keeps its order. Each sample is a 4-byte float with its highest
// byte first.
BytesPtr recording(int samples) {
    QByteArray bytes(4 * samples, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const float v = float(i);
        quint32 bits;
        // Copies the float's bits into an integer, since the byte order is changed on whole
        // numbers; a cast between the pointer types would be undefined.
        std::memcpy(&bits, &v, 4);
        qToBigEndian(bits, bytes.data() + 4 * i);
    }
    return ByteBuffer::create(bytes);
}

// Missing fields come out as empty strings, so an address alone is enough. isLoad is true only for
// the exact text "true".
ObjectPtr lineOf(const QString& fields) {
    // "mp3|isLoad|mp3Server"
    const QStringList p = fields.split(u'|');
    auto line = Object::create();
    line->set(QStringLiteral("mp3"), p.value(0));
    line->set(QStringLiteral("isLoad"), p.value(1) == QLatin1String("true"));
    line->set(QStringLiteral("mp3Server"), p.value(2));
    return line;
}

ArrayPtr linesOf(const QString& addresses) {
    auto list = Array::create();
    // Splitting an empty string would give one line with an empty address, which is a different
    // case from a list without lines.
    if (addresses.isEmpty()) return list;
    // Two commas in a row make a line whose mp3 is empty, which the table uses for a line without
    // sound.
    for (const QString& a : addresses.split(u','))
        list->append(Value(lineOf(a + QStringLiteral("|true|"))));
    return list;
}
} // namespace

class TestExamPlayer : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row, also when a script stopped at a failed check before its own reset.
    void cleanup() { CustomPlayMp3::resetForTests(); }
    void script_data();
    void script();
    void separateFromOtherPlayers();
};

void TestExamPlayer::script_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("journal");
    const QString a = QStringLiteral("http://m/a.mp3"), b = QStringLiteral("http://m/b.mp3");

    // The play entry follows the completed load, not the call; the number after "@" is the volume.
    // A single path that has ended is neither stopped nor released by itself.
    QTest::newRow("a path plays once loaded and announces its end")
        << QStringList{"play http://m/a.mp3", "load", "end"}
        << "load http://m/a.mp3; play http://m/a.mp3 @1; finish";
    // The first sound is stopped and released before the second is loaded, and the only "finish"
    // belongs to the second.
    QTest::newRow("a second call cuts off the first without notice")
        << QStringList{"play http://m/a.mp3", "load", "play http://m/b.mp3", "load", "end"}
        << "load http://m/a.mp3; play http://m/a.mp3 @1; stop http://m/a.mp3; release http://m/a.mp3; "
           "load http://m/b.mp3; play http://m/b.mp3 @1; finish";
    // Each sound ends inside its own notice, so it can't be released on the spot: the next one is
    // loaded first and the release follows. After the last sound nothing is left to load, and it
    // is stopped and released.
    QTest::newRow("a list of three: three notices, then the last sound is released")
        << QStringList{"lines http://m/1.mp3,http://m/2.mp3,http://m/3.mp3",
                       "load",
                       "end",
                       "load",
                       "end",
                       "load",
                       "end"}
        << "load http://m/1.mp3; play http://m/1.mp3 @1; finish; stop http://m/1.mp3; load http://m/2.mp3; "
           "release http://m/1.mp3; play http://m/2.mp3 @1; finish; stop http://m/2.mp3; load "
           "http://m/3.mp3; "
           "release http://m/2.mp3; play http://m/3.mp3 @1; finish; stop http://m/3.mp3; release "
           "http://m/3.mp3";
    QTest::newRow("an empty list plays nothing") << QStringList{"lines "} << "";
    QTest::newRow("a line that is loaded plays its mp3")
        << QStringList{"line http://m/local.mp3|true|http://m/server.mp3", "load"}
        << "load http://m/local.mp3; play http://m/local.mp3 @1";
    // isLoad picks the address: true takes mp3, as in the row above, and false takes mp3Server.
    QTest::newRow("a line not loaded plays from the server")
        << QStringList{"line http://m/local.mp3|false|http://m/server.mp3", "load", "end"}
        << "load http://m/server.mp3; play http://m/server.mp3 @1; finish";
    // The mp3 field decides whether there is a sound at all; the server's address doesn't stand in
    // for an empty one.
    QTest::newRow("a line whose mp3 is empty plays nothing")
        << QStringList{"line |false|http://m/server.mp3"} << "";
    // The list ends at the gap instead of skipping it, so the third address is never loaded.
    QTest::newRow("a line without sound ends a list")
        << QStringList{"lines http://m/1.mp3,,http://m/3.mp3", "load", "end"}
        << "load http://m/1.mp3; play http://m/1.mp3 @1; finish; stop http://m/1.mp3; release http://m/1.mp3";
    // "finish" stands before "got" because the notice comes while the samples are being pulled,
    // and the script writes its summary afterwards. The second round must again begin with sample
    // 0, although it uses the same buffer.
    QTest::newRow("a recording played twice starts from its beginning each time")
        << QStringList{"rec 3", "pull", "rec again", "pull"}
        << "samples start @1; finish; got 3 frames 0 1 2; samples stop; samples release; samples start @1; "
           "finish; got 3 frames 0 1 2";
    // The output gets at most 8192 frames for one request, so 10000 samples arrive as 8192 and
    // 1808.
    QTest::newRow("10000 samples come in two requests")
        << QStringList{"rec 10000", "pull"} << "samples start @1; finish; got 8192+1808 frames 0 1 2";
    QTest::newRow("record state: nothing starts, nothing is announced")
        << QStringList{"record on", "play http://m/a.mp3", "rec 3", "lines http://m/1.mp3"} << "";
    // Entering the record state stops the sound but keeps it, and its end is not announced. The
    // next play call stops it once more, releases it and only then loads the new one.
    QTest::newRow("record state stops the sound that plays, silently")
        << QStringList{"play http://m/a.mp3", "load", "record on", "end", "record off", "play http://m/b.mp3"}
        << "load http://m/a.mp3; play http://m/a.mp3 @1; stop http://m/a.mp3; stop http://m/a.mp3; "
           "release http://m/a.mp3; load http://m/b.mp3";
    QTest::newRow("stopping ends a list without notice")
        << QStringList{"lines http://m/1.mp3,http://m/2.mp3", "load", "stop", "end"}
        << "load http://m/1.mp3; play http://m/1.mp3 @1; stop http://m/1.mp3";
    // The load still completes after the stop, but no play entry may follow it.
    QTest::newRow("stopping keeps a loading sound from starting")
        << QStringList{"play http://m/a.mp3", "stop", "load"} << "load http://m/a.mp3";
    // The failure brings neither a "finish" nor a load of the second address.
    QTest::newRow("a sound that fails to load is not reported and ends its list")
        << QStringList{"lines http://m/1.mp3,http://m/2.mp3", "fail", "end"} << "load http://m/1.mp3";
    QTest::newRow("paused: the path is kept, controlMp3 plays it from its start")
        << QStringList{"pause on", "play http://m/a.mp3", "toggle", "load"}
        << "load http://m/a.mp3; play http://m/a.mp3 @1";
    // The new sound replaces the rest of the list: 2.mp3 is never loaded. The first sound is again
    // released only after the next load, as its notice is still running when the listener plays.
    QTest::newRow("a listener that plays during the notice ends the list")
        << QStringList{"on finish play http://m/x.mp3",
                       "lines http://m/1.mp3,http://m/2.mp3",
                       "load",
                       "end",
                       "load",
                       "end"}
        << "load http://m/1.mp3; play http://m/1.mp3 @1; finish; stop http://m/1.mp3; load http://m/x.mp3; "
           "release http://m/1.mp3; play http://m/x.mp3 @1; finish";
    // The first value applies when the sound starts, the second reaches the playing sound at once
    // and isn't cut to 1. The recording starts at 1 whatever was set.
    QTest::newRow("volume of loaded sounds, at once and for later ones; recordings at full volume")
        << QStringList{"volume 0.5", "play http://m/a.mp3", "load", "volume 2", "rec 1", "pull"}
        << "load http://m/a.mp3; play http://m/a.mp3 @0.5; volume http://m/a.mp3 2; stop http://m/a.mp3; "
           "release http://m/a.mp3; samples start @1; finish; got 1 frames 0";
    // A path without a server gets the package folder in front of it. The script replaces "@pkg"
    // by the test data folder before it compares.
    QTest::newRow("packaged paths play from the package")
        << QStringList{"play Asset/Exam/right.mp3"} << "load @pkg/Asset/Exam/right.mp3";
    // The sound is loaded with a length of 1000, so position 500 gives 0.5. Position 1200 would
    // give 1.2 and is reported as 1; the last tick adds no entry.
    QTest::newRow("progress while someone listens, up to 1")
        << QStringList{"listen progress",
                       "play http://m/a.mp3",
                       "load",
                       "pos 500",
                       "tick",
                       "pos 1200",
                       "tick",
                       "tick"}
        << "load http://m/a.mp3; play http://m/a.mp3 @1; progress 0.5; progress 1";
    QTest::newRow("no progress without a listener")
        << QStringList{"play http://m/a.mp3", "load", "pos 500", "tick"}
        << "load http://m/a.mp3; play http://m/a.mp3 @1";
    Q_UNUSED(a);
    Q_UNUSED(b);
}

void TestExamPlayer::script() {
    QFETCH(QStringList, steps);
    QFETCH(QString, journal);
    TestEnv env(TestEnv::testDataDir());
    // The fakes are installed before the player is first fetched, so that its sounds go to them.
    const std::shared_ptr<FakeSound> sound = FakeSound::install();
    CustomPlayMp3& player = CustomPlayMp3::getStance();
    // Registered ahead of any listener a step adds, so "finish" is in the journal before another
    // listener's play call leaves its own entries.
    player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, [&](Event&) { sound->journal.append("finish"); });
    // Kept so that "rec again" hands over the very same buffer, not an equal one.
    BytesPtr lastRecording;
    for (const QString& step : steps) {
        const QString arg = step.section(u' ', 1);
        // The order of the branches matters for "rec again", which also starts with "rec " and has
        // to be tested first. "record on" and "lines" don't clash with "rec " and "line ", since
        // the blank belongs to the prefix.
        if (step.startsWith("play "))
            player.playMp3(arg);
        else if (step.startsWith("line "))
            player.playMp3(lineOf(arg));
        else if (step.startsWith("lines "))
            player.playMp3(Value(linesOf(arg.trimmed())));
        else if (step == "rec again")
            player.playMp3(Value(lastRecording));
        else if (step.startsWith("rec "))
            player.playMp3(Value(lastRecording = recording(arg.toInt())));
        else if (step == "load")
            sound->lastSound()->completeLoad(1000);
        else if (step == "end")
            sound->lastSound()->finish();
        else if (step == "fail")
            sound->lastSound()->fail();
        else if (step == "pull") {
            FakeSampleOutput* out = sound->lastSamples();
            out->pullAll();
            QStringList sizes;
            for (int n : out->answers)
                sizes.append(QString::number(n));
            // Requests answered with no samples only mark the end and would blur the sizes.
            sizes.removeAll(QStringLiteral("0"));
            QString got = QStringLiteral("got ") + sizes.join(u'+') + QStringLiteral(" frames");
            // Two values make one frame, left and right side by side: 3 samples arrive as 6
            // values. Three frames at most are written down, enough to see where playing began.
            for (int i = 0; i < qMin(3, int(out->received.size() / 2)); ++i) {
                // The recording has a single channel, so both sides must carry the same sample.
                QCOMPARE(out->received.at(2 * i), out->received.at(2 * i + 1)); // both channels
                got += u' ' + QString::number(out->received.at(2 * i));
            }
            sound->journal.append(got);
        } else if (step == "stop")
            player.stopMp3Sound();
        else if (step == "record on")
            player.intoRecordState(true);
        else if (step == "record off")
            player.intoRecordState(false);
        else if (step == "pause on")
            player.setMp3IsStop(true);
        else if (step == "toggle")
            player.controlMp3();
        else if (step.startsWith("volume "))
            player.controlVolume(arg.toDouble());
        else if (step == "listen progress")
            player.addEventListener(CustomPlayMp3::MP3_PROGRESS, [&](Event&) {
                sound->journal.append(QStringLiteral("progress ") +
                                      QString::number(player.mp3ProgressRate()));
            });
        else if (step.startsWith("pos "))
            sound->lastSound()->setPosition(arg.toLongLong());
        else if (step == "tick")
            env.fakes.scheduler->advance(16);
        else if (step.startsWith("on finish play ")) {
            // The address is the fourth part of the step, after "on", "finish" and "play".
            const QString next = step.section(u' ', 3);
            // The flag is shared because the listener can't change a plain captured copy and has
            // to outlive this loop pass.
            auto once = std::make_shared<bool>(true);
            player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, [&player, next, once](Event&) {
                // The flag is cleared before the play call. Without it the end of the new sound
                // would start that sound again and again.
                if (std::exchange(*once, false)) player.playMp3(next);
            });
        } else
            QFAIL(qPrintable("unknown step " + step));
        env.fakes.scheduler->advance(0); // outputs released inside their own notices go now
    }
    QString expected = journal;
    expected.replace(QStringLiteral("@pkg"), TestEnv::testDataDir());
    QCOMPARE(sound->journal.join(QStringLiteral("; ")), expected);
    // The listeners hold references to this function's locals, so the player is reset while those
    // still exist.
    CustomPlayMp3::resetForTests();
}

void TestExamPlayer::separateFromOtherPlayers() {
    // Another player of the same rules (the phonetics engine's twin, the shared player) plays
    // beside this one: neither cuts the other off.
    TestEnv env;
    const std::shared_ptr<FakeSound> sound = FakeSound::install();
    SoundPlayerCore other(CustomPlayMp3::engineRules());
    CustomPlayMp3::getStance().playMp3(QStringLiteral("http://m/a.mp3"));
    other.playMp3(QStringLiteral("http://m/b.mp3"));
    // Only this player enters the record state. Its sound is still loading, so there is nothing to
    // stop, and the journal must show just the two loads.
    CustomPlayMp3::getStance().intoRecordState(true);
    QCOMPARE(sound->journal, (QStringList{"load http://m/a.mp3", "load http://m/b.mp3"}));
    QCOMPARE(sound->liveCount(), 2);
    QVERIFY(!other.recordState());
    // The address is remembered even though the record state keeps the sound from starting.
    QCOMPARE(CustomPlayMp3::getStance().mp3Url(), QStringLiteral("http://m/a.mp3"));
}

// The sounds are fakes and no window is opened, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestExamPlayer)
#include "tst_examPlayer.moc"
