// The loaders' common core with a second, made-up loader: two kinds (sound lessons in "kana/",
// a one-id chapter list in "list/"), keys prefixed with "cn", its own record builder that
// stores one more record, packaged lessons that finish without download, progress as events,
// and its own end-of-lesson bookkeeping. The handshake, the cache under the prefixed keys, the
// queue with its resume at the first missing file all come from the core.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "textbook/DownLoadCore.h"
#include "textbook/LessonCache.h"

#include <QtTest>
#include <pugixml.hpp>

namespace {

/// A loader as the sound lesson loader is made: "XML/" + folder + id + ".xml", lines whose
/// media lie under the lesson key, the first lesson of kind 0 and every chapter list packaged.
class TwinLoader : public DownLoadCore {
public:
    static Params defaults() {
        Params p;
        p.folders = {QStringLiteral("kana/"), QStringLiteral("list/")};
        p.keyPrefix = QStringLiteral("cn");
        p.progressEvents = true;
        return p;
    }
    explicit TwinLoader(Params p = defaults()) : DownLoadCore(std::move(p)) {}

    /// The extra record of the current lesson (its explanation), read or restored.
    ObjectPtr soundRecord;
    /// Keys of the lessons that became complete, in order.
    QStringList completed;

protected:
    QStringList idsOf(unsigned kind) const override {
        if (kind == 0) return {QStringLiteral("372"), QStringLiteral("380"), QStringLiteral("381")};
        return {QStringLiteral("1001")};
    }
    QString filePathOf(unsigned kind, const QString& lessonId) const override {
        return QStringLiteral("XML/") + (kind == 0 ? QStringLiteral("kana/") : QStringLiteral("list/")) +
               lessonId + QStringLiteral(".xml");
    }
    std::optional<ParsedLesson> buildLesson(const QByteArray& text, unsigned kind,
                                            const QString& id) override {
        pugi::xml_document doc;
        if (!doc.load_buffer(text.constData(), size_t(text.size()))) return std::nullopt;
        const pugi::xml_node root = doc.document_element();
        ParsedLesson out;
        out.packaged = kind == 1 || temJsonNum() == 0;
        out.msArray = Array::create();
        out.pvArray = Array::create();
        out.allSubArray = Array::create();
        out.mp3Array = Array::create();
        out.pictureArray = Array::create();
        const QString key = keyOf(id);
        for (pugi::xml_node slide : root.children("slides")) {
            auto group = Array::create();
            for (pugi::xml_node d : slide.children("dialogLines")) {
                const QString path = QString::fromUtf8(d.attribute("enMp3Url").value());
                LessonLine line = LessonLine::create();
                line.setESub(QString::fromUtf8(d.attribute("enSub").value()));
                line.setCSub(QString::fromUtf8(d.attribute("cnSub").value()));
                line.setSaveUrl(u'/' + key + path);
                line.setMp3Server(MediaAddress::mediaBase() + id + path);
                line.setMp3(out.packaged ? QStringLiteral("Asset/kana/") + id + path
                                         : MediaAddress::storageAddress(line.saveUrl()));
                line.setIsLoad(out.packaged);
                group->append(line.value());
                out.mp3Array->append(line.value());
            }
            out.msArray->append(Value(group));
            out.pvArray->append(SlidePicture::create().value());
            ++out.allLength;
        }
        out.allDownLoadNum = unsigned(out.mp3Array->size());
        soundRecord = Object::create();
        soundRecord->set(QStringLiteral("descibe"), QString::fromUtf8(root.child_value("important")));
        return out;
    }
    void storeLesson(Store& store, const ParsedLesson& lesson) override {
        DownLoadCore::storeLesson(store, lesson);
        store.setProperty(LessonCache(lesson.lessonId).key(QStringLiteral("phoneticData")),
                          Value(soundRecord));
    }
    void restoreLesson(Store& store, const LessonCache& keys) override {
        soundRecord = store.getProperty(keys.key(QStringLiteral("phoneticData"))).toObject();
    }
    void lessonComplete() override {
        completed.append(jsonStr());
        // The three-step loader's way: the finished keys per kind, kept in the store.
        ArrayPtr perKind = haveDownArray().toArray();
        if (!perKind) perKind = Array::create();
        while (perKind->size() <= int(nowClassNum()))
            perKind->append(Value(Array::create()));
        perKind->at(int(nowClassNum())).toArray()->append(jsonStr());
        setHaveDownArray(Value(perKind));
        per().setProperty(QStringLiteral("haveDownArray"), Value(perKind));
        per().save();
    }
};

struct Events {
    QStringList seen;
    Events(DownLoadCore& loader, bool answer = true) {
        for (const QString& type :
             {DownLoadCore::DECIDE_DOWN, DownLoadCore::START_LOAD, DownLoadCore::LOAD_PROGRESS,
              DownLoadCore::LOAD_FINISH, DownLoadCore::NET_DISCONNECT})
            loader.addEventListener(type, [this, type, &loader, answer](Event&) {
                if (type != DownLoadCore::LOAD_PROGRESS || seen.value(seen.size() - 1) != type)
                    seen.append(type);
                if (type == DownLoadCore::DECIDE_DOWN && answer) loader.loadClass();
            });
    }
    int count(const QString& type) const { return int(seen.count(type)); }
};

Value stored(const QString& key) {
    return Config::per().getProperty(key);
}

} // namespace

class TestDownLoadCore : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QTemporaryDir> serverRoot;
    std::unique_ptr<TestHttpServer> server;

    void serve(const QString& path, const QByteArray& bytes) {
        const QString file = serverRoot->path() + QStringLiteral("/newClass") + path;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        serverRoot = std::make_unique<QTemporaryDir>();
        server = std::make_unique<TestHttpServer>();
        server->setRoot(serverRoot->path());
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
        serve("/380/slideShow/sound/t.mp3", TestMedia::body("t.mp3", 2000, 't'));
        serve("/380/slideShow/sound/tasse.mp3", TestMedia::body("tasse.mp3", 3000, 'a'));
    }
    void cleanup() {
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    void downloadsUnderPrefixedKeysAndResumes();
    void packagedLessonsFinishWithoutDownload_data();
    void packagedLessonsFinishWithoutDownload();
    void resumeRule_data();
    void resumeRule();
    void publishedEnds_data();
    void publishedEnds();
};

// Lesson 380 is kept under "cn380": a failed second sound leaves one file done, the next
// request resumes with that sound alone, reports progress as events and finishes once; then
// the lesson, its extra record included, comes back from the store inside the request.
void TestDownLoadCore::downloadsUnderPrefixedKeysAndResumes() {
    TestHttpServer::Response missing;
    missing.status = 404;
    missing.body = "not here";
    server->route(QStringLiteral("/newClass/380/slideShow/sound/tasse.mp3"), missing);
    {
        TwinLoader loader;
        Events events(loader);
        loader.startDownLoad(1, 0);
        QCOMPARE(loader.jsonStr(), QStringLiteral("cn380"));
        QTRY_COMPARE(events.count("netDisconnect"), 1);
        QCOMPARE(events.seen.first(2), (QStringList{"decideDown", "startLoad"}));
        QVERIFY(loader.completed.isEmpty());
    }
    env->reopenStore();
    QCOMPARE(stored("cn380haveDownLoadNum").toInt(), 1);
    QCOMPARE(stored("cn380allDownLoadNum").toInt(), 2);
    QCOMPARE(recordsOf<LessonLine>(stored("cn380mp3Array").toArray()).value(0).eSub(),
             QStringLiteral("#t&asse"));
    QCOMPARE(stored("cn380phoneticData").toObject()->text("descibe"),
             QStringLiteral("[t] 舌尖抵上齿，不送气。"));
    QVERIFY(!Config::per().hasProperty("380msArray"));
    QVERIFY(QFile::exists(env->dataPath() + "/OrlinBrellyFrench/cn380/slideShow/sound/t.mp3"));

    server->clearRoutes();
    server->clearRequests();
    TwinLoader loader;
    Events events(loader);
    QList<double> rates;
    loader.setRateHandler([&](double r) { rates.append(r); });
    loader.startDownLoad(1, 0);
    QTRY_COMPARE(events.count("loadFinish"), 1);
    QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadProgress", "loadFinish"}));
    QCOMPARE(server->requestedPaths(), (QStringList{"/newClass/380/slideShow/sound/tasse.mp3"}));
    QVERIFY(rates.first() >= 0.5);
    QCOMPARE(stored("cn380downLoadRate").toNumber(), 1.0);
    QCOMPARE(stored("cn380loadFinish").toText(), QStringLiteral("finish"));
    QCOMPARE(loader.completed, (QStringList{"cn380"}));
    QCOMPARE(stored("haveDownArray").toArray()->at(0).toArray()->at(0).toText(), QStringLiteral("cn380"));
    loader.loadFinish();
    QCOMPARE(recordsOf<LessonLine>(loader.msArray()->at(1).toArray()).value(0).isLoad(), true);

    env->reopenStore();
    TwinLoader again;
    Events later(again);
    again.startDownLoad(1, 0);
    QCOMPARE(later.seen, (QStringList{"decideDown", "loadFinish"}));
    QVERIFY(again.soundRecord);
    QCOMPARE(again.soundRecord->text("descibe"), QStringLiteral("[t] 舌尖抵上齿，不送气。"));
    QVERIFY(again.completed.isEmpty()); // complete before: no second end
}

void TestDownLoadCore::packagedLessonsFinishWithoutDownload_data() {
    QTest::addColumn<unsigned>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("firstSound");
    QTest::newRow("first sound lesson") << 0u << "cn372"
                                        << "Asset/kana/372/slideShow/sound/i.mp3";
    QTest::newRow("chapter list") << 1u << "cn1001"
                                  << "Asset/kana/1001/372.mp3";
}

// A packaged lesson is stored finished when it is read and announces "loadFinish" from the
// scheduler, with nothing fetched; its lines play from the package.
void TestDownLoadCore::packagedLessonsFinishWithoutDownload() {
    QFETCH(unsigned, kind);
    QFETCH(QString, key);
    QFETCH(QString, firstSound);
    TwinLoader loader;
    Events events(loader);
    loader.startDownLoad(0, kind);
    QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
    QVERIFY(loader.isFinishPending());
    QCOMPARE(stored(key + "loadFinish").toText(), QStringLiteral("finish"));
    env->fakes.scheduler->advance(0);
    QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
    QCOMPARE(loader.completed, (QStringList{key}));
    loader.loadFinish();
    const LessonLine first = recordsOf<LessonLine>(loader.msArray()->at(0).toArray()).value(0);
    QCOMPARE(first.playAddress(), firstSound);
    QVERIFY(server->requestedPaths().isEmpty());
}

void TestDownLoadCore::resumeRule_data() {
    QTest::addColumn<bool>("reread");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("queued");
    // A lesson cached without its picture queue: read again, or resumed from what is stored.
    QTest::newRow("read again") << true << QStringList{"decideDown", "startLoad"} << 2;
    QTest::newRow("resumed") << false << QStringList{"decideDown", "startLoad", "loadFinish"} << 0;
}

void TestDownLoadCore::resumeRule() {
    QFETCH(bool, reread);
    QFETCH(QStringList, events);
    QFETCH(int, queued);
    Config::per().setProperty("cn380msArray", Value(Array::create()));
    TwinLoader::Params p = TwinLoader::defaults();
    p.rereadWithoutQueues = reread;
    TwinLoader loader(p);
    Events seen(loader);
    server->route(QStringLiteral("/newClass/380/slideShow/sound/t.mp3"), [](const TestHttpServer::Request&) {
        TestHttpServer::Response r;
        r.delayMs = 5000; // keeps the first file in flight
        return r;
    });
    loader.startDownLoad(1, 0);
    QCOMPARE(seen.seen, events);
    QCOMPARE(int(loader.queue().allDownLoadNum()), queued);
    QCOMPARE(stored("cn380phoneticData").isNull(), !reread);
    loader.cleanAll();
}

void TestDownLoadCore::publishedEnds_data() {
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<unsigned>("kind");
    QTest::addColumn<unsigned>("position");
    QTest::addColumn<bool>("hasNext");
    QTest::addColumn<bool>("hasPrivious");
    QTest::newRow("first") << true << 0u << 0u << true << false;
    QTest::newRow("last") << true << 0u << 2u << false << true;
    QTest::newRow("one-id list keeps hasPrivious") << true << 1u << 0u << false << true;
    QTest::newRow("one-id list, each end its own flag") << false << 1u << 0u << false << false;
    QTest::newRow("middle, each end its own flag") << false << 0u << 1u << true << true;
}

void TestDownLoadCore::publishedEnds() {
    QFETCH(bool, exclusive);
    QFETCH(unsigned, kind);
    QFETCH(unsigned, position);
    QFETCH(bool, hasNext);
    QFETCH(bool, hasPrivious);
    TwinLoader::Params p = TwinLoader::defaults();
    p.exclusiveEnds = exclusive;
    TwinLoader loader(p);
    loader.startDownLoad(position, kind); // no listener: nothing loads
    loader.loadFinish();
    QCOMPARE(loader.hasNext(), hasNext);
    QCOMPARE(loader.hasPrivious(), hasPrivious);
    loader.startDownLoad(0, 7); // a kind it does not have: the kind stays
    QCOMPARE(loader.nowClassNum(), kind);
}

QTEST_GUILESS_MAIN(TestDownLoadCore)
#include "tst_downloadcore.moc"
