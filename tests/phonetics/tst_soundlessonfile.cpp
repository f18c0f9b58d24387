// Sound lesson files and chapter sound lists read into lesson records: the sound lesson record
// (symbol, second label, model sounds, video, example words), the addresses of packaged and
// downloaded lines, the chapter lists' slide groups and audio item; the shipped lessons with
// their packaged sounds; the marked letters of example words as escaped HTML.
#include "core/records/LessonLine.h"
#include "phonetics/PDownLoad.h"
#include "phonetics/SoundLessonFile.h"
#include "phonetics/WordMarks.h"
#include "support/TestEnv.h"

#include <QtTest>

namespace {

const QString base = QStringLiteral("http://media.test/newClass/");

SoundLessonFile::Parsed parse(const QByteArray& xml, SoundLessonFile::Form form, const QString& id = "380",
                              bool packaged = false) {
    std::optional<SoundLessonFile::Parsed> p =
        SoundLessonFile::parse(xml, form, id, "cn" + id, packaged, base);
    if (!p) qFatal("fixture does not parse");
    return *p;
}

QList<LessonLine> lines(const ArrayPtr& list) {
    return recordsOf<LessonLine>(list);
}

} // namespace

class TestSoundLessonFile : public QObject {
    Q_OBJECT

private slots:
    // A lesson with an explanation: the symbol and second label from imgStr (blanks kept),
    // the model sound from the first line, every later line an example word; all lines queued.
    void explainedLesson_data() {
        QTest::addColumn<bool>("packaged");
        QTest::addColumn<QString>("mp3");
        QTest::newRow("downloaded") << false << "OrlinBrellyFrench/cn380/slideShow/sound/t.mp3";
        QTest::newRow("packaged") << true << "Asset/kana/380/slideShow/sound/t.mp3";
    }
    void explainedLesson() {
        QFETCH(bool, packaged);
        QFETCH(QString, mp3);
        const QByteArray xml =
            "<xml><important>说明\n第二行</important>"
            "<slides videoUrl='phonetics/380-teach.mp4' imgStr='[t] *...' mouthImg='m.png'>"
            "<dialogLines enMp3Url='/slideShow/sound/t.mp3' enSub='[t]' cnSub=''/></slides>"
            "<slides><dialogLines enMp3Url='/slideShow/sound/tete.mp3' enSub='#t&amp;ê#t&amp;e '"
            " cnSub='头'/></slides>"
            "<slides><dialogLines enMp3Url='/slideShow/sound/the.mp3' enSub='#th&amp;é' "
            "cnSub='茶'/></slides></xml>";
        const SoundLessonFile::Parsed p = parse(xml, SoundLessonFile::Form::SoundLesson, "380", packaged);
        const SoundLesson& s = p.phoneticData;
        QCOMPARE(s.descibe(), QStringLiteral("说明\n第二行"));
        QCOMPARE(s.sub(), QStringLiteral("[t] "));
        QCOMPARE(s.nSub(), QStringLiteral("..."));
        QCOMPARE(s.video(), QStringLiteral("phonetics/380-teach.mp4"));
        QCOMPARE(s.mouthImg(), QStringLiteral("m.png"));
        QCOMPARE(s.mp3(), mp3);
        QCOMPARE(s.isLoad(), packaged);
        QVERIFY(!s.hasNMp3());
        const QList<LessonLine> ac = lines(s.ac());
        QCOMPARE(ac.size(), 2);
        QCOMPARE(ac.at(0).eSub(), QStringLiteral("#t&ê#t&e ")); // as written
        QCOMPARE(ac.at(0).cSub(), QStringLiteral("头"));
        QCOMPARE(ac.at(0).saveUrl(), QStringLiteral("cn380/slideShow/sound/tete.mp3"));
        QCOMPARE(ac.at(0).mp3Server(), base + "380/slideShow/sound/tete.mp3");
        QCOMPARE(ac.at(0).isLoad(), packaged);
        // The queue holds the model sound's line and the very records of the example words.
        QCOMPARE(p.lesson.mp3Array->size(), 3);
        QVERIFY(LessonLine(p.lesson.mp3Array->at(1)) == ac.at(0));
        QCOMPARE(p.lesson.allDownLoadNum, 3u);
        QCOMPARE(p.lesson.allLength, 3u);
        // The slide groups of a sound lesson stay empty; its important key is "".
        QCOMPARE(p.lesson.msArray->size(), 3);
        for (const Value& group : p.lesson.msArray->items())
            QVERIFY(group.toArray()->isEmpty());
        QCOMPARE(p.lesson.important, QString());
        QCOMPARE(p.lesson.pvArray->size(), 3);
        QVERIFY(p.lesson.pictureArray->isEmpty());
    }

    // Without an explanation the first slide's two lines are the two model sounds with their
    // symbols; a line without sound is kept as a word but never queued.
    void lessonWithoutExplanation() {
        const QByteArray xml = "<xml><slides imgStr='x*y'>"
                               "<dialogLines enMp3Url='/s/a.mp3' enSub='[s]'/>"
                               "<dialogLines enMp3Url='/s/b.mp3' enSub='[z]'/></slides>"
                               "<slides><dialogLines enSub='mot' cnSub='词'/></slides></xml>";
        const SoundLessonFile::Parsed p = parse(xml, SoundLessonFile::Form::SoundLesson);
        const SoundLesson& s = p.phoneticData;
        QCOMPARE(s.descibe(), QString());
        QCOMPARE(s.sub(), QStringLiteral("[s]"));
        QCOMPARE(s.mp3(), QStringLiteral("OrlinBrellyFrench/cn380/s/a.mp3"));
        QVERIFY(s.hasNMp3());
        QCOMPARE(s.nSub(), QStringLiteral("[z]"));
        QCOMPARE(s.nMp3(), QStringLiteral("OrlinBrellyFrench/cn380/s/b.mp3"));
        QCOMPARE(s.video(), QString());
        QCOMPARE(lines(s.ac()).size(), 1);
        QCOMPARE(lines(s.ac()).at(0).mp3(), QString());
        QCOMPARE(p.lesson.mp3Array->size(), 2);
    }

    // A chapter list: one slide group per sound with its packaged line (texts trimmed); an
    // audio element makes a group of its own after the last slide and leads the sound queue.
    void chapterList_data() {
        QTest::addColumn<bool>("audio");
        QTest::newRow("no audio") << false;
        QTest::newRow("audio") << true;
    }
    void chapterList() {
        QFETCH(bool, audio);
        QByteArray xml =
            "<?xml version='1.0' encoding='UTF-8'?><xml><important>元音</important>"
            "<slides><dialogLines mp3Url='/410.mp3' jpSub='[ɛ̃] ' cnSub=' 鼻化 ' describe=' d '/></slides>"
            "<slides><dialogLines mp3Url='' jpSub='[x]'/></slides>";
        if (audio) xml += "<audio mp3Url='/all.mp3' describe='全部' otherSub='o'/>";
        xml += "</xml>";
        const SoundLessonFile::Parsed p = parse(xml, SoundLessonFile::Form::SoundList, "1003", true);
        QCOMPARE(p.lesson.important, QStringLiteral("元音"));
        QCOMPARE(p.lesson.msArray->size(), audio ? 3 : 2);
        const LessonLine first(p.lesson.msArray->at(0).toArray()->at(0));
        QCOMPARE(first.eSub(), QStringLiteral("[ɛ̃]"));
        QCOMPARE(first.cSub(), QStringLiteral("鼻化"));
        QCOMPARE(first.dSub(), QStringLiteral("d"));
        QCOMPARE(first.mp3(), QStringLiteral("Asset/kana/sound/410.mp3"));
        QVERIFY(first.isLoad());
        const LessonLine silent(p.lesson.msArray->at(1).toArray()->at(0));
        QCOMPARE(silent.mp3(), QString());
        QCOMPARE(silent.mp3Server(), QString());
        QCOMPARE(p.lesson.allSubArray->size(), audio ? 1 : 0);
        QCOMPARE(p.lesson.mp3Array->size(), audio ? 1 : 0);
        if (audio) {
            const LessonLine a(p.lesson.mp3Array->at(0));
            QCOMPARE(a.type(), QStringLiteral("audio"));
            QCOMPARE(a.mp3(), QStringLiteral("Asset/kana/sound/all.mp3"));
            QCOMPARE(a.otherSub(), QStringLiteral("o"));
            QVERIFY(LessonLine(p.lesson.msArray->at(2).toArray()->at(0)) == a);
        }
        QVERIFY(p.phoneticData.descibe().isEmpty());
    }

    void notXml() {
        QVERIFY(!SoundLessonFile::parse("<xml><slides>", SoundLessonFile::Form::SoundLesson, "380", "cn380",
                                        false, base));
    }

    // Marks become red bold runs; the text around and inside them is escaped first.
    void markedWords_data() {
        QTest::addColumn<QString>("eSub");
        QTest::addColumn<QString>("html");
        const QString r = "<font color='#ff0000'><b>";
        const QString e = "</b></font>";
        QTest::newRow("one run") << "l#i&t"
                                 << "l" + r + "i" + e + "t";
        QTest::newRow("two runs") << "m#i&d#i&"
                                  << "m" + r + "i" + e + "d" + r + "i" + e;
        QTest::newRow("no marks") << "bonjour"
                                  << "bonjour";
        QTest::newRow("doubled marks nest") << "##ai&&" << r + r + "ai" + e + e;
        QTest::newRow("contrast words") << "#f&ou-#v&ous" << r + "f" + e + "ou-" + r + "v" + e + "ous";
        QTest::newRow("markup in the text is shown, not run")
            << "<b>x</b>#a&<img src=x>"
            << "&lt;b&gt;x&lt;/b&gt;" + r + "a" + e + "&lt;img src=x&gt;";
        QTest::newRow("run left open is closed") << "p#ai"
                                                 << "p" + r + "ai" + e;
        QTest::newRow("close without open is dropped") << "a&b"
                                                       << "ab";
    }
    void markedWords() {
        QFETCH(QString, eSub);
        QFETCH(QString, html);
        QCOMPARE(WordMarks::toHtml(eSub), html);
    }

    // The shipped lessons, read as the loader reads them: every one parses, has an explanation,
    // a symbol and example words whose marks are balanced, a video exactly when it teaches one
    // sound; the first three play every line from the package, and those files are there.
    void shippedLessons() {
        TestEnv env;
        const QStringList ids = PDownLoad::classJsonObj().value("djkannaLearn");
        QCOMPARE(ids.size(), 46);
        const QSet<QString> contrasts = {"376", "379", "382", "385", "394", "399",
                                         "402", "414", "415", "416", "417"};
        for (int i = 0; i < ids.size(); ++i) {
            const QString id = ids.at(i);
            const std::optional<QByteArray> text = Platform::package().read("XML/kana/" + id + ".xml");
            QVERIFY2(text, qPrintable(id));
            const bool packaged = i <= int(PDownLoad::lastPackagedLesson);
            const auto p = SoundLessonFile::parse(*text, SoundLessonFile::Form::SoundLesson, id, "cn" + id,
                                                  packaged, base);
            QVERIFY2(p, qPrintable(id));
            const SoundLesson& s = p->phoneticData;
            QVERIFY2(!s.descibe().isEmpty(), qPrintable(id));
            QVERIFY2(s.sub().startsWith('[') && s.sub().endsWith(']'), qPrintable(id + s.sub()));
            QCOMPARE(s.nSub(), QStringLiteral("..."));
            QCOMPARE(s.video().isEmpty(), contrasts.contains(id));
            if (!s.video().isEmpty()) QVERIFY2(s.video().size() > 20, qPrintable(id)); // a cloud path
            const QList<LessonLine> ac = lines(s.ac());
            QVERIFY2(ac.size() >= 2, qPrintable(id));
            for (const LessonLine& w : ac) {
                QVERIFY2(w.eSub().count('#') == w.eSub().count('&') && w.eSub().contains('#'),
                         qPrintable(id + " " + w.eSub()));
                QCOMPARE(w.eSub().count('-'), w.cSub().count('-'));
                QVERIFY2(!w.cSub().isEmpty(), qPrintable(id + " " + w.eSub()));
                QVERIFY(!w.mp3().isEmpty());
            }
            QCOMPARE(p->lesson.mp3Array->size(), ac.size() + 1);
            if (!packaged) continue;
            for (const LessonLine& l : lines(p->lesson.mp3Array)) {
                QVERIFY(l.isLoad());
                QVERIFY2(l.mp3().startsWith("Asset/kana/" + id + "/slideShow/sound/"), qPrintable(l.mp3()));
                QVERIFY2(!Platform::package().filePath(l.mp3()).isEmpty(), qPrintable(l.mp3()));
            }
        }
    }

    // The Part's examples: lesson 372 and the contrast lesson 402.
    void lesson372And402() {
        TestEnv env;
        const auto read = [](const QString& id, bool packaged) {
            return SoundLessonFile::parse(*Platform::package().read("XML/kana/" + id + ".xml"),
                                          SoundLessonFile::Form::SoundLesson, id, "cn" + id, packaged, base);
        };
        const auto i = read("372", true);
        QCOMPARE(i->phoneticData.sub(), QStringLiteral("[i]"));
        QCOMPARE(lines(i->phoneticData.ac()).size(), 8);
        QCOMPARE(i->phoneticData.mp3(), QStringLiteral("Asset/kana/372/slideShow/sound/372-model.mp3"));
        QVERIFY(i->phoneticData.isLoad());
        const auto fv = read("402", false);
        QCOMPARE(fv->phoneticData.sub(), QStringLiteral("[f] [v]"));
        QCOMPARE(fv->phoneticData.video(), QString());
        QCOMPARE(lines(fv->phoneticData.ac()).size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestSoundLessonFile)
#include "tst_soundlessonfile.moc"
