// The phonetics controller's culture levels and its sound lesson assemblies, over a small road
// of its own (data/gameroad: a culture chapter, four sound levels, a second culture chapter)
// and the shipped sound lessons 0 to 2: the culture page for "learn" (the later chapter's level
// stays unlit), the culture exam for "practise"; the matching game gathered from the slide
// groups of stored lessons, chained from the game of the lesson before, topped up to 12 items
// from the earlier lessons in their shuffled order, closed like any panel and restored after a
// restart; the break-through and the sound exam gathered and kept; and the shipped lessons,
// whose slide groups are empty, giving none of them anything: nothing opens, nothing is stored,
// the road takes taps.
#include "RoadRig.h"
#include "core/Random.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "core/records/RoadLevel.h"
#include "exam/ListBuilder.h"
#include "lesson/CustomUI.h"
#include "phonetics/ControlGame.h"
#include "phonetics/GameDescribe.h"
#include "phonetics/HomeButton.h"
#include "phonetics/KanaGame.h"
#include "phonetics/KanaView.h"
#include "phonetics/LearnKana.h"
#include "phonetics/PControlData.h"
#include "phonetics/PDownLoad.h"
#include "phonetics/PhoneticExamAs.h"
#include "phonetics/PhoneticRunner.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/MoveEffect.h"
#include "shell/ProgressGroup.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "textbook/LessonCache.h"
#include "textbook/PlayGroup.h"

#include <QDirIterator>
#include <QSet>
#include <QtTest>

namespace {

using namespace rig;

/// The small road's package: the shipped text table, navigator and first three sound lessons
/// (their lines are example words only), with the road and the culture lessons of the fixture.
struct GamePackage {
    QTemporaryDir dir;
    GamePackage() {
        const QString shipped = TestEnv::assetsDir();
        for (const char* f : {"language.xml", "XML/navigator.xml", "XML/kana/372.xml", "XML/kana/373.xml",
                              "XML/kana/374.xml"})
            copy(shipped + u'/' + QString::fromLatin1(f), QString::fromLatin1(f));
        const QString fixture = TestEnv::testDataDir() + QStringLiteral("/gameroad");
        QDirIterator it(fixture, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            copy(from, QDir(fixture).relativeFilePath(from));
        }
    }
    void copy(const QString& from, const QString& to) const {
        QDir().mkpath(QFileInfo(dir.filePath(to)).path());
        QVERIFY2(QFile::copy(from, dir.filePath(to)), qPrintable(from));
    }
    QString path() const { return dir.path(); }
};

/// Items of the matching game by sound lesson (0 to 3): the word's sounds, the word and its
/// meaning, one item per slide group.
const QList<QStringList> kItems = {
    {"[li]*lit*床", "[il]*île*岛", "[stilo]*stylo*钢笔", "[midi]*midi*中午"},
    {"[ete]*été*夏天", "[ne]*nez*鼻子", "[kafe]*café*咖啡", "[kle]*clé*钥匙"},
    {"[mɛr]*mère*母亲", "[tɛt]*tête*头", "[lɛ]*lait*牛奶", "[nɛʒ]*neige*雪"},
    {"[ami]*ami*朋友", "[tabl]*table*桌子", "[ʃa]*chat*猫", "[salad]*salade*沙拉"},
};

QString lessonKey(int index) {
    return QStringLiteral("cn") + PDownLoad::lessonIdAt(PDownLoad::KANNA_LEARN, unsigned(index), "dj");
}

/// Sound lesson `index` in the store, its slide groups holding one line each: complete, or
/// (with a sound address) with the first line's sound still to download.
void storeLessonWithGroups(int index, const QString& soundToFetch = {}) {
    const LessonCache keys(lessonKey(index));
    ArrayPtr groups = Array::create();
    ArrayPtr queue = Array::create();
    for (const QString& item : kItems.at(index)) {
        LessonLine line = LessonLine::create();
        line.setPractiseTxt(item);
        line.setESub(item.section(u'*', 1, 1));
        if (!soundToFetch.isEmpty() && queue->isEmpty()) {
            line.setMp3Server(soundToFetch);
            line.setSaveUrl(keys.key(QStringLiteral("/slideShow/sound/chat.mp3")));
            queue->append(line.value());
        }
        ArrayPtr group = Array::create();
        group->append(line.value());
        groups->append(Value(group));
    }
    Store& store = Config::per();
    store.setProperty(keys.key(LessonCache::msArray), Value(groups));
    store.setProperty(keys.key(LessonCache::pvArray), Value(Array::create()));
    store.setProperty(keys.key(LessonCache::allSubArray), Value(Array::create()));
    if (queue->isEmpty()) {
        store.setProperty(keys.key(LessonCache::loadFinish), LessonCache::finish);
    } else {
        store.setProperty(keys.key(LessonCache::mp3Array), Value(queue));
        store.setProperty(keys.key(LessonCache::pictureArray), Value(Array::create()));
        store.setProperty(keys.key(LessonCache::allDownLoadNum), 1);
        store.setProperty(keys.key(LessonCache::haveDownLoadNum), 0);
    }
    store.save();
}

/// Takes a stored lesson away, so that asking for it again would read its file.
void forgetLesson(int index) {
    Config::per().deleteProperty(LessonCache(lessonKey(index)).key(LessonCache::msArray));
    Config::per().deleteProperty(LessonCache(lessonKey(index)).key(LessonCache::loadFinish));
}

QStringList textsOf(const ArrayPtr& lines) {
    QStringList out;
    for (const LessonLine& l : recordsOf<LessonLine>(lines))
        out << l.practiseTxt();
    return out;
}
QStringList textsOf(const QList<LessonLine>& lines) {
    QStringList out;
    for (const LessonLine& l : lines)
        out << l.practiseTxt();
    return out;
}
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}
QSet<const Object*> nodesOf(const ArrayPtr& lines) {
    QSet<const Object*> out;
    for (const Value& v : lines->items())
        out.insert(v.toObject().get());
    return out;
}

ObjectPtr gameRecord(int lesson) {
    return Config::per().getProperty(PControlData::kanaGameKey(quint32(lesson))).toObject();
}
ArrayPtr listIn(const ObjectPtr& record, const char* name) {
    return record ? record->get(QString::fromLatin1(name)).toArray() : nullptr;
}

/// The culture level of a chapter position.
HomeButton* culture(const Road& r, int classNum) {
    for (HomeButton* b : r.view->buttons())
        if (b->btnData.type() == RoadLevel::CULTURE && b->btnData.classNum() == classNum) return b;
    return nullptr;
}

} // namespace

class TestPControlGame : public QObject {
    Q_OBJECT
    std::unique_ptr<GamePackage> package;
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;

    void advance(int ms = 0) { env->fakes.scheduler->advance(ms); }
    /// Lets the loader's deferred finishes run.
    void settle() {
        for (int i = 0; i < 10; ++i)
            advance(0);
    }
    void start() {
        sound = FakeSound::install();
        TestEnv::useLanguage();
    }
    /// Starts an assembly for the sound level of a lesson: "game" (a balloon action other than
    /// "learn"), "break" (asked for on the level after it) or "exam" (the sound exam of the
    /// current level).
    void assemble(const Road& r, const QString& assembly, int kanaNum) {
        HomeButton* level = r.level(kanaNum);
        QVERIFY(level);
        if (assembly == QLatin1String("game")) {
            ctl().decideData(level, level->btnData, PControlData::PRACTISE);
        } else if (assembly == QLatin1String("break")) {
            HomeButton* tapped = r.level(kanaNum + 1);
            QVERIFY(tapped);
            ctl().decideData(tapped, tapped->btnData, PControlData::LEARN, true);
        } else {
            ctl().homeBtn = level;
            ctl().localObj = level->btnData;
            ctl().creatKanaExam();
        }
        settle();
    }
    KanaGame* openGame(const Road& r, int kanaNum) {
        assemble(r, QStringLiteral("game"), kanaNum);
        return ctl().kanaGame();
    }
    void closeGame(const Road& r) {
        QPointer<KanaGame> game = ctl().kanaGame();
        QVERIFY(game);
        game->androidBack();
        QVERIFY(!r.view->playGroup->isOpen());
        QTRY_VERIFY(!game);
        QVERIFY(r.view->playGroup->isEmpty());
        QVERIFY(!ctl().hasClick);
        QVERIFY(!ControlGame::getInstance().gameGroup());
    }

private slots:
    void init() {
        package = std::make_unique<GamePackage>();
        env = std::make_unique<TestEnv>(package->path());
        start();
        MoveEffect::setInstant(true);
    }
    void cleanup() {
        Random::setSource({});
        PControlData::resetForTests();
        env.reset();
        package.reset();
    }

    void gameGatheredChainedToppedUpAndRestored();
    void gameOpensUnderTheOverlay();
    void cultureLevels_data();
    void cultureLevels();
    void assembliesKeepWhatTheyGather_data();
    void assembliesKeepWhatTheyGather();
    void emptySlideGroupsOpenNothing_data();
    void emptySlideGroupsOpenNothing();
};

void TestPControlGame::gameGatheredChainedToppedUpAndRestored() {
    for (int i = 0; i < 4; ++i)
        storeLessonWithGroups(i);
    Config::per().setProperty(GameDescribe::NO_GAME_TIPS, true);
    Random::setSource([] { return 0.5; });
    ControlGame& rules = ControlGame::getInstance();
    {
        Road r;
        // Lesson 1: its own lines now, those of lesson 0 before.
        KanaGame* game = openGame(r, 1);
        QVERIFY(game);
        QCOMPARE(ctl().nowType, PControlData::CREATE_KANA_GAME);
        QCOMPARE(r.view->playGroup->firstChild(), game);
        QVERIFY(r.view->playGroup->isOpen());
        QVERIFY(game->isVisible());
        QCOMPARE(game->size(), r.view->size());
        const ObjectPtr first = gameRecord(1);
        QVERIFY(first);
        QCOMPARE(textsOf(listIn(first, "now")), kItems.at(1));
        QCOMPARE(sorted(textsOf(listIn(first, "pre"))), sorted(kItems.at(0)));
        QCOMPARE(rules.localRecordStr, QStringLiteral("kanaGame1score"));
        // The game takes copies of the level's own lines, then the earlier ones in the order
        // the record keeps them.
        QCOMPARE(textsOf(rules.localAc), kItems.at(1) + textsOf(listIn(first, "pre")));
        QVERIFY(rules.localAc.first().object() != listIn(first, "now")->at(0).toObject());
        QCOMPARE(game->tileCount(), 8 * 3);
        closeGame(r);

        // Lesson 2 goes on from the record of lesson 1: its lines are taken over, not loaded
        // again, so none comes twice.
        const QSet<const Object*> earlier = nodesOf(listIn(first, "pre")) + nodesOf(listIn(first, "now"));
        QVERIFY(openGame(r, 2));
        const ObjectPtr second = gameRecord(2);
        QCOMPARE(textsOf(listIn(second, "now")), kItems.at(2));
        QCOMPARE(nodesOf(listIn(second, "pre")), earlier);
        QCOMPARE(listIn(second, "pre")->size(), 8);
        QCOMPARE(textsOf(rules.localAc), kItems.at(2) + textsOf(listIn(second, "pre")));
        closeGame(r);

        // Lesson 3: 12 earlier lines, of which the first 8 in their new order top the game up
        // to 12 items; the record keeps that order.
        const QStringList chained = textsOf(listIn(second, "pre")) + textsOf(listIn(second, "now"));
        QVERIFY(openGame(r, 3));
        const ObjectPtr third = gameRecord(3);
        const QStringList pre = textsOf(listIn(third, "pre"));
        QCOMPARE(sorted(pre), sorted(chained));
        QVERIFY(pre != chained);
        QCOMPARE(rules.localAc.size(), ControlGame::kMaxItems);
        QCOMPARE(textsOf(rules.localAc), kItems.at(3) + pre.mid(0, 8));
        QCOMPARE(rules.localRecordStr, QStringLiteral("kanaGame3score"));
        closeGame(r);
    }

    // After a restart the stored record opens the game without loading a lesson.
    PControlData::resetForTests();
    env->restart(package->path());
    start();
    forgetLesson(3);
    Road again;
    KanaGame* game = openGame(again, 3);
    QVERIFY(game);
    QCOMPARE(textsOf(ControlGame::getInstance().localAc).mid(0, 4), kItems.at(3));
    QCOMPARE(ControlGame::getInstance().localAc.size(), ControlGame::kMaxItems);
    QVERIFY(!Config::per().hasProperty(LessonCache(lessonKey(3)).key(LessonCache::msArray)));
    QVERIFY(again.view->progress->isHidden());
}

void TestPControlGame::gameOpensUnderTheOverlay() {
    TestHttpServer server;
    server.setRoot(qEnvironmentVariable("PARLINO_SOURCE_DIR") + QStringLiteral("/media"));
    QVERIFY(server.start());
    const QString path = QStringLiteral("/newClass/375/slideShow/sound/chat.mp3");
    for (int i = 0; i < 3; ++i)
        storeLessonWithGroups(i);
    storeLessonWithGroups(3, server.baseUrl() + path);
    Config::per().setProperty(GameDescribe::NO_GAME_TIPS, true);
    Road r;
    HomeButton* b = r.level(3);
    ctl().decideData(b, b->btnData, PControlData::PRACTISE);
    settle();
    // The level's own lesson still has a sound to fetch: the overlay is up over the raised
    // area, and the game comes once the sound is in.
    QVERIFY(ctl().isStart);
    QVERIFY(r.view->progress->isVisible());
    QTRY_VERIFY(ctl().kanaGame());
    QVERIFY(server.requestedPaths().contains(path));
    QCOMPARE(textsOf(listIn(gameRecord(3), "now")), kItems.at(3));
    QCOMPARE(textsOf(ControlGame::getInstance().localAc).mid(0, 4), kItems.at(3));
    // The overlay fades out over the game, and the road takes the game's cross and Back.
    QVERIFY(!ctl().hasClick);
    QTRY_VERIFY(r.view->progress->isHidden());
    QVERIFY(r.view->playGroup->isOpen());
    QVERIFY(ctl().kanaGame()->isVisible());
    closeGame(r);
}

void TestPControlGame::cultureLevels_data() {
    QTest::addColumn<int>("classNum");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("nowType");
    QTest::addColumn<QString>("opens"); // "page", "run" or ""
    QTest::addColumn<int>("slides");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<bool>("marked");
    // The first chapter's culture level opens its page for "learn" only, and lights.
    QTest::newRow("first chapter, learn") << 0 << "learn"
                                          << "normalCulture"
                                          << "page" << 3 << true << true;
    QTest::newRow("first chapter, practise") << 0 << "practise"
                                             << "normalCulture"
                                             << "" << 0 << false << false;
    // A later one stays unlit on its page (the course "dj"); its exam lights it only when passed.
    QTest::newRow("later chapter, learn") << 2 << "learn"
                                          << "learnCulture"
                                          << "page" << 4 << false << true;
    QTest::newRow("later chapter, practise") << 2 << "practise"
                                             << "cultureExam"
                                             << "run" << 4 << false << false;
}

void TestPControlGame::cultureLevels() {
    QFETCH(int, classNum);
    QFETCH(QString, action);
    QFETCH(QString, nowType);
    QFETCH(QString, opens);
    QFETCH(int, slides);
    QFETCH(bool, lit);
    QFETCH(bool, marked);
    Road r;
    HomeButton* level = culture(r, classNum);
    QVERIFY(level);
    HomeButton* lastBefore = ctl().lastBtn;
    ctl().decideData(level, level->btnData, action);
    settle();
    QCOMPARE(ctl().nowType, nowType);
    QWidget* panel = r.view->playGroup->firstChild();
    if (opens.isEmpty()) {
        QVERIFY(!panel);
        QVERIFY(!ctl().hasClick);
        QVERIFY(!r.view->playGroup->isOpen());
    } else if (opens == QLatin1String("page")) {
        auto* page = dynamic_cast<CustomUI*>(panel);
        QVERIFY(page);
        QCOMPARE(page->uiType, CustomUI::CULTURE);
        QCOMPARE(page->slideCount(), slides);
        QCOMPARE(page->findChildren<QWidget*>(QStringLiteral("wordSound")).size(), slides);
        QCOMPARE(page->size(), r.view->size());
    } else {
        auto* runner = dynamic_cast<PhoneticExam::ExamGroup*>(panel);
        QVERIFY(runner);
        QCOMPARE(PhoneticExam::ExamAs::startExamType, PhoneticExam::RunType::CULTURE);
        // One writing item per slide, then the ordering of all of them; the rules come first.
        QCOMPARE(runner->core().itemCount(), slides + 1);
        QVERIFY(!runner->gameTips()->isHidden());
    }
    if (panel) {
        QVERIFY(r.view->playGroup->isOpen());
        QTRY_VERIFY(!ctl().hasClick || opens == QLatin1String("run"));
    }
    QCOMPARE(level->btnData.btnState() == RoadLevel::HAD_LEARN, lit);
    QCOMPARE(ctl().lastBtn.data() == level, marked);
    if (!marked) QCOMPARE(ctl().lastBtn.data(), lastBefore);
    if (!panel) return;

    // Closed like every panel of the play area.
    QPointer<QWidget> gone = panel;
    if (auto* back = dynamic_cast<IAndroidBack*>(panel)) back->androidBack();
    QTRY_VERIFY(!gone);
    QVERIFY(r.view->playGroup->isEmpty());
    QVERIFY(!ctl().hasClick);
}

void TestPControlGame::assembliesKeepWhatTheyGather_data() {
    QTest::addColumn<QString>("assembly");
    QTest::addColumn<QStringList>("keys");
    // Both gather the lessons before the level of lesson 2: lessons 0 and 1.
    QTest::newRow("break-through") << "break" << QStringList{"cnbreakKana2"};
    QTest::newRow("sound exam") << "exam" << QStringList{"cnkanaExam2", "cnkanaExamMp32"};
}

void TestPControlGame::assembliesKeepWhatTheyGather() {
    QFETCH(QString, assembly);
    QFETCH(QStringList, keys);
    for (int i = 0; i < 4; ++i)
        storeLessonWithGroups(i);
    Road r;
    assemble(r, assembly, 2);
    QCOMPARE(ctl().bookNum, 2u);
    for (const QString& key : keys) {
        const ArrayPtr stored = Config::per().getProperty(key).toArray();
        QVERIFY2(stored, qPrintable(key));
        QCOMPARE(sorted(textsOf(stored)), sorted(kItems.at(0) + kItems.at(1)));
    }
    if (assembly == QLatin1String("break")) {
        QCOMPARE(ctl().nowType, PControlData::BREAK_KANA_EXAM);
        QCOMPARE(ctl().homeBtn.data(), r.level(2));
        auto* runner = dynamic_cast<PhoneticExam::ExamGroup*>(r.view->playGroup->firstChild());
        QVERIFY(runner);
        QCOMPARE(PhoneticExam::ExamAs::startExamType, PhoneticExam::RunType::BREAK_KANA);
        QVERIFY(runner->core().breakTipShown());
        QVERIFY(runner->core().itemCount() > 0);
        QPointer<QWidget> gone = runner;
        runner->dispatchEvent(PhoneticExam::ExamGroup::CLOSE_EVENT);
        QTRY_VERIFY(!gone);
    } else {
        // It opens as the chapter exam does.
        QCOMPARE(ctl().nowType, RoadLevel::EXAM);
    }
    QTRY_VERIFY(r.view->playGroup->isEmpty());

    // The next time the stored lists are taken as they are: no lesson is loaded again.
    QList<ArrayPtr> before;
    for (const QString& key : keys)
        before << Config::per().getProperty(key).toArray();
    forgetLesson(0);
    forgetLesson(1);
    assemble(r, assembly, 2);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(Config::per().getProperty(keys.at(i)).toArray(), before.at(i));
    QVERIFY(!Config::per().hasProperty(LessonCache(lessonKey(0)).key(LessonCache::msArray)));
}

void TestPControlGame::emptySlideGroupsOpenNothing_data() {
    QTest::addColumn<QString>("assembly");
    QTest::addColumn<int>("kanaNum");
    QTest::addColumn<QStringList>("keys");
    // Each loads lessons 0 and 1.
    QTest::newRow("matching game") << "game" << 1 << QStringList{"cnkanaGame1"};
    QTest::newRow("break-through") << "break" << 2 << QStringList{"cnbreakKana2"};
    QTest::newRow("sound exam") << "exam" << 2 << QStringList{"cnkanaExam2", "cnkanaExamMp32"};
}

void TestPControlGame::emptySlideGroupsOpenNothing() {
    QFETCH(QString, assembly);
    QFETCH(int, kanaNum);
    QFETCH(QStringList, keys);
    Road r;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("give the .* no line")));
    assemble(r, assembly, kanaNum);
    // The shipped lessons were read through the loader: their lines are example words only.
    for (int i : {0, 1})
        QVERIFY(Config::per().hasProperty(LessonCache(lessonKey(i)).key(LessonCache::msArray)));
    QVERIFY(r.view->playGroup->isEmpty());
    QVERIFY(!r.view->playGroup->isOpen());
    QVERIFY(r.view->progress->isHidden());
    QVERIFY(!ctl().kanaGame());
    QVERIFY(!ctl().hasClick);
    for (const QString& key : keys)
        QVERIFY2(!Config::per().hasProperty(key), qPrintable(key));

    // The road takes the next tap.
    HomeButton* lesson = r.level(0);
    ctl().decideData(lesson, lesson->btnData, PControlData::LEARN);
    settle();
    QVERIFY(ctl().learnKana());
}

QTEST_MAIN(TestPControlGame)
#include "tst_pcontrolgame.moc"
