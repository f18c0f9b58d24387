// The letter chart: rows drawn by the renderer their pictures ask for, the dot of a downloaded
// lesson, a card tap through the download to the letter lesson screen with the card marked
// and saved, a video card that asks for nothing, the two tabs, the video rows (decorator, the
// name played, the address handed to the side menu, the star), and the Back chain.
#include "ScreenStack.h"
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/CardAlphaRef.h"
#include "core/records/HomeSection.h"
#include "core/records/VideoEntry.h"
#include "lesson/VideoGroup.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomAdvertise.h"
#include "shell/Effect.h"
#include "shell/PictureBox.h"
#include "shell/ScreenRegistry.h"
#include "shell/SlideBar.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/ViewNavigator.h"
#include "support/MediaServer.h"
#include "support/TestEnv.h"
#include "support/TestMedia.h"
#include "textbook/DownLoadGroup.h"
#include "textbook/TouchScrollArea.h"
#include "threestep/CardGroup.h"
#include "threestep/ControlData.h"
#include "threestep/CustomIconItemRenderer.h"
#include "threestep/DownLoad.h"
#include "threestep/FrenchPhoneticView.h"
#include "threestep/LessonStep.h"
#include "threestep/LessonTabsView.h"
#include "threestep/ListWordView.h"
#include "threestep/PhoneticRowRender.h"
#include "threestep/RecordView.h"
#include "threestep/StepTabBar.h"
#include "threestep/ThreeStepScreens.h"
#include "threestep/WordChooseGroup.h"

#include <QLabel>
#include <QtTest>

using namespace ThreeStep;

namespace {

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

PhoneticCardRow cardRow(int cards, int firstLesson, const QString& videoInSlot1 = {}) {
    PhoneticCardRow row = PhoneticCardRow::create();
    for (int slot = 1; slot <= cards; ++slot) {
        row.set(PhoneticCardRow::sourceKey(slot), QString("Picture/home/card%1.png").arg(slot));
        row.set(PhoneticCardRow::describeKey(slot), QString("[%1]").arg(slot));
        row.set(PhoneticCardRow::alphaKey(slot), 0.5);
        if (slot == 1 && !videoInSlot1.isEmpty()) {
            row.set(PhoneticCardRow::videoKey(slot), videoInSlot1);
            continue;
        }
        row.set(PhoneticCardRow::nameKey(slot), firstLesson + slot - 1);
        row.set(PhoneticCardRow::typeKey(slot), 0);
    }
    return row;
}

VideoEntry video(const QString& title, const QString& url, const QString& redUrl, const QString& webUrl) {
    VideoEntry v(Object::create());
    v.set("title", title);
    v.set("url", url);
    v.set("redUrl", redUrl);
    v.set("webUrl", webUrl);
    return v;
}

} // namespace

class TestLetterChart : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<MediaServer> media;
    std::shared_ptr<FakeSound> sound;
    ScreenStack navigator;
    HomeSection section;

    /// The phonetics section as the home view stores it with "alphaArray": a row of two
    /// lesson cards (lessons 0 and 1) and a row of one; videos when asked.
    void storeSection(bool videos) {
        section = HomeSection(Object::create());
        section.set("type", "0");
        ArrayPtr rows = Array::of({cardRow(2, 0).value(), cardRow(1, 2).value()});
        section.set("ac", Value(rows));
        if (videos)
            section.setVideoAc(
                Array::of({video("元音", "cloud/vowels.mp4", "", "").value(),
                           video("辅音", "cloud/consonants.mp4", "cons", "http://example/w").value()}));
        ArrayPtr alpha = Array::create();
        for (const PhoneticCardRow& r : recordsOf<PhoneticCardRow>(rows))
            for (int slot = 1; slot <= 3; ++slot)
                if (r.isFilled(slot))
                    alpha->append(CardAlphaRef::create(r, PhoneticCardRow::alphaKey(slot)).value());
        Config::per().setProperty("home", section.value());
        Config::per().setProperty("alphaArray", Value(alpha));
        Config::per().save();
    }
    FrenchPhoneticView* pushChart(bool videos = true) {
        storeSection(videos);
        auto* chart = new FrenchPhoneticView;
        navigator->pushView(chart, section.value());
        return chart;
    }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        Effect::setInstant(true);
        sound = FakeSound::install();
        media = std::make_unique<MediaServer>();
        QVERIFY(media->start());
        for (const char* p : {"ami", "papa", "table", "a", "chat"})
            QVERIFY(media->serve(QString("/372/slideShow/sound/%1.mp3").arg(p),
                                 TestMedia::body(QString::fromLatin1(p) + ".mp3", 40000)));
        QVERIFY(media->serve("/372/slideShow/image/a.jpg", TestMedia::body("a.jpg", 60000)));
        QVERIFY(navigator.open());
    }
    void cleanup() {
        navigator.close();
        CustomAdvertise::resetForTests();
        media.reset();
        sound.reset();
        env.reset();
    }

    void rendererByPictures_data() {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("name");
        QTest::newRow("first only") << QStringList{"f"} << 1 << "OneRender";
        QTest::newRow("first and second") << QStringList{"f", "s"} << 2 << "TwoRender";
        QTest::newRow("third without second") << QStringList{"f", "t"} << 3 << "ThreeRender";
        QTest::newRow("all three") << QStringList{"f", "s", "t"} << 3 << "ThreeRender";
    }
    void rendererByPictures() {
        QFETCH(QStringList, sources);
        QFETCH(int, cards);
        QFETCH(QString, name);
        PhoneticCardRow row = PhoneticCardRow::create();
        for (const QString& p : sources)
            row.set(p + "Source", "Picture/x.png");
        QCOMPARE(PhoneticRowRender::cardsFor(row), cards);
        section = HomeSection(Object::create());
        section.set("ac", Value(Array::of({row.value()})));
        auto* chart = new FrenchPhoneticView;
        navigator->pushView(chart, section.value());
        QCOMPARE(chart->chartRows().size(), 1);
        QCOMPARE(chart->chartRows()[0]->objectName(), name);
        // A slot without a picture shows no card.
        for (CardGroup* c : chart->chartRows()[0]->cells())
            QCOMPARE(c->isVisible(), row.isFilled(c->slot()));
    }

    // A card shows its dot from alpha 1; 0.99 does not; the opacity follows the field.
    void dotFromOne_data() {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<bool>("dot");
        QTest::newRow("not loaded") << 0.5 << false;
        QTest::newRow("almost") << 0.99 << false;
        QTest::newRow("loaded") << 1.0 << true;
    }
    void dotFromOne() {
        QFETCH(double, alpha);
        QFETCH(bool, dot);
        OneRender row;
        PhoneticCardRow record = cardRow(1, 0);
        record.setAlpha(1, alpha);
        row.setData(record);
        QCOMPARE(row.cells()[0]->dotVisible(), dot);
        QCOMPARE(row.cells()[0]->cardAlpha(), alpha);
        QCOMPARE(row.cells()[0]->dot->objectName(), QStringLiteral("runCirl"));
    }

    // A tap on the first card: the pop-up shows while the lesson downloads, the card's
    // opacity rises, and at the end the card is 1 with its dot, the store holds the marker,
    // the pop-up is hidden and the letter lesson screen is on top. Its second tap pushes at
    // once, without a pop-up.
    void cardTapThroughDownload() {
        FrenchPhoneticView* chart = pushChart();
        CardGroup* card = chart->chartRows()[0]->cells()[0];
        QCOMPARE(card->cardAlpha(), 0.5);
        click(card);
        QVERIFY(chart->downLoadGroup->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(navigator->activeView()->objectName(), QStringLiteral("PlayPhoneticView"),
                                  15000);
        QVERIFY(!chart->downLoadGroup->isVisible());
        QCOMPARE(card->cardAlpha(), 1.0);
        QVERIFY(card->dotVisible());
        QVERIFY(!chart->chartRows()[0]->cells()[1]->dotVisible());
        QCOMPARE(DownLoad::getInstance().jsonStr(), QStringLiteral("372"));
        env->reopenStore();
        const QList<CardAlphaRef> refs =
            recordsOf<CardAlphaRef>(Config::per().getProperty("alphaArray").toArray());
        QCOMPARE(refs[0].alpha(), 1.0);
        QCOMPARE(refs[1].alpha(), 0.5);

        // The letter lesson screen holds the word-order step and the record step: its list
        // tab shows the lesson's first usable line.
        auto* lesson = dynamic_cast<LessonTabsView*>(navigator->activeView());
        QVERIFY(lesson && lesson->list && lesson->record);
        QVERIFY(dynamic_cast<RecordView*>(lesson->record->stepView()));
        auto* words = dynamic_cast<ListWordView*>(lesson->list->stepView());
        QVERIFY(words);
        click(lesson->topBtn->tab("list"));
        QVERIFY(words->isVisible());
        QCOMPARE(words->core().correctAnswer, QStringLiteral(" A a "));
        QCOMPARE(words->wordGroup->chips().size(), 2);

        navigator->popView();
        QCOMPARE(navigator->activeView(), chart);
        click(card);
        QCOMPARE(navigator->activeView()->objectName(), QStringLiteral("PlayPhoneticView"));
        QVERIFY(!chart->downLoadGroup->isVisible());
    }

    // A card with a video reference instead of a lesson number asks the controller for
    // nothing.
    void videoCardAsksForNoLesson() {
        storeSection(false);
        section.ac()->set(1, cardRow(1, 2, "alphabet-song").value());
        auto* chart = new FrenchPhoneticView;
        navigator->pushView(chart, section.value());
        click(chart->chartRows()[1]->cells()[0]);
        QVERIFY(!ControlData::getInstance().isSubscribed());
        QVERIFY(!chart->downLoadGroup->isVisible());
        QCOMPARE(navigator->activeView(), chart);
        QVERIFY(DownLoad::getInstance().jsonStr().isEmpty());
    }

    // The tabs change on the press; the selected one again changes nothing. A section without
    // videos leaves the video list empty.
    void tabs() {
        FrenchPhoneticView* chart = pushChart(false);
        QCOMPARE(chart->currentState(), QStringLiteral("fristSelect"));
        QVERIFY(chart->imageList->isVisible() && !chart->list->isVisible());
        QTest::mousePress(chart->second, Qt::LeftButton, {}, chart->second->rect().center());
        QCOMPARE(chart->currentState(), QStringLiteral("secondSelect"));
        QTest::mouseRelease(chart->second, Qt::LeftButton, {}, chart->second->rect().center());
        QVERIFY(!chart->imageList->isVisible() && chart->list->isVisible());
        QVERIFY(chart->videoRows().isEmpty());
        click(chart->second);
        QCOMPARE(chart->currentState(), QStringLiteral("secondSelect"));
        click(chart->frist);
        QCOMPARE(chart->currentState(), QStringLiteral("fristSelect"));
    }

    // Video rows: the decorator only with a web address; the short name is played before the
    // cloud path; with both switches on only the address goes to the side menu. Every tap
    // gives the row its star.
    void videoRows_data() {
        QTest::addColumn<bool>("switches");
        QTest::newRow("plays in the app") << false;
        QTest::newRow("address only") << true;
    }
    void videoRows() {
        QFETCH(bool, switches);
        CustomAdvertise::htmlVideo = switches;
        CustomAdvertise::setShowWeb(switches);
        FrenchPhoneticView* chart = pushChart();
        chart->chooseTab("second");
        const QList<CustomIconItemRenderer*> rows = chart->videoRows();
        QCOMPARE(rows.size(), 2);
        QVERIFY(!rows[0]->getDecorator()->isVisible());
        QVERIFY(rows[1]->getDecorator()->isVisible());
        QCOMPARE(rows[1]->getDecorator()->source(), QStringLiteral("Picture/write.png"));
        for (int i = 0; i < 2; ++i) {
            click(rows[i]);
            QCOMPARE(rows[i]->data().img(), QStringLiteral("Picture/starFull.png"));
            if (switches) {
                QVERIFY(!chart->videoUi->isVisible());
                continue;
            }
            QVERIFY(chart->videoUi->isVisible());
            QCOMPARE(chart->videoUi->videoUrl(),
                     i == 0 ? QStringLiteral("cloud/vowels.mp4") : QStringLiteral("cons"));
            click(chart->topNavigator->backArea()); // Back closes the video, the chart stays
            QVERIFY(!chart->videoUi->isVisible());
            QCOMPARE(navigator->activeView(), chart);
        }
    }

    // Back with the pop-up open during a download stops the download and stays; the next
    // Back (nothing open) leaves.
    void backChain() {
        TestHttpServer::Response slow;
        slow.body = TestMedia::body("a.mp3", 40000);
        slow.delayMs = 3000;
        for (const char* p : {"ami", "papa", "table", "a", "chat"})
            media->http.route(QString("/newClass//372/slideShow/sound/%1.mp3").arg(p), slow);
        FrenchPhoneticView* chart = pushChart();
        click(chart->chartRows()[0]->cells()[0]);
        QVERIFY(chart->downLoadGroup->isVisible());
        click(chart->topNavigator->backArea());
        QVERIFY(!chart->downLoadGroup->isVisible());
        QCOMPARE(navigator->activeView(), chart);
        QTest::qWait(200);
        QCOMPARE(navigator->activeView(), chart);
        click(chart->topNavigator->backArea());
        QCOMPARE(navigator->depth(), 1);
    }
};

QTEST_MAIN(TestLetterChart)
#include "tst_letterchart.moc"
