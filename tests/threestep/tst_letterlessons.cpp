// The letter lessons as they ship: every id of the three-step loader's letter list has a lesson
// file in the app package that the loader reads, whose sounds and pictures the course's media
// folder holds (downloaded from it over a loopback server, each one an mp3 or a png), titled
// with the caption of its card in the home list's letter chart, with a model line over its
// example words (each with its transcription) and Chinese texts in full-width punctuation.
#include "core/Config.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "support/MediaServer.h"
#include "support/TestEnv.h"
#include "support/TestMedia.h"
#include "threestep/DownLoad.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

/// The card captions of the letter chart (the home list's phonetics section), in document
/// order: card n opens the letter lesson at position n.
QStringList chartCaptions() {
    QFile f(TestEnv::assetsDir() + "/XML/navigator.xml");
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&f);
    QStringList captions;
    bool phonetics = false;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QLatin1String("Asset"))
            phonetics = xml.attributes().value("type") == QLatin1String("0");
        if (!phonetics || xml.name() != QLatin1String("assets")) continue;
        for (const char* slot : {"fDescribe", "sDescribe", "tDescribe"})
            if (xml.attributes().hasAttribute(slot)) captions << xml.attributes().value(slot).toString();
    }
    return captions;
}

QString localFile(const QString& address) {
    const QUrl url = MediaAddress::toUrl(address);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

/// Half-width punctuation inside a Chinese text (a transcription in brackets aside).
bool hasHalfWidthPunctuation(const QString& chinese) {
    static const QRegularExpression half(QStringLiteral("[,.!?:;]"));
    return QString(chinese).remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]"))).contains(half);
}

} // namespace

class TestLetterLessons : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<MediaServer> media;

private slots:
    void init() {
        env = std::make_unique<TestEnv>(); // the packaged lesson files
        media = std::make_unique<MediaServer>();
        QVERIFY(media->startOnCourseMedia());
    }
    void cleanup() {
        DownLoad::resetForTests();
        media.reset();
        env.reset();
    }

    void everyLetterLessonLoads_data() {
        QTest::addColumn<unsigned>("position");
        QTest::addColumn<QString>("caption");
        const QStringList ids = DownLoad::classJsonArray().value(0);
        const QStringList captions = chartCaptions();
        QCOMPARE(captions.size(), ids.size()); // one card per letter lesson
        for (int i = 0; i < ids.size(); ++i)
            QTest::newRow(qPrintable(ids.at(i))) << unsigned(i) << captions.at(i);
    }
    void everyLetterLessonLoads() {
        QFETCH(unsigned, position);
        QFETCH(QString, caption);
        DownLoad& loader = DownLoad::getInstance();
        QStringList seen;
        for (const QString& type :
             {DownLoad::DECIDE_DOWN, DownLoad::LOAD_FINISH, DownLoad::NET_DISCONNECT, DownLoad::LOAD_FAIL})
            loader.addEventListener(
                type,
                [&, type](Event&) {
                    seen << type;
                    if (type == DownLoad::DECIDE_DOWN) loader.loadClass();
                },
                this, type.toUtf8());
        loader.startDownLoad(position, 0);
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() > 1, 15000);
        loader.removeListenersOf(this);
        QCOMPARE(seen.last(), DownLoad::LOAD_FINISH); // read, and every file served
        loader.loadFinish();

        QCOMPARE(loader.title(), caption);
        QVERIFY(!loader.important().trimmed().isEmpty());
        QVERIFY2(!hasHalfWidthPunctuation(loader.important()), qPrintable(loader.important()));
        const QList<LessonLine> lines = recordsOf<LessonLine>(loader.allSubArray());
        QVERIFY(!lines.isEmpty());
        // The model line: its Chinese text names the sound of the title, its words follow.
        const QString sound = caption.section(u' ', 0, 0);
        QVERIFY2(lines.first().cSub().startsWith(sound + u'：'), qPrintable(lines.first().cSub()));
        const QList<LessonLine> words = recordsOf<LessonLine>(lines.first().childAc());
        QVERIFY(words.size() >= 3);
        static const QRegularExpression transcribed(QStringLiteral("^\\S.* \\[[^\\]]+\\]$"));
        for (const LessonLine& w : words)
            QVERIFY2(transcribed.match(w.eSub()).hasMatch(), qPrintable(w.eSub()));

        QList<LessonLine> all = lines;
        for (const LessonLine& l : lines)
            all += recordsOf<LessonLine>(l.childAc());
        for (const LessonLine& l : all) {
            QVERIFY2(!l.eSub().trimmed().isEmpty() && !l.cSub().trimmed().isEmpty(), qPrintable(l.eSub()));
            QVERIFY2(!hasHalfWidthPunctuation(l.cSub()), qPrintable(l.cSub()));
            QVERIFY2(l.isLoad() && TestMedia::isMp3File(localFile(l.playAddress())),
                     qPrintable(l.playAddress()));
        }
        const QList<SlidePicture> pictures = recordsOf<SlidePicture>(loader.pvArray());
        QVERIFY(!pictures.isEmpty());
        for (const SlidePicture& p : pictures) {
            if (p.pictureName().isEmpty()) continue;
            QVERIFY2(p.isLoad() && TestMedia::isPngFile(localFile(p.showAddress())),
                     qPrintable(p.showAddress()));
        }
    }
};

QTEST_GUILESS_MAIN(TestLetterLessons)
#include "tst_letterlessons.moc"
