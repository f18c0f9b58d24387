// The lesson screens (ClassView and PlayPhoneticView, one core) over steps that record what
// they are asked, under real clicks and the fake scheduler: the tab bar by lesson id, a tab
// change cleaning the step shown before, the rating gate of the record tab with its unlock
// delay (also once the screen was left or the tab changed), and the Back chain.
#include "ScreenStack.h"
#include "core/Config.h"
#include "core/Store.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/Effect.h"
#include "shell/PromptPanel.h"
#include "shell/ScreenRegistry.h"
#include "shell/SlideBar.h"
#include "shell/TapLabel.h"
#include "shell/TopNavigatorGroup.h"
#include "shell/ViewNavigator.h"
#include "support/TestEnv.h"
#include "textbook/DownLoadGroup.h"
#include "threestep/ClassView.h"
#include "threestep/ControlData.h"
#include "threestep/DownLoad.h"
#include "threestep/PlayPhoneticView.h"
#include "threestep/StepTabBar.h"
#include "threestep/ThreeStepScreens.h"

#include <QPointer>
#include <QtTest>

using namespace ThreeStep;

namespace {

QStringList journal;

/// A step that writes what it is asked to the journal, under its tab's name.
class TestStep : public QWidget, public LessonStep {
public:
    TestStep(const QString& tabName, QWidget* screen, bool withPopUp) : QWidget(screen), tab(tabName) {
        setObjectName(tab + "Step");
        if (withPopUp) {
            popUp = new DownLoadGroup(this);
            popUp->hide();
        }
    }
    QWidget* stepView() override { return this; }
    void startStep(const StepLesson& lesson) override {
        journal.append(tab + ".start");
        started = lesson;
    }
    void cleanStep() override { journal.append(tab + ".clean"); }
    void fristCome() override { journal.append(tab + ".fristCome"); }
    DownLoadGroup* downLoadPopUp() const override { return popUp; }
    bool closeVideo() override {
        if (!videoOpen) return false;
        videoOpen = false;
        journal.append(tab + ".closeVideo");
        return true;
    }
    QString tab;
    StepLesson started;
    DownLoadGroup* popUp = nullptr;
    bool videoOpen = false;
};

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class TestLessonScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    ScreenStack navigator;

    /// Publishes a lesson of the area's fixtures (they need no media).
    void publish(unsigned group, unsigned position) {
        DownLoad& loader = DownLoad::getInstance();
        bool finished = false;
        const int id =
            loader.addEventListener(DownLoad::LOAD_FINISH, [&finished](Event&) { finished = true; });
        loader.startDownLoad(position, group);
        loader.loadClass();
        loader.removeEventListener(DownLoad::LOAD_FINISH, id);
        QVERIFY(finished);
        loader.loadFinish();
    }
    LessonTabsView* push(const QString& name) {
        navigator->pushView(ScreenRegistry::create(name));
        return dynamic_cast<LessonTabsView*>(navigator->activeView());
    }
    static TestStep* step(LessonStep* s) { return dynamic_cast<TestStep*>(s); }
    void tapTab(LessonTabsView* v, const QString& tab) { click(v->topBtn->tab(tab)); }
    void tapPrompt(LessonTabsView* v, const char* button) {
        auto* b = v->estimateView->findChild<TapLabel*>(button);
        QVERIFY(b);
        click(b);
    }
    void back(LessonTabsView* v) { click(v->topNavigator->backArea()); }
    bool stored(const char* key) { return Config::per().getProperty(key).toBool(); }

private slots:
    void init() {
        env = std::make_unique<TestEnv>(TestEnv::testDataDir());
        Effect::setInstant(true);
        APPData::packgeId = "com.parlino.test";
        journal.clear();
        QVERIFY(navigator.open()); // registers the real steps, which the test steps replace
        for (const auto& [name, tab] :
             QList<std::pair<QString, QString>>{{LessonSteps::kLearnClassView, "learn"},
                                                {LessonSteps::kPhoneticLearnClassView, "learn"},
                                                {LessonSteps::kWordExamView, "list"},
                                                {LessonSteps::kListWordView, "list"},
                                                {LessonSteps::kRecordView, "record"}})
            LessonSteps::registerStep(name, [tab = tab](QWidget* s) -> LessonStep* {
                return new TestStep(tab, s, tab == "learn");
            });
    }
    void cleanup() {
        navigator.close();
        CustomAdvertise::resetForTests();
        env.reset();
    }

    // The lesson id decides the tab bar of the three-step screen; the letter lesson screen
    // always offers three tabs, whatever the controller asks. The first creation starts the
    // learn step on the published lesson and takes its title.
    void tabBarsByLessonId_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<unsigned>("group");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("listTab");
        QTest::newRow("dialogue 267") << ScreenRegistry::kClassView << 1u << "Bonjour !" << true;
        QTest::newRow("word lesson 11") << ScreenRegistry::kClassView << 2u << "Les nombres" << false;
        QTest::newRow("letter screen over 11")
            << ScreenRegistry::kPlayPhoneticView << 2u << "Les nombres" << true;
    }
    void tabBarsByLessonId() {
        QFETCH(QString, screen);
        QFETCH(unsigned, group);
        QFETCH(QString, title);
        QFETCH(bool, listTab);
        publish(group, 0);
        LessonTabsView* v = push(screen);
        QVERIFY(v);
        QCOMPARE(journal, QStringList{"learn.start"});
        QCOMPARE(step(v->learn)->started.pvArray, DownLoad::getInstance().pvArray());
        QVERIFY(v->learn->stepView()->isVisible());
        QCOMPARE(v->topNavigator->title(), title);
        QCOMPARE(v->topBtn->currentState(), QStringLiteral("learnSelect"));
        QCOMPARE(v->topBtn->tab("list")->isVisible(), listTab);
        const int w = int(0.33 * 414), wide = int(0.495 * 414);
        QCOMPARE(v->topBtn->tab("learn")->width(), listTab ? w : wide);
        QCOMPARE(v->topBtn->tab("record")->width(), listTab ? w : wide);
        if (!listTab) {
            QCOMPARE(v->topBtn->tab("list")->width(), 0);
            return;
        }
        // The controller sets the state after a lesson switch; only the three-step screen
        // follows it.
        v->setTabState("noList");
        QCOMPARE(v->topBtn->tab("list")->isVisible(), screen != ScreenRegistry::kClassView);
        v->setTabState("whatever");
        QCOMPARE(v->topBtn->tab("list")->isVisible(), screen != ScreenRegistry::kClassView);
    }

    // A tab change cleans the step shown before and starts the new one; the tab already
    // chosen changes nothing and restarts nothing; learn starts the slide player again.
    void tabChangeCleansTheOldStep() {
        CustomAdvertise::isOpenEstimate = false;
        publish(1, 0);
        LessonTabsView* v = push(ScreenRegistry::kClassView);
        journal.clear();
        tapTab(v, "list");
        QCOMPARE(journal, (QStringList{"learn.clean", "list.start"}));
        QCOMPARE(step(v->list)->started.allSubArray, DownLoad::getInstance().allSubArray());
        QCOMPARE(v->topBtn->currentState(), QStringLiteral("listSelect"));
        QVERIFY(v->list->stepView()->isVisible() && !v->learn->stepView()->isVisible());
        tapTab(v, "list");
        QCOMPARE(journal.size(), 2);
        tapTab(v, "record");
        tapTab(v, "learn");
        QCOMPARE(journal, (QStringList{"learn.clean", "list.start", "list.clean", "record.start",
                                       "record.clean", "learn.start"}));
        QCOMPARE(v->preChoose(), QStringLiteral("learn"));
    }

    // The record tab opens at once while the remote switch is off or "hasEstimate" is true.
    void recordOpensAtOnce_data() {
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<Value>("hasEstimate");
        QTest::addColumn<bool>("prompt");
        QTest::newRow("switch off") << false << Value(false) << false;
        QTest::newRow("rated before") << true << Value(true) << false;
        QTest::newRow("cancelled before") << true << Value(false) << true;
        QTest::newRow("never asked") << true << Value() << true;
    }
    void recordOpensAtOnce() {
        QFETCH(bool, switchOn);
        QFETCH(Value, hasEstimate);
        QFETCH(bool, prompt);
        CustomAdvertise::isOpenEstimate = switchOn;
        if (!hasEstimate.isNull()) Config::per().setProperty("hasEstimate", hasEstimate);
        publish(1, 0);
        for (const QString& screen : {ScreenRegistry::kClassView, ScreenRegistry::kPlayPhoneticView}) {
            LessonTabsView* v = push(screen);
            journal.clear();
            tapTab(v, "record");
            QVERIFY(!v->learn->stepView()->isVisible());
            QCOMPARE(v->estimateView->isVisible(), prompt);
            QCOMPARE(v->record->stepView()->isVisible(), !prompt);
            QCOMPARE(journal,
                     prompt ? QStringList{"learn.clean"} : (QStringList{"learn.clean", "record.start"}));
            QCOMPARE(v->estimatePicture != nullptr, screen == ScreenRegistry::kPlayPhoneticView);
            navigator->popView();
        }
    }

    // Cancel stores false and leaves no step on show; learn restarts the slide player; the
    // record tab asks again. Confirm opens the store page and, 10000 ms later (not before),
    // stores true, hides the prompt and opens the record step silenced; from then on the
    // record tab opens at once. Confirming twice counts from the second press.
    void ratingGateAndUnlock() {
        publish(1, 0);
        LessonTabsView* v = push(ScreenRegistry::kClassView);
        tapTab(v, "record");
        tapPrompt(v, "cancel");
        QVERIFY(!v->estimateView->isVisible());
        QVERIFY(Config::per().hasProperty("hasEstimate") && !stored("hasEstimate"));
        for (LessonStep* s : {v->learn, v->list, v->record})
            QVERIFY(!s->stepView()->isVisible());
        journal.clear();
        tapTab(v, "record"); // chosen already: nothing
        QVERIFY(!v->estimateView->isVisible());
        tapTab(v, "learn");
        QCOMPARE(journal, (QStringList{"record.clean", "learn.start"}));
        QVERIFY(v->learn->stepView()->isVisible());
        tapTab(v, "record");
        QVERIFY(v->estimateView->isVisible());

        journal.clear();
        tapPrompt(v, "sure");
        env->fakes.scheduler->advance(4000);
        tapPrompt(v, "sure");
        QCOMPARE(env->fakes.device->openedUrls, (QStringList{"market://details?id=com.parlino.test",
                                                             "market://details?id=com.parlino.test"}));
        env->fakes.scheduler->advance(9999);
        QVERIFY(v->estimateView->isVisible());
        QVERIFY(!stored("hasEstimate"));
        QVERIFY(journal.isEmpty());
        env->fakes.scheduler->advance(1);
        QVERIFY(!v->estimateView->isVisible());
        env->reopenStore();
        QVERIFY(stored("hasEstimate"));
        QCOMPARE(journal, (QStringList{"record.start", "record.fristCome"}));
        QVERIFY(v->record->stepView()->isVisible());
        QCOMPARE(env->fakes.scheduler->pendingCount(), 0);

        tapTab(v, "learn");
        journal.clear();
        tapTab(v, "record");
        QCOMPARE(journal, (QStringList{"learn.clean", "record.start"}));
        QVERIFY(!v->estimateView->isVisible());
    }

    // The unlock delay outlives the screen's tab and the screen itself: it stores the answer
    // and hides the prompt, yet opens the record step only on a screen still shown on the
    // record tab. On the three-step screen Back leaves with the delay running; on the letter
    // lesson screen Back cancels the prompt and its delay.
    void unlockAfterLeaving() {
        publish(1, 0);
        LessonTabsView* v = push(ScreenRegistry::kClassView);
        tapTab(v, "record");
        tapPrompt(v, "sure");
        tapTab(v, "learn");
        QVERIFY(v->estimateView->isVisible()); // the prompt stays over the other tab
        journal.clear();
        env->fakes.scheduler->advance(10000);
        QVERIFY(stored("hasEstimate"));
        QVERIFY(!v->estimateView->isVisible());
        QVERIFY(journal.isEmpty());
        QVERIFY(v->learn->stepView()->isVisible());

        Config::per().deleteProperty("hasEstimate");
        tapTab(v, "record");
        tapPrompt(v, "sure");
        QPointer<LessonTabsView> gone = v;
        back(v);
        QCOMPARE(navigator->depth(), 1);
        QTRY_VERIFY(!gone);
        journal.clear();
        env->fakes.scheduler->advance(10000);
        env->reopenStore();
        QVERIFY(stored("hasEstimate"));
        QVERIFY(journal.isEmpty());

        Config::per().deleteProperty("hasEstimate");
        LessonTabsView* letter = push(ScreenRegistry::kPlayPhoneticView);
        tapTab(letter, "record");
        tapPrompt(letter, "sure");
        back(letter);
        QCOMPARE(navigator->activeView(), letter); // the prompt closed, the screen stays
        QVERIFY(!letter->estimateView->isVisible());
        QVERIFY(Config::per().hasProperty("hasEstimate") && !stored("hasEstimate"));
        env->fakes.scheduler->advance(10000);
        QVERIFY(!stored("hasEstimate"));
        QVERIFY(!letter->record->stepView()->isVisible());
    }

    // Back closes the topmost thing open and stays: the side menu, the learn step's download
    // pop-up (stopping the loader while it loads), on the letter lesson screen the slide video
    // and the prompt; else it cleans the step shown and pops the screen.
    void backChain_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("three-step screen") << ScreenRegistry::kClassView;
        QTest::newRow("letter lesson screen") << ScreenRegistry::kPlayPhoneticView;
    }
    void backChain() {
        QFETCH(QString, screen);
        const bool letter = screen == ScreenRegistry::kPlayPhoneticView;
        publish(1, 0);
        LessonTabsView* v = push(screen);
        int stops = 0;
        DownLoad::getInstance().addEventListener(DownLoad::STOP_DOWN_LOAD, [&stops](Event&) { ++stops; });

        QTest::mousePress(v->topNavigator->menuArea(), Qt::LeftButton, {},
                          v->topNavigator->menuArea()->rect().center());
        QTest::mouseRelease(v->topNavigator->menuArea(), Qt::LeftButton, {},
                            v->topNavigator->menuArea()->rect().center());
        QVERIFY(v->slideBar->hasMove());
        back(v);
        QVERIFY(!v->slideBar->hasMove());
        QCOMPARE(navigator->activeView(), v);

        TestStep* learn = step(v->learn);
        learn->popUp->setVisible(true);
        back(v);
        QVERIFY(!learn->popUp->isVisible());
        QCOMPARE(stops, 1); // closing the loading face stops the loader
        QCOMPARE(navigator->activeView(), v);

        learn->videoOpen = true;
        journal.clear();
        back(v);
        if (letter) {
            QCOMPARE(journal, QStringList{"learn.closeVideo"});
            QCOMPARE(navigator->activeView(), v);
            tapTab(v, "record");
            QVERIFY(v->estimateView->isVisible());
            back(v);
            QVERIFY(!v->estimateView->isVisible());
            QCOMPARE(navigator->activeView(), v);
            journal.clear();
            back(v);
            QCOMPARE(journal, QStringList{"record.clean"});
        } else {
            QCOMPARE(journal, QStringList{"learn.clean"}); // no video step on this screen
        }
        QCOMPARE(navigator->depth(), 1);
    }
};

QTEST_MAIN(TestLessonScreens)
#include "tst_lessonscreens.moc"
