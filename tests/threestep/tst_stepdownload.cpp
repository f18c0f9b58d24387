// The three-step loader against a loopback media server: a letter lesson read, stored under the
// shared lesson keys and fetched one file at a time, nested sounds before their line, sounds
// before pictures, under the lesson id; a failed file and the resume at it; bad replies stored
// as nothing; the rate over a table of totals; requests that give no lesson; the finished ids
// per group; the published ends; the title published with the lists; a stored queue in another
// form made again from the records.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "support/MediaServer.h"
#include "support/TestEnv.h"
#include "support/TestMedia.h"
#include "textbook/LessonCache.h"
#include "threestep/DownLoad.h"

#include <QtTest>
#include <cmath>

namespace {

const QStringList kSounds = {"/372/slideShow/sound/ami.mp3", "/372/slideShow/sound/papa.mp3",
                             "/372/slideShow/sound/table.mp3", "/372/slideShow/sound/a.mp3",
                             "/372/slideShow/sound/chat.mp3"};
const QString kPicture = "/372/slideShow/image/a.jpg";

/// The loader's events in order (runs of "loadProgress" as one), answering "decideDown" with
/// loadClass() as the controller does; the rates seen at each progress notice.
struct Events {
    DownLoad& loader;
    QStringList seen;
    QList<double> rates;
    explicit Events(DownLoad& l) : loader(l) {
        for (const QString& type :
             {DownLoad::DECIDE_DOWN, DownLoad::START_LOAD, DownLoad::LOAD_PROGRESS, DownLoad::LOAD_FINISH,
              DownLoad::NET_DISCONNECT, DownLoad::LOAD_FAIL, DownLoad::STOP_DOWN_LOAD})
            loader.addEventListener(
                type,
                [this, type](Event&) {
                    if (type == DownLoad::LOAD_PROGRESS) {
                        rates.append(loader.downLoadRate());
                        rates.append(Config::per().getProperty(loader.jsonStr() + "downLoadRate").toNumber());
                    }
                    if (type != DownLoad::LOAD_PROGRESS || seen.value(seen.size() - 1) != type)
                        seen.append(type);
                    if (type == DownLoad::DECIDE_DOWN) loader.loadClass();
                },
                this, type.toUtf8());
    }
    ~Events() { loader.removeListenersOf(this); }
    int count(const QString& type) const { return int(seen.count(type)); }
};

Value stored(const QString& key) {
    return Config::per().getProperty(key);
}

QStringList queued(const QString& key) {
    QStringList out;
    for (const LessonLine& l : recordsOf<LessonLine>(stored(key).toArray()))
        out.append(l.saveUrl());
    return out;
}

} // namespace

class TestStepDownLoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<MediaServer> media;
    TestHttpServer* server = nullptr;
    QHash<QString, QByteArray> served;

    void serveAll() {
        for (const QString& path : kSounds + QStringList{kPicture}) {
            const QByteArray bytes = TestMedia::body(path, 3000 + int(served.size()) * 100);
            served.insert(path, bytes);
            QVERIFY(media->serve(path, bytes));
        }
    }
    QString file(const QString& path) const { return env->dataPath() + "/OrlinBrellyFrench" + path; }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        media = std::make_unique<MediaServer>();
        QVERIFY(media->start());
        server = &media->http;
        served.clear();
        serveAll();
    }
    void cleanup() {
        DownLoad::resetForTests();
        server = nullptr;
        media.reset();
        env.reset();
    }

    // Letter lesson 372: read, stored, fetched in order, finished; then complete inside the
    // request, without a file or a transfer.
    void readStoredAndFetchedInOrder() {
        {
            DownLoad& loader = DownLoad::getInstance();
            Events events(loader);
            loader.startDownLoad(0, 0);
            QCOMPARE(loader.jsonStr(), QStringLiteral("372"));
            QCOMPARE(stored("372allDownLoadNum").toInt(), 6);
            QTRY_COMPARE(events.count("loadFinish"), 1);
            QCOMPARE(events.seen.first(2), (QStringList{"decideDown", "startLoad"}));
            QCOMPARE(events.seen.last(), QStringLiteral("loadFinish"));
            QVERIFY(!events.seen.contains("netDisconnect"));
            QStringList order;
            for (const QString& p : server->requestedPaths())
                order.append(p.mid(QStringLiteral("/newClass/").size()));
            QCOMPARE(order, kSounds + QStringList{kPicture}); // "/newClass/" + "/372/...", as formed
            QVERIFY(server->requestedPaths().first().startsWith("/newClass//372/"));
            for (double r : events.rates)
                QVERIFY2(r >= 0 && r <= 1, qPrintable(QString::number(r)));
            loader.loadFinish();
        }
        env->reopenStore();
        QCOMPARE(stored("372title").toText(), QStringLiteral("A a"));
        QCOMPARE(stored("372important").toText(), QStringLiteral("字母 A a 读作 [a]，张大嘴巴。"));
        QCOMPARE(stored("372allLength").toInt(), 2);
        QCOMPARE(stored("372haveDownLoadNum").toInt(), 6);
        QCOMPARE(stored("372loadFinish").toText(), QStringLiteral("finish"));
        QCOMPARE(stored("372downLoadRate").toNumber(), 1.0);
        QVERIFY(stored("372mp3Array").toArray()->isEmpty());
        QVERIFY(stored("372pictureArray").toArray()->isEmpty());
        QCOMPARE(stored("haveDownArray").toArray()->at(0).toArray()->at(0).toText(), QStringLiteral("372"));
        for (const QString& path : served.keys()) {
            QFile f(file(path));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            QCOMPARE(f.readAll(), served.value(path));
        }

        // Only the parent lines are in the lists; the nested ones sit under their line, one
        // level deep; texts as written; a slide without picture points at the lesson folder.
        const QList<LessonLine> all = recordsOf<LessonLine>(stored("372allSubArray").toArray());
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].eSub(), QStringLiteral(" A a "));
        QCOMPARE(all[0].mp3(), QStringLiteral("OrlinBrellyFrench/372/slideShow/sound/a.mp3"));
        QVERIFY(all[0].isLoad());
        const QList<LessonLine> children = recordsOf<LessonLine>(all[0].childAc());
        QCOMPARE(children.size(), 3);
        QCOMPARE(children[2].eSub(), QStringLiteral("table"));
        QVERIFY(!children[2].childAc());
        QCOMPARE(children[0].mp3(), QStringLiteral("OrlinBrellyFrench/372/slideShow/sound/ami.mp3"));
        QVERIFY(children[0].isLoad());
        const QList<SlidePicture> slides = recordsOf<SlidePicture>(stored("372pvArray").toArray());
        QCOMPARE(slides.size(), 2);
        QCOMPARE(slides[0].picture(), QStringLiteral("OrlinBrellyFrench/372/slideShow/image/a.jpg"));
        QCOMPARE(slides[1].picture(), QStringLiteral("OrlinBrellyFrench/372"));
        QCOMPARE(slides[1].video(), QStringLiteral("372-a"));
        QCOMPARE(stored("372msArray").toArray()->at(1).toArray()->size(), 1);

        server->clearRequests();
        DownLoad::resetForTests();
        DownLoad& again = DownLoad::getInstance();
        Events later(again);
        again.startDownLoad(0, 0);
        QCOMPARE(later.seen, (QStringList{"decideDown", "loadFinish"}));
        again.loadFinish();
        QCOMPARE(again.title(), QStringLiteral("A a"));
        QCOMPARE(again.allSubArray()->size(), 2);
        QVERIFY(server->requestedPaths().isEmpty());
    }

    // A bad reply to the third file: nothing of it is marked or kept, it stays first in its
    // queue, "netDisconnect"; the next request asks for it first and its progress starts at 2/6.
    void badReplyStoresNothingAndResumes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("bodySize");
        QTest::addColumn<int>("truncateAt");
        QTest::newRow("not found") << 404 << QByteArray("text/plain") << 20 << -1;
        QTest::newRow("server error") << 500 << QByteArray("text/plain") << 20 << -1;
        QTest::newRow("empty body") << 200 << QByteArray("audio/mpeg") << 0 << -1;
        QTest::newRow("short body") << 200 << QByteArray("audio/mpeg") << 4000 << 1000;
        QTest::newRow("an html page") << 200 << QByteArray("text/html") << 4000 << -1;
    }
    void badReplyStoresNothingAndResumes() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(int, bodySize);
        QFETCH(int, truncateAt);
        const QString third = kSounds[2];
        TestHttpServer::Response bad;
        bad.status = status;
        bad.contentType = contentType;
        bad.body = bodySize ? TestMedia::body(third, bodySize) : QByteArray();
        bad.truncateAt = truncateAt;
        server->route("/newClass/" + third, bad);
        {
            DownLoad& loader = DownLoad::getInstance();
            Events events(loader);
            loader.startDownLoad(0, 0);
            QTRY_COMPARE(events.count("netDisconnect"), 1);
            QVERIFY(!events.seen.contains("loadFinish"));
        }
        env->reopenStore();
        QCOMPARE(stored("372haveDownLoadNum").toInt(), 2);
        QCOMPARE(queued("372mp3Array").value(0), third);
        QVERIFY(!stored("372loadFinish").isText());
        const double rate = stored("372downLoadRate").toNumber();
        QVERIFY(std::isfinite(rate) && rate >= 0 && rate <= 1);
        QVERIFY(!QFile::exists(file(third)));
        QVERIFY(QFile::exists(file(kSounds[1])));
        QVERIFY(!recordsOf<LessonLine>(stored("372mp3Array").toArray()).value(0).isLoad());

        server->clearRoutes();
        server->clearRequests();
        DownLoad::resetForTests();
        DownLoad& loader = DownLoad::getInstance();
        Events events(loader);
        loader.startDownLoad(0, 0);
        QTRY_COMPARE(events.count("loadFinish"), 1);
        QCOMPARE(events.seen.first(2), (QStringList{"decideDown", "startLoad"}));
        QCOMPARE(server->requestedPaths().value(0), "/newClass/" + third);
        QCOMPARE(server->requestedPaths().size(), 4);
        QVERIFY(!events.rates.isEmpty());
        QVERIFY(events.rates.first() >= 2.0 / 6 && events.rates.first() <= 3.0 / 6);
        QCOMPARE(stored("372haveDownLoadNum").toInt(), 6);
        QFile f(file(third));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), served.value(third));
    }

    // Every rate seen and stored is a number from 0 to 1, whatever the server announces and
    // whatever counts a resumed lesson has stored.
    void rateStaysInRange_data() {
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<int>("storedAll");  // -1: as the lesson file gives
        QTest::addColumn<int>("storedHave"); // -1: as the lesson file gives
        QTest::newRow("lengths announced") << qint64(-1) << -1 << -1;
        QTest::newRow("no length announced") << qint64(-2) << -1 << -1;
        QTest::newRow("stored file count zero") << qint64(-1) << 0 << 0;
        QTest::newRow("stored done count above the files") << qint64(-2) << 6 << 9;
        QTest::newRow("stored counts both zero, no length") << qint64(-2) << 0 << 0;
    }
    void rateStaysInRange() {
        QFETCH(qint64, announced);
        QFETCH(int, storedAll);
        QFETCH(int, storedHave);
        for (const QString& path : served.keys()) {
            TestHttpServer::Response r;
            r.body = served.value(path);
            r.announcedLength = announced;
            server->route("/newClass/" + path, r);
        }
        if (storedAll >= 0) {
            // A lesson cached with these counts, nothing fetched yet: the first request stops
            // at once, the second resumes with the stored counts.
            DownLoad& first = DownLoad::getInstance();
            first.startDownLoad(0, 0);
            first.loadClass();
            first.cleanAll();
            Config::per().setProperty("372allDownLoadNum", storedAll);
            Config::per().setProperty("372haveDownLoadNum", storedHave);
            Config::per().save();
            DownLoad::resetForTests();
        }
        DownLoad& loader = DownLoad::getInstance();
        Events events(loader);
        loader.startDownLoad(0, 0);
        QTRY_COMPARE(events.count("loadFinish"), 1);
        for (double r : events.rates)
            QVERIFY2(std::isfinite(r) && r >= 0 && r <= 1, qPrintable(QString::number(r)));
        const double last = stored("372downLoadRate").toNumber();
        QVERIFY(std::isfinite(last) && last >= 0 && last <= 1);
    }

    // Requests that give no lesson: "loadFail" after "startLoad", nothing stored, nothing asked.
    void requestsWithoutLesson_data() {
        QTest::addColumn<unsigned>("position");
        QTest::addColumn<unsigned>("group");
        QTest::addColumn<QString>("key");
        QTest::newRow("group outside the lists") << 0u << 3u << "";
        QTest::newRow("position past the letter lessons") << 43u << 0u << "";
        QTest::newRow("lesson file missing") << 4u << 1u << "22";
        QTest::newRow("lesson file broken") << 2u << 1u << "20";
    }
    void requestsWithoutLesson() {
        QFETCH(unsigned, position);
        QFETCH(unsigned, group);
        QFETCH(QString, key);
        DownLoad& loader = DownLoad::getInstance();
        loader.startDownLoad(1, 2); // an earlier group must not be taken for this request
        Events events(loader);
        loader.startDownLoad(position, group);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFail"}));
        QCOMPARE(loader.jsonStr(), key);
        if (!key.isEmpty()) QVERIFY(!Config::per().hasProperty(key + "msArray"));
        QVERIFY(!Config::per().hasProperty("1001msArray"));
        QTest::qWait(50);
        QVERIFY(server->requestedPaths().isEmpty());
    }

    // Word lessons without media finish inside their request; their ids join group 2's list
    // sorted as text; key points are only kept for letter lessons.
    void finishedIdsPerGroup() {
        DownLoad& loader = DownLoad::getInstance();
        {
            // The log goes before the loader it listens to is dropped below.
            Events events(loader);
            for (unsigned position : {0u, 2u, 1u}) { // 11, 735, 1001
                events.seen.clear();
                loader.startDownLoad(position, 2);
                QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
            }
        }
        QCOMPARE(stored("11important").toText(), QString());
        const ArrayPtr perGroup = stored("haveDownArray").toArray();
        QVERIFY(perGroup);
        QCOMPARE(perGroup->size(), 3);
        QVERIFY(perGroup->at(0).toArray()->isEmpty());
        QStringList ids;
        for (const Value& v : perGroup->at(2).toArray()->items())
            ids.append(v.toText());
        QCOMPARE(ids, (QStringList{"1001", "11", "735"}));
        env->reopenStore();
        DownLoad::resetForTests();
        QCOMPARE(DownLoad::getInstance().haveDownArray().toArray()->at(2).toArray()->size(), 3);
    }

    // A lesson's title and key points are published with its lists: while the next lesson
    // loads, and when it fails, the published lesson keeps its own.
    void textsPublishedWithTheLists() {
        DownLoad& loader = DownLoad::getInstance();
        Events events(loader);
        loader.startDownLoad(0, 2); // 11, nothing to fetch
        loader.loadFinish();
        QCOMPARE(loader.title(), QStringLiteral("Les nombres"));
        TestHttpServer::Response slow;
        slow.body = served.value(kSounds[0]);
        slow.delayMs = 400;
        server->route("/newClass/" + kSounds[0], slow);
        loader.startDownLoad(0, 0); // 372
        QCOMPARE(events.seen.last(), QStringLiteral("startLoad"));
        QCOMPARE(loader.title(), QStringLiteral("Les nombres"));
        QCOMPARE(loader.important(), QString());
        QTRY_COMPARE(events.count("loadFinish"), 2);
        QCOMPARE(loader.title(), QStringLiteral("Les nombres"));
        loader.loadFinish();
        QCOMPARE(loader.title(), QStringLiteral("A a"));
        QCOMPARE(loader.important(), QStringLiteral("字母 A a 读作 [a]，张大嘴巴。"));
        loader.startDownLoad(2, 1); // a broken file
        QCOMPARE(events.seen.last(), QStringLiteral("loadFail"));
        QCOMPARE(loader.title(), QStringLiteral("A a"));
    }

    void publishedEnds_data() {
        QTest::addColumn<unsigned>("group");
        QTest::addColumn<unsigned>("position");
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<bool>("hasPrivious");
        QTest::newRow("first letter") << 0u << 0u << true << false;
        QTest::newRow("last letter") << 0u << 42u << false << true;
        QTest::newRow("a dialogue") << 1u << 20u << true << true;
        QTest::newRow("last dialogue") << 1u << 41u << false << true;
        QTest::newRow("first word lesson") << 2u << 0u << true << false;
        QTest::newRow("last word lesson") << 2u << 16u << false << true;
    }
    void publishedEnds() {
        QFETCH(unsigned, group);
        QFETCH(unsigned, position);
        QFETCH(bool, hasNext);
        QFETCH(bool, hasPrivious);
        DownLoad& loader = DownLoad::getInstance();
        loader.startDownLoad(position, group); // nobody answers: nothing loads
        loader.loadFinish();
        QCOMPARE(loader.hasNext(), hasNext);
        QCOMPARE(loader.hasPrivious(), hasPrivious);
    }

    void idLists() {
        const QList<QStringList>& lists = DownLoad::classJsonArray();
        QCOMPARE(lists.size(), 3);
        QCOMPARE(lists[0].size(), 43);
        QCOMPARE(lists[0].first(), QStringLiteral("372"));
        QCOMPARE(lists[0].last(), QStringLiteral("414"));
        QCOMPARE(lists[1].size(), 42);
        QCOMPARE(lists[1].mid(0, 3), (QStringList{"267", "10", "20"}));
        QCOMPARE(lists[1].mid(16, 4), (QStringList{"35", "37", "36", "38"}));
        QVERIFY(!lists[1].contains("34") && !lists[1].contains("145"));
        QCOMPARE(lists[1].last(), QStringLiteral("156"));
        QCOMPARE(lists[2].size(), 17);
        QCOMPARE(lists[2].mid(0, 4), (QStringList{"11", "1001", "735", "1002"}));
        QCOMPARE(lists[2].last(), QStringLiteral("1011"));
    }

    // A stored queue whose entries are no lesson records (plain paths) is made again from the
    // lesson's records: what is local stays, the rest is fetched.
    void foreignQueueIsMadeAgain() {
        {
            DownLoad& loader = DownLoad::getInstance();
            Events events(loader);
            server->route("/newClass/" + kSounds[2], [](const TestHttpServer::Request&) {
                TestHttpServer::Response r;
                r.status = 503;
                return r;
            });
            loader.startDownLoad(0, 0);
            QTRY_COMPARE(events.count("netDisconnect"), 1);
        }
        ArrayPtr plain = Array::create();
        for (const QString& p : kSounds.mid(2))
            plain->append(p);
        Config::per().setProperty("372mp3Array", Value(plain));
        Config::per().save();
        server->clearRoutes();
        server->clearRequests();
        env->reopenStore();
        DownLoad::resetForTests();
        DownLoad& loader = DownLoad::getInstance();
        Events events(loader);
        loader.startDownLoad(0, 0);
        QTRY_COMPARE(events.count("loadFinish"), 1);
        QStringList order;
        for (const QString& p : server->requestedPaths())
            order.append(p.mid(QStringLiteral("/newClass/").size()));
        QCOMPARE(order, kSounds.mid(2) + QStringList{kPicture});
        QCOMPARE(stored("372haveDownLoadNum").toInt(), 6);
        for (const LessonLine& l : recordsOf<LessonLine>(stored("372allSubArray").toArray()))
            QVERIFY(l.isLoad());
    }
};

QTEST_GUILESS_MAIN(TestStepDownLoad)
#include "tst_stepdownload.moc"
