// The loader's handshake and lesson cache: synchronous events of a cached lesson, the
// delayed finish of a lesson with nothing to fetch, publishing with hasNext / hasPrivious,
// the neighbour and loop requests, and cancelling.
#include "support/TestEnv.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderHarness.h"

#include <QtTest>

class TestBookDownLoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    BookDownLoad& loader() { return BookDownLoad::getInstance(); }
    /// Reads and finishes the packaged word list "n1001".
    void finishPackagedWordList() {
        LoaderEvents events(loader());
        loader().startDownLoad(0, 2);
        env->fakes.scheduler->advance(BookDownLoad::finishDelayMs);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "loadFinish"}));
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        qputenv("PARLINO_MEDIA_BASE", "http://127.0.0.1:9/newClass/");
    }
    void cleanup() {
        BookDownLoad::resetForTests();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    // A finished cached lesson answers "decideDown" then "loadFinish", both inside the
    // startDownLoad call, with no "startLoad"; also after a restart.
    void finishedCachedLessonIsSynchronous() {
        finishPackagedWordList();
        for (int restart = 0; restart < 2; ++restart) {
            {
                LoaderEvents events(loader());
                QStringList seenWhenFinished;
                loader().addEventListener(
                    BookDownLoad::LOAD_FINISH,
                    [&](Event&) {
                        loader().loadFinish();
                        seenWhenFinished = events.seen;
                    },
                    this, "probe");
                loader().startDownLoad(0, 2);
                QCOMPARE(events.seen, (QStringList{"decideDown", "loadFinish"}));
                QCOMPARE(seenWhenFinished, (QStringList{"decideDown", "loadFinish"}));
                QCOMPARE(recordsOf<LessonLine>(loader().allSubArray()).value(0).eSub(),
                         QStringLiteral("Bonjour"));
                QCOMPARE(loader().title(), QStringLiteral("问候"));
                loader().removeListenersOf(this);
            }
            BookDownLoad::resetForTests();
            env->reopenStore();
        }
    }

    // The companion-books page has rows and no slides: "loadFinish" 500 ms after "startLoad",
    // its rows under "101uiArray".
    void companionBooksPage() {
        LoaderEvents events(loader());
        loader().startDownLoad(0, 9);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad"}));
        env->fakes.scheduler->advance(BookDownLoad::finishDelayMs - 1);
        QCOMPARE(events.count("loadFinish"), 0);
        env->fakes.scheduler->advance(1);
        QCOMPARE(events.count("loadFinish"), 1);
        loader().loadFinish();
        QVERIFY(loader().msArray()->isEmpty());
        QVERIFY(loader().uiArray() == stored("101", "uiArray").toArray());
        QCOMPARE(loader().uiArray()->size(), 2);
        QCOMPARE(stored("101", "allDownLoadNum").toInt(), 0);
    }

    void publishedPosition_data() {
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<unsigned>("position");
        QTest::addColumn<bool>("hasNext");
        QTest::addColumn<bool>("hasPrivious");
        QTest::newRow("last word list") << 2u << 41u << false << true;
        QTest::newRow("first word list") << 2u << 0u << true << false;
        QTest::newRow("middle word list") << 2u << 5u << true << true;
        QTest::newRow("one-id table") << 9u << 0u << false << true;
        QTest::newRow("last grammar page") << 8u << 61u << false << true;
    }
    void publishedPosition() {
        QFETCH(unsigned, kind);
        QFETCH(unsigned, position);
        QFETCH(bool, hasNext);
        QFETCH(bool, hasPrivious);
        // Flags from an earlier publish must not linger.
        loader().startDownLoad(0, 1);
        loader().loadFinish();
        loader().startDownLoad(position, kind);
        loader().loadFinish();
        QCOMPARE(loader().hasNext(), hasNext);
        QCOMPARE(loader().hasPrivious(), hasPrivious);
    }

    void neighbours() {
        loader().startDownLoad(5, 2);
        loader().loadFinish();
        LoaderEvents events(loader(), false);
        loader().startDownLoad(9, 2); // asked, never published
        loader().playNext();
        QCOMPARE(loader().temJsonNum(), 6u);
        loader().playPrivious();
        QCOMPARE(loader().temJsonNum(), 4u);
        QCOMPARE(events.seen, (QStringList{"decideDown", "decideDown", "decideDown"}));
    }

    // "haveDownArray" holds per kind the finished ids; the loop moves to the next and wraps.
    void loopPlayAll() {
        finishPackagedWordList();
        ArrayPtr perKind = Array::create();
        for (int kind = 0; kind < 3; ++kind)
            perKind->append(Value(Array::create()));
        perKind->at(2).toArray()->replaceAll({"n1001", "n1002"});
        Config::per().setProperty("haveDownArray", Value(perKind));
        BookDownLoad::resetForTests(); // read when the loader is created
        loader().startDownLoad(0, 2);  // no listener: nothing loads
        loader().loadClass();
        LoaderEvents events(loader());
        loader().loopPlayAll();
        QCOMPARE(loader().jsonStr(), QStringLiteral("n1002"));
        QCOMPARE(events.seen, (QStringList{"startLoad"})); // no file for it here
        loader().loopPlayAll();
        QCOMPARE(loader().jsonStr(), QStringLiteral("n1001"));
        QCOMPARE(events.seen, (QStringList{"startLoad", "loadFinish"}));
    }

    // Cancelling within the 500 ms drops the pending "loadFinish"; the lesson is stored
    // finished and opens at once next time.
    void cleanAllDropsDelayedFinish() {
        LoaderEvents events(loader());
        loader().startDownLoad(0, 2);
        loader().cleanAll();
        env->fakes.scheduler->advance(2 * BookDownLoad::finishDelayMs);
        QCOMPARE(events.count("loadFinish"), 0);
        loader().startDownLoad(0, 2);
        QCOMPARE(events.count("loadFinish"), 1);
    }

    // One lesson at a time: a new lesson's request drops the delayed finish of the one before.
    void newLessonDropsDelayedFinishOfThePrevious() {
        LoaderEvents events(loader());
        loader().startDownLoad(0, 2);
        loader().startDownLoad(0, 9);
        env->fakes.scheduler->advance(2 * BookDownLoad::finishDelayMs);
        QCOMPARE(events.count("loadFinish"), 1);
        loader().loadFinish();
        QVERIFY(loader().msArray()->isEmpty()); // the companion page, not the word list
    }

    void stopDownLoad() {
        LoaderEvents events(loader());
        loader().startDownLoad(0, 2);
        loader().stopDownLoad();
        env->fakes.scheduler->advance(2 * BookDownLoad::finishDelayMs);
        QCOMPARE(events.seen, (QStringList{"decideDown", "startLoad", "stopDownLoad"}));
    }
};

QTEST_MAIN(TestBookDownLoad)
#include "tst_bookdownload.moc"
