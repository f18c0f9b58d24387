// The controllers' panel host over a screen made here, as the phonetics controller would use
// it: its own kept areas, no badge, a step when the area has slid up. The load with its
// overlay, the panel shown over the fading overlay or with the area's slide, the close slide
// with its release and hooks in order, taps ignored while the area rises, a close still
// sliding brought to its end, a screen that goes away during a close, and an area that
// releases its first child only.
#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"
#include "shell/FadeEffect.h"
#include "shell/MoveEffect.h"
#include "shell/ProgressGroup.h"
#include "support/TestEnv.h"
#include "textbook/PanelHost.h"
#include "textbook/PlayGroup.h"

#include <QtTest>

namespace {

QStringList journal;

class Panel : public DispatcherWidget, public IBackClean {
public:
    explicit Panel(const QString& name, QWidget* parent = nullptr) : DispatcherWidget(parent) {
        setObjectName(name);
    }
    void backClean() override { journal.append("backClean " + objectName()); }
};

/// A road-like screen: a play area, two areas of kept runs and the progress overlay.
struct Screen {
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    PlayGroup* playGroup = new PlayGroup(widget.get());
    PlayGroup* practiseGroup = new PlayGroup(widget.get());
    PlayGroup* testPlayGroup = new PlayGroup(widget.get());
    ProgressGroup* progress = new ProgressGroup(widget.get());
    std::unique_ptr<FadeEffect> fadeProgress = std::make_unique<FadeEffect>(progress, 1.0, 0.0, 400);
    QPointer<QWidget> practiseRun, testRun;

    Screen() {
        widget->resize(414, 896);
        for (PlayGroup* area : {playGroup, practiseGroup, testPlayGroup})
            area->fitTo(widget->size());
        progress->setGeometry(widget->rect());
        progress->hide();
        fadeProgress->addEventListener(FadeEffect::EFFECT_END, [this](Event&) { progress->hide(); });
    }
    PanelHost::Stage stage() {
        PanelHost::Stage s;
        if (!widget) return s;
        s.screen = widget.get();
        s.area = playGroup;
        s.progress = progress;
        s.fadeProgress = fadeProgress.get();
        s.kept = {{testPlayGroup, &testRun}, {practiseGroup, &practiseRun}};
        return s;
    }
};

PanelHost::Hooks hooksFor(Screen& screen) {
    PanelHost::Hooks h;
    h.stage = [&screen] { return screen.stage(); };
    h.overlayClosed = [] { journal.append("overlay closed"); };
    h.closeAsked = [](Event& e) {
        journal.append("close asked by " + dynamic_cast<QWidget*>(e.currentTarget())->objectName());
    };
    h.beforeRelease = [] { journal.append("before release"); };
    h.afterRelease = [] { journal.append("after release"); };
    return h;
}

} // namespace

class TestPanelHost : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MoveEffect::setInstant(false); }
    void init() { journal.clear(); }

    // A load: the area rises with the opaque overlay at the bar's start; the bar follows;
    // the cross asks the controller; the panel then shows over the fading overlay.
    void loadThenPanel() {
        TestEnv env;
        Screen screen;
        PanelHost host(hooksFor(screen));
        FadeEffect::setOpacity(screen.progress, 0.2); // left over from an earlier fade
        host.raiseWithOverlay(0.25);
        QVERIFY(host.isRaising());
        QVERIFY(host.isOverlayShown());
        QCOMPARE(FadeEffect::opacity(screen.progress), 1.0);
        QCOMPARE(screen.progress->progressRect()->width(), qRound(414 * 0.25));
        host.setRate(0.5);
        QCOMPARE(screen.progress->progressRect()->width(), qRound(414 * 0.5));
        host.showFailure("课程下载失败", "网络异常，请检查网络连接！");
        QVERIFY(screen.progress->isFailed());
        screen.progress->dispatchEvent(ProgressGroup::CLOSE_EVENT);
        QCOMPARE(journal, QStringList{"overlay closed"});

        screen.playGroup->up()->finish();
        auto* panel = new Panel("lesson");
        host.addPanel(panel);
        QCOMPARE(screen.playGroup->firstChild(), panel);
        QCOMPARE(panel->size(), QSize(414, 896));
        host.revealPanel(true);
        QVERIFY(screen.fadeProgress->isPlaying());
        screen.fadeProgress->finish();
        QVERIFY(!host.isOverlayShown());

        // Once the overlay is hidden its cross is not listened to, nor is the bar moved.
        screen.progress->show();
        host.hideOverlay();
        screen.progress->dispatchEvent(ProgressGroup::CLOSE_EVENT);
        host.setRate(0.9);
        QCOMPARE(journal, QStringList{"overlay closed"});
        QCOMPARE(screen.progress->progressRect()->width(), qRound(414 * 0.5));
    }

    // A lesson complete in the store: no overlay was raised, the area slides up with the
    // panel, and the controller's step runs once the slide has ended.
    void storedLessonRises() {
        TestEnv env;
        Screen screen;
        PanelHost host(hooksFor(screen));
        screen.progress->show(); // an overlay still up from before goes, with its bar full
        host.addPanel(new Panel("lesson"));
        host.revealPanel(false, [] { journal.append("raised"); });
        QVERIFY(!host.isOverlayShown());
        QCOMPARE(screen.progress->progressRect()->width(), 414);
        QVERIFY(host.isRaising());
        QVERIFY(journal.isEmpty());
        screen.playGroup->up()->finish();
        QCOMPARE(journal, QStringList{"raised"});
        QVERIFY(host.isAreaOpen());
        screen.playGroup->up()->play();
        screen.playGroup->up()->finish();
        QCOMPARE(journal, QStringList{"raised"}); // once
    }

    // The close: a panel asks once; at the end of the slide every panel of the area and the
    // kept runs get backClean() and go, between the two hooks.
    void closeReleasesPanelAndKeptRuns() {
        TestEnv env;
        Screen screen;
        PanelHost host(hooksFor(screen));
        auto* lesson = new Panel("lesson");
        host.addPanel(lesson);
        screen.playGroup->addAt0(new Panel("leftover"));
        auto* run = new Panel("practice run");
        screen.practiseGroup->addAt0(run);
        screen.practiseRun = run;
        screen.testPlayGroup->addAt0(new Panel("test run")); // kept, but its slot is empty

        lesson->dispatchEvent(PanelHost::CLOSE_EVENT);
        lesson->dispatchEvent(PanelHost::CLOSE_EVENT);
        QCOMPARE(journal, QStringList{"close asked by lesson"});
        journal.clear();
        host.closeArea();
        QVERIFY(journal.isEmpty());
        screen.playGroup->down()->finish();
        QCOMPARE(journal, (QStringList{"before release", "backClean leftover", "backClean lesson",
                                       "backClean test run", "backClean practice run", "after release"}));
        QVERIFY(screen.playGroup->isEmpty() && screen.practiseGroup->isEmpty() &&
                screen.testPlayGroup->isEmpty());
        QVERIFY(!screen.practiseRun);
    }

    // A second opening while the area still rises is for the controller to ignore; a close
    // still sliding is ended at once, and its late end takes nothing opened after it.
    void risingAndPendingClose() {
        TestEnv env;
        Screen screen;
        PanelHost host(hooksFor(screen));
        host.addPanel(new Panel("first"));
        host.revealPanel(false);
        QVERIFY(host.isRaising());
        screen.playGroup->up()->finish();
        QVERIFY(!host.isRaising());

        host.closeArea();
        host.finishPendingClose();
        QCOMPARE(journal, (QStringList{"before release", "backClean first", "after release"}));
        auto* second = new Panel("second");
        host.addPanel(second);
        screen.playGroup->down()->finish(); // were the old slide still listened to
        host.finishPendingClose();
        QCOMPARE(screen.playGroup->firstChild(), second);
        QCOMPARE(journal.size(), 3);
    }

    // A screen that goes during the close slide takes its slide with it: nothing is left to
    // finish, and a close with no screen only runs the hook after the release.
    void screenGoneDuringClose() {
        TestEnv env;
        Screen screen;
        PanelHost host(hooksFor(screen));
        host.addPanel(new Panel("lesson"));
        host.closeArea();
        screen.fadeProgress.reset();
        screen.widget.reset(); // the areas and their effects go with it
        host.finishPendingClose();
        QVERIFY(journal.isEmpty());
        host.closeArea();
        QCOMPARE(journal, QStringList{"after release"});
    }

    // A stage that releases only its first child (the home view's area).
    void firstChildOnly() {
        TestEnv env;
        Screen screen;
        PanelHost::Hooks h = hooksFor(screen);
        h.stage = [&screen] {
            PanelHost::Stage s = screen.stage();
            s.kept.clear();
            s.releaseAll = false;
            return s;
        };
        PanelHost host(std::move(h));
        auto* under = new Panel("under");
        screen.playGroup->addAt0(under);
        screen.playGroup->addAt0(new Panel("run"));
        host.closeArea();
        screen.playGroup->down()->finish();
        QCOMPARE(journal, (QStringList{"before release", "backClean run", "after release"}));
        QCOMPARE(screen.playGroup->firstChild(), under);
    }
};

QTEST_MAIN(TestPanelHost)
#include "tst_panelhost.moc"
