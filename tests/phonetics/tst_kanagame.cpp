// The sound-matching game, driven by real presses on its tiles over the virtual clock and a
// scripted random source: tiles and shuffle, wrong picks and matches with their fades and
// sounds, the end of a game with its texts, stars and best time, and the rules page.
#include "core/Config.h"
#include "core/Random.h"
#include "core/Store.h"
#include "core/records/LessonLine.h"
#include "phonetics/ControlGame.h"
#include "phonetics/CustomButton.h"
#include "phonetics/CustomGameRender.h"
#include "phonetics/GameDescribe.h"
#include "phonetics/GameOverGroup.h"
#include "phonetics/GameTips.h"
#include "phonetics/KanaGame.h"
#include "phonetics/SureButton.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3Back.h"
#include "shell/Effect.h"
#include "shell/PictureBox.h"
#include "shell/TapLabel.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QtTest>
#include <memory>

namespace {
const QString kKey = QStringLiteral("kanaGame3score");

// Builds one item from three texts joined by "*", each of which becomes a tile. isNull() tells a
// missing explanation from an empty one, so without the second argument lSub is not set at all.
LessonLine item(const QString& texts, const QString& lSub = {}) {
    LessonLine line = LessonLine::create();
    line.setPractiseTxt(texts);
    if (!lSub.isNull()) line.setLSub(lSub);
    return line;
}

// items(2) gives "a0*b0*c0" and "a1*b1*c1". No text occurs twice, so cellOf() finds exactly the
// tile meant.
QList<LessonLine> items(int n) {
    QList<LessonLine> list;
    for (int i = 0; i < n; ++i)
        list.append(item(QStringLiteral("a%1*b%1*c%1").arg(i)));
    return list;
}

// The random source answers 0 every time: every draw takes the first element left.
void firstAlways() {
    Random::setSource([] { return 0.0; });
}

void press(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center());
}

void tap(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

class TestKanaGame : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;

    // The game takes its items and its score key from the shared ControlGame, so both are set
    // before the screen is built. With rulesSeen the stored flag skips the rules page; without it
    // the flag is left as it is, not cleared, so a flag kept from an earlier visit still counts.
    std::unique_ptr<KanaGame> openGame(const QList<LessonLine>& list, bool rulesSeen = true) {
        if (rulesSeen) Config::per().setProperty(GameDescribe::NO_GAME_TIPS, Value(true));
        ControlGame::getInstance().localAc = list;
        ControlGame::getInstance().localRecordStr = kKey;
        auto g = std::make_unique<KanaGame>();
        g->resize(414, 896);
        g->show();
        return g;
    }

    // Finds a tile by its text and returns null if there is none. A matched tile can still be
    // found, which lets a test look at it after its fade.
    CustomGameRender* cellOf(KanaGame& g, const QString& text) {
        for (CustomGameRender* c : g.cells())
            if (c->data().text == text) return c;
        return nullptr;
    }

    FakeScheduler& clock() { return *env->fakes.scheduler; }

    // How often a sound was loaded (packaged sounds load by their path in the package).
    int loads(const QString& name) const {
        int n = 0;
        for (const QString& line : std::as_const(sound->journal))
            if (line.startsWith(QLatin1String("load ")) && line.endsWith(name)) ++n;
        return n;
    }

    // Matches every item of a game made by openGame(items(n)).
    void matchAll(KanaGame& g, int n, int from = 0) {
        // Three presses, one for each text of an item, make a match. The clock does not move
        // between them, so the matching adds no time to the game, and the next item is pressed
        // while the last one still fades.
        for (int i = from; i < n; ++i)
            for (const char* p : {"a", "b", "c"})
                press(cellOf(g, QStringLiteral("%1%2").arg(QLatin1String(p)).arg(i)));
    }

private slots:
    // Runs before each test and each table row. Effects are made instant, but the flash and the
    // fade of the tiles still run on the virtual clock, as the tests below measure.
    void init() {
        env = std::make_unique<TestEnv>();
        TestEnv::useLanguage();
        sound = FakeSound::install();
        Effect::setInstant(true);
        firstAlways();
    }
    void cleanup() {
        // The random source is global, so the scripted one is taken out before the next test.
        Random::setSource({});
        env.reset();
        sound.reset();
    }

    void tilesAndShuffle_data() {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("firstTile");
        // With the first index always drawn, the items keep their order and the shuffle takes
        // the tiles in order; past twelve items only the first twelve are drawn.
        QTest::newRow("three items") << 3 << 9 << "a0";
        // The limit itself: 12 items give 12 * 3 = 36 tiles, the same number as the 20 items
        // below, which would give 60 if all were drawn.
        QTest::newRow("twelve items") << 12 << 36 << "a0";
        QTest::newRow("twenty items, twelve drawn") << 20 << 36 << "a0";
    }
    void tilesAndShuffle() {
        QFETCH(int, itemCount);
        QFETCH(int, tiles);
        QFETCH(QString, firstTile);
        const QList<GameTile> t = ControlGame::buildTiles(items(itemCount));
        QCOMPARE(t.size(), tiles);
        QCOMPARE(t.first().text, firstTile);
        QSet<QString> items;
        for (const GameTile& g : t)
            items.insert(g.partentObj.practiseTxt());
        QCOMPARE(items.size(), tiles / 3);
    }

    void drawsPastTheLimitAtRandom() {
        // The last index left is always drawn: the items chosen are the last twelve, newest
        // first, and the shuffle reverses the tiles.
        Random::setSource([] { return 0.999; });
        // From items 0 to 14 the draws take 14, 13 and so on down to 3, so the tiles run from a14,
        // b14, c14 to a3, b3, c3. Taking the last one each time turns that round: c3 comes first
        // and a14 last, and items 0 to 2 are left out.
        const QList<GameTile> t = ControlGame::buildTiles(items(15));
        QCOMPARE(t.size(), 36);
        QCOMPARE(t.first().text, QStringLiteral("c3"));
        QCOMPARE(t.last().text, QStringLiteral("a14"));
        QSet<QString> texts;
        for (const GameTile& g : t)
            texts.insert(g.text);
        QVERIFY(!texts.contains(QStringLiteral("a0")) && !texts.contains(QStringLiteral("a2")));
    }

    void wrongPickFlashesAndCounts() {
        auto g = openGame({item(QStringLiteral("[a]*a*ami"), QStringLiteral("[a] 的拼写：a、à")),
                           item(QStringLiteral("[i]*i*lit"))});
        CustomGameRender* a = cellOf(*g, QStringLiteral("[a]"));
        CustomGameRender* i = cellOf(*g, QStringLiteral("lit"));
        press(a);
        QVERIFY(a->isTapped());
        QCOMPARE(a->selectOpacity(), 1.0);
        press(a); // a tapped tile takes no second tap
        QCOMPARE(ControlGame::getInstance().tapped().size(), 1);
        // The second tile belongs to another item, so the pick is judged at once, without waiting
        // for a third: one wrong pick is counted and the list of tapped tiles is emptied.
        press(i);
        QCOMPARE(ControlGame::getInstance().wrongNum(), 1u);
        QVERIFY(ControlGame::getInstance().tapped().isEmpty());
        QCOMPARE(a->labelColor(), QColor(Qt::black));
        QVERIFY(!a->isTapped() && !i->isTapped());
        // The hint explains the first tile's item.
        QVERIFY(g->resultGroup->isVisible());
        QCOMPARE(g->resultGroup->explain->text(), QStringLiteral("[a] 的拼写：a、à"));
        // The flash runs for 500 ms on the virtual clock.
        clock().advance(250);
        QVERIFY(ControlGame::getInstance().isFading());
        QVERIFY(a->selectOpacity() > 0.4 && a->selectOpacity() < 0.6);
        clock().advance(270);
        QVERIFY(!ControlGame::getInstance().isFading());
        QCOMPARE(a->selectOpacity(), 0.0);
        // No sound for a wrong pick; both tiles take taps again.
        QCOMPARE(loads(QStringLiteral("Music/2.mp3")), 0);
        press(i);
        QVERIFY(i->isTapped());
        // The hint's button hides it.
        tap(g->resultGroup->sureBtn->tapArea());
        QVERIFY(!g->resultGroup->isVisible());
    }

    void hintWithoutExplanationShowsTheTexts() {
        auto g = openGame({item(QStringLiteral("[u]*ou*vous")), item(QStringLiteral("[y]*u*tu"))});
        press(cellOf(*g, QStringLiteral("ou")));
        press(cellOf(*g, QStringLiteral("tu")));
        // Without lSub the hint shows the first tile's item as stored, asterisks included.
        QCOMPARE(g->resultGroup->explain->text(), QStringLiteral("[u]*ou*vous"));
    }

    void matchFadesWithItsSound() {
        // Two items are needed: matching the only item left would end the game, and the end sound
        // would then play in place of the match sound.
        auto g = openGame(items(2));
        press(cellOf(*g, QStringLiteral("c0")));
        press(cellOf(*g, QStringLiteral("a0")));
        // Two tiles of the same item are neither wrong nor right yet. The third decides, and the
        // order c, a, b does not matter.
        QCOMPARE(ControlGame::getInstance().wrongNum(), 0u);
        press(cellOf(*g, QStringLiteral("b0")));
        QCOMPARE(ControlGame::getInstance().rightNum(), 1u);
        CustomGameRender* c = cellOf(*g, QStringLiteral("c0"));
        QCOMPARE(c->look(), CustomGameRender::Look::Matched);
        QCOMPARE(loads(ControlGame::MATCH_SOUND), 1);
        // Half way at 500 ms and gone by 1020 ms: the fade of a match lasts about 1000 ms, twice
        // the flash of a wrong pick.
        clock().advance(500);
        QVERIFY(c->labelOpacity() > 0.4 && c->labelOpacity() < 0.6);
        clock().advance(520);
        QCOMPARE(c->labelOpacity(), 0.0);
        press(c); // a matched tile takes no tap
        QVERIFY(ControlGame::getInstance().tapped().isEmpty());
    }

    // A stored value of 0 stands for no best time. Otherwise the new time must be lower to be
    // kept: 125 replaces 130, 125 against 125 is no record, and 3725 leaves 60 in place.
    void perfectGameTimeAndBest_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        QTest::newRow("first time") << 0 << 125 << "闯关成功，已解锁下一关！\n耗时：02:05" << 125;
        QTest::newRow("faster") << 130 << 125 << "新纪录：02:05" << 125;
        QTest::newRow("equal") << 125 << 125 << "耗时：02:05" << 125;
        QTest::newRow("slower") << 60 << 3725 << "耗时：62:05" << 60;
    }
    void perfectGameTimeAndBest() {
        QFETCH(int, stored);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QFETCH(int, kept);
        if (stored) {
            Config::per().setProperty(kKey, Value(stored));
            Config::per().save();
        }
        auto g = openGame(items(3));
        // The 400 ms are part of a second and must not show: 125400 ms count as 125 s. The rules
        // page is skipped here, so the time runs from the opening of the screen.
        clock().advance(qint64(seconds) * 1000 + 400);
        sound->journal.clear();
        matchAll(*g, 3);
        QVERIFY(g->gameOverGroup->isVisible());
        QCOMPARE(g->gameOverGroup->resultLabel->text(), text);
        QCOMPARE(g->gameOverGroup->resultImg->source(), QStringLiteral("Asset/Game/GamePicture/star.png"));
        QCOMPARE(Config::per().getProperty(kKey).toInt(), kept);
        // The last match plays no match sound: the music stops and the end sound plays.
        QCOMPARE(loads(ControlGame::MATCH_SOUND), 2);
        QCOMPARE(loads(ControlGame::FINISH_SOUND), 1);
        // Kept on disk, not only in memory.
        env->reopenStore();
        QCOMPARE(Config::per().getProperty(kKey).toInt(), kept);
    }

    // One wrong pick already makes the result a failure without a time. 1 and 2 both give four
    // stars, from there each further one costs a star, and from 6 on the picture is the empty one.
    void wrongPicksEndWithoutTime_data() {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("stars");
        QTest::newRow("1") << 1 << "starFour.png";
        QTest::newRow("2") << 2 << "starFour.png";
        QTest::newRow("3") << 3 << "starThree.png";
        QTest::newRow("4") << 4 << "starTwo.png";
        QTest::newRow("5") << 5 << "starOne.png";
        QTest::newRow("6") << 6 << "starEmpty.png";
        QTest::newRow("9") << 9 << "starEmpty.png";
    }
    void wrongPicksEndWithoutTime() {
        QFETCH(int, wrong);
        QFETCH(QString, stars);
        auto g = openGame(items(2));
        for (int n = 0; n < wrong; ++n) {
            // a0 and a1 belong to different items, so each round adds one wrong pick. The clock
            // stands still, so later rounds press tiles whose flash is still running.
            press(cellOf(*g, QStringLiteral("a0")));
            press(cellOf(*g, QStringLiteral("a1")));
        }
        matchAll(*g, 2);
        QCOMPARE(g->gameOverGroup->resultLabel->text(), QStringLiteral("闯关失败，再接再厉！"));
        QCOMPARE(g->gameOverGroup->resultImg->source(), QStringLiteral("Asset/Game/GamePicture/") + stars);
        QVERIFY(!Config::per().hasProperty(kKey));
        QCOMPARE(loads(ControlGame::NORMAL_SOUND), 1);
    }

    void timeText_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "00:00";
        QTest::newRow("9") << qint64(9) << "00:09";
        QTest::newRow("60") << qint64(60) << "01:00";
        QTest::newRow("125") << qint64(125) << "02:05";
        // Minutes do not turn into hours: 3725 = 62 * 60 + 5 gives 62:05, and the 6000 s below
        // need three digits for the minutes.
        QTest::newRow("3725") << qint64(3725) << "62:05";
        QTest::newRow("6000") << qint64(6000) << "100:00";
    }
    void timeText() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ControlGame::timeText(seconds), text);
    }

    void musicDuringTheGame() {
        auto g = openGame(items(2));
        CustomPlayMp3Back& music = CustomPlayMp3Back::getStance();
        QCOMPARE(music.volume(), 0.5);
        QCOMPARE(music.mp3Url(), ControlGame::BACK_MUSIC);
        FakeSoundOutput* out = sound->lastSound();
        QVERIFY(out);
        out->completeLoad(30000);
        QVERIFY(out->isPlaying());
        QCOMPARE(out->loops(), 100);
        QCOMPARE(out->volume(), 0.5);
        matchAll(*g, 2);
        QVERIFY(!out->isPlaying());
        // Playing again starts the clock, the tiles and the music anew.
        clock().advance(40000);
        tap(g->gameOverGroup->againBtn);
        QVERIFY(!g->gameOverGroup->isVisible());
        QCOMPARE(ControlGame::getInstance().rightNum(), 0u);
        QCOMPARE(g->tileCount(), 6);
        QVERIFY(sound->lastSound()->address().endsWith(QStringLiteral("Music/6.mp3")));
        clock().advance(3000);
        matchAll(*g, 2);
        // The clock did not move during the first game, yet 3 is kept: a time of 0 does not stand
        // as a best time that 3 s would fail to beat.
        QCOMPARE(Config::per().getProperty(kKey).toInt(), 3);
        // Continue learning closes the screen; the owner's clean-up stops the music.
        bool closed = false;
        g->addEventListener(KanaGame::CLOSE_EVENT, [&](Event&) { closed = true; });
        // The tap sends the close event but leaves the screen in place; the owner, here the test,
        // then calls backClean().
        tap(g->gameOverGroup->learnBtn);
        QVERIFY(closed);
        g->backClean();
        QVERIFY(music.mp3Url().isEmpty() || !sound->lastSound() || !sound->lastSound()->isPlaying());
    }

    void rulesPageAndNoGameTips() {
        {
            auto g = openGame(items(2), false);
            QVERIFY(g->gameTips->isVisible());
            QCOMPARE(g->tileCount(), 0); // no game before the rules are read
            // Back on the rules page closes the screen; no music has played.
            bool closed = false;
            g->addEventListener(KanaGame::CLOSE_EVENT, [&](Event&) { closed = true; });
            g->androidBack();
            QVERIFY(closed);
            QVERIFY(sound->journal.isEmpty());
        }
        {
            // The start button opens the game but stores nothing, so the next visit shows the
            // rules again; noTipsBtn both opens the game and stores the flag.
            auto g = openGame(items(2), false);
            tap(g->gameTips->startBtn->tapArea());
            QVERIFY(!g->gameTips->isVisible());
            QCOMPARE(g->tileCount(), 6);
            QVERIFY(!Config::per().hasProperty(GameDescribe::NO_GAME_TIPS));
        }
        {
            auto g = openGame(items(2), false);
            QVERIFY(g->gameTips->isVisible());
            tap(g->gameTips->noTipsBtn);
            QCOMPARE(g->tileCount(), 6);
        }
        env->reopenStore();
        QVERIFY(Config::per().getProperty(GameDescribe::NO_GAME_TIPS).toBool());
        // Passing false keeps openGame() from setting the flag itself, so the rules page can only
        // be skipped through the value read back from the store.
        auto g = openGame(items(2), false);
        QVERIFY(!g->gameTips->isVisible());
        QCOMPARE(g->tileCount(), 6);
    }

    void closeCrossAndFiller() {
        auto g = openGame({item(QStringLiteral("[o]*au*...")), item(QStringLiteral("[e]*é*été"))});
        CustomGameRender* filler = cellOf(*g, QStringLiteral("..."));
        QCOMPARE(filler->look(), CustomGameRender::Look::Filler);
        press(filler);
        QVERIFY(ControlGame::getInstance().tapped().isEmpty());
        bool closed = false;
        g->addEventListener(KanaGame::CLOSE_EVENT, [&](Event&) { closed = true; });
        tap(g->closeArea);
        QVERIFY(closed);
    }

    void screenGoneMidFlash() {
        // The screen is removed while a flash runs: the rules forget it and its tiles.
        auto g = openGame(items(2));
        press(cellOf(*g, QStringLiteral("a0")));
        press(cellOf(*g, QStringLiteral("a1")));
        QVERIFY(ControlGame::getInstance().isFading());
        g.reset();
        QVERIFY(!ControlGame::getInstance().isFading());
        QVERIFY(!ControlGame::getInstance().gameGroup());
        // The flash would have ended at 500 ms. Moving past that runs whatever is still scheduled,
        // so a callback that kept a deleted tile would be reached here.
        clock().advance(1000);
    }
};

QTEST_MAIN(TestKanaGame)
#include "tst_kanagame.moc"
