// The lesson list of a book: the pad and phone layouts, the rows' star decorator, scrolling
// by drag and wheel, and the Back chains of the Back key and of the top bar's back arrow.
#include "ChromeFakes.h"
#include "core/Store.h"
#include "core/records/HomeSection.h"
#include "shell/CustomAdvertise.h"
#include "shell/EstimateView.h"
#include "shell/FadeEffect.h"
#include "shell/MoveEffect.h"
#include "shell/ProgressGroup.h"
#include "shell/TapLabel.h"
#include "support/TestEnv.h"
#include "support_ui/DataTextChecks.h"
#include "textbook/BookControlData.h"
#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/HomeList.h"
#include "textbook/PlayGroup.h"
#include "textbook/ScreenChrome.h"
#include "textbook/TouchScrollArea.h"

#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <optional>

namespace {
// The entries of the first book of the fixture package.
ArrayPtr bookEntries() {
    QFile f(TestEnv::testDataDir() + "/home/pkg/XML/navigator.xml");
    f.open(QIODevice::ReadOnly);
    const auto built = HomeList::parse(f.readAll());
    return HomeSection(built->sections->at(1)).ac();
}

// A book of n text lessons and, last, an answer row (which opens nothing when tapped).
ArrayPtr longBook(int n) {
    QByteArray xml = "<navigator><Asset text=\"第一册\" type=\"1\">";
    for (int i = 1; i <= n; ++i)
        xml += "<navigatorClass classTitleNum=\"第一册\" title=\"第" + QByteArray::number(i) +
               "课\" type=\"1\"/>";
    xml += "<navigatorClass classTitleNum=\"第一册\" title=\"老师答疑\" "
           "webType=\"answer\"/></Asset></navigator>";
    return HomeSection(HomeList::parse(xml)->sections->at(0)).ac();
}

// A home screen under the pushed list, as in the app. On show, the window is on the screen
// before the list is pushed, as when a book row is tapped.
struct Stack {
    ViewNavigator nav;
    ClassListView* list = nullptr;
    enum Show { Hidden, Shown };
    explicit Stack(QSize size, const ArrayPtr& entries = bookEntries(), Show show = Hidden) {
        nav.resize(size);
        nav.pushView(new NavigatorView);
        if (show == Shown) {
            nav.show();
            if (!QTest::qWaitForWindowExposed(&nav)) qWarning("the window did not show");
        }
        list = new ClassListView;
        nav.pushView(list, Value(entries));
    }
};

// The widget under a point of the window, as a real press would find it.
QWidget* under(QWidget* window, QPoint at) {
    QWidget* w = window->childAt(at);
    return w ? w : window;
}

// A finger drag from one point of the window to another: press, eight moves, release, all sent
// to the widget pressed (it keeps the mouse), at the pointer's place on the screen.
void drag(QWidget* window, QPoint from, QPoint to) {
    QWidget* target = under(window, from);
    const QPoint start = window->mapToGlobal(from);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFromGlobal(start));
    const QPoint d = to - from;
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(target, target->mapFromGlobal(start + d * i / 8));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(start + d));
}

// One notch of the wheel towards the end of the list, delivered as the system delivers it: to
// the widget under the pointer, from where it travels up to the first widget that takes it.
void wheelDown(QWidget* window, QPoint at) {
    QWidget* target = under(window, at);
    QWheelEvent e(target->mapFrom(window, at), window->mapToGlobal(at), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
}

// Whether a row lies wholly inside the scroller's viewport.
bool showsWhole(TouchScrollArea* area, QWidget* row) {
    const QRect r(row->mapTo(area->viewport(), QPoint(0, 0)), row->size());
    return area->viewport()->rect().contains(r);
}
} // namespace

class TestClassList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MoveEffect::setInstant(true); }
    void layoutRule_data();
    void layoutRule();
    void padTitleWithoutTopBar_data();
    void padTitleWithoutTopBar();
    void rowStar();
    void titlesShowAsText();
    void scrollRangeFollowsContent();
    void scrollToLastRow_data();
    void scrollToLastRow();
    void backChain_data();
    void backChain();
    void cancelledLoadThenLeave();
    void topBarBackArrow_data();
    void topBarBackArrow();
    void fadeHidesProgress();
    void backChainsPassChromeNotMade();
    void chromeMadeAtFirstUse_data();
    void chromeMadeAtFirstUse();
    void ratingGateBeforeTheRecordRun_data();
    void ratingGateBeforeTheRecordRun();
};

void TestClassList::layoutRule_data() {
    QTest::addColumn<QString>("os");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("appTypeBefore");
    QTest::addColumn<bool>("pad");
    QTest::newRow("phone 414x896") << "Windows 10" << QSize(414, 896) << "" << false;
    QTest::newRow("pad 768x1024") << "Android 13" << QSize(768, 1024) << "" << true;
    QTest::newRow("pad 683x911") << "Android 13" << QSize(683, 911) << "" << true;
    QTest::newRow("ratio 1.62 counts as a pad") << "Android 13" << QSize(500, 810) << "" << true;
    QTest::newRow("phone 1.78") << "Android 13" << QSize(720, 1280) << "" << false;
    QTest::newRow("a pad seen before") << "Windows 10" << QSize(414, 896) << "pad" << true;
}

void TestClassList::layoutRule() {
    QFETCH(QString, os);
    QFETCH(QSize, screen);
    QFETCH(QString, appTypeBefore);
    QFETCH(bool, pad);
    ChromeFakes chrome;
    TestEnv env;
    env.pretend(os, screen);
    if (!appTypeBefore.isEmpty()) Config::setAppType(appTypeBefore);
    Stack s(screen);
    ClassListView* v = s.list;
    QCOMPARE(v->size(), screen);
    QCOMPARE(v->isPadLayout(), pad);
    QCOMPARE(v->imgGroup->isHidden(), pad);
    QCOMPARE(Config::appType(), pad ? QStringLiteral("pad") : QString()); // a phone leaves it unset
    QVERIFY(chrome.topBar);
    QCOMPARE(chrome.topBar->title(), pad ? QStringLiteral("第一册") : QString());
    if (pad)
        QCOMPARE(v->list->y(), qRound(0.11 * screen.width()));
    else
        QCOMPARE(v->list->y(), v->imgGroup->geometry().bottom() + 1); // the picture shows above the list
    QVERIFY(BookControlData::getInstance().homeView == v);
}

void TestClassList::padTitleWithoutTopBar_data() {
    QTest::addColumn<QString>("os");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("topBar");
    QTest::addColumn<bool>("shown");
    QTest::newRow("pad, no top bar") << "Android 13" << QSize(683, 911) << false << true;
    QTest::newRow("pad, the top bar shows it") << "Android 13" << QSize(683, 911) << true << false;
    QTest::newRow("phone: the top picture shows it") << "Windows 10" << QSize(414, 896) << false << false;
}

void TestClassList::padTitleWithoutTopBar() {
    // A pad hides the top picture with the book's title: the title then shows over the list.
    QFETCH(QString, os);
    QFETCH(QSize, screen);
    QFETCH(bool, topBar);
    QFETCH(bool, shown);
    std::optional<ChromeFakes> chrome;
    if (topBar) chrome.emplace();
    TestEnv env;
    env.pretend(os, screen);
    Stack s(screen, bookEntries(), Stack::Shown);
    auto* title = s.list->findChild<QLabel*>(QStringLiteral("padTitle"));
    QVERIFY(title);
    QCOMPARE(title->isVisible(), shown);
    if (!shown) return;
    QCOMPARE(title->text(), QStringLiteral("第一册"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QVERIFY(title->geometry().bottom() < s.list->list->y()); // above the list, not over a row
}

void TestClassList::rowStar() {
    // A package with one row icon drawn: the book icon.
    QTemporaryDir pkg;
    QDir(pkg.path()).mkpath("Picture/ClassList");
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    QVERIFY(icon.save(pkg.path() + "/Picture/ClassList/book.png"));
    QVERIFY(icon.save(pkg.path() + "/Picture/ClassList/video.png"));
    TestEnv env(pkg.path());
    Stack s(QSize(414, 896));
    CustomIconItemRenderer* row = s.list->rows().at(0);
    const LessonEntry entry = row->data();
    QVERIFY(!entry.hasSee());
    QVERIFY(!row->getDecorator());
    row->setHasSee();
    QVERIFY(entry.hasSee()); // in the record itself
    QCOMPARE(row->getDecorator()->source(), QStringLiteral("Picture/starFull.png"));
    // The sizes the list set apply to a decorator created later, and a new size at once.
    const double side = *row->decoratorWidth();
    QCOMPARE(row->getDecorator()->width(), qRound(side));
    row->setDecoratorWidth(30);
    row->setDecoratorHeight(20);
    QCOMPARE(row->getDecorator()->size(), QSize(30, 20));
    // A seen entry stays as it is.
    row->setHasSee();
    QCOMPARE(row->getDecorator()->source(), QStringLiteral("Picture/starFull.png"));
    // addIco shows the entry's icon only while the icon shows none.
    QCOMPARE(row->icon()->source(), QStringLiteral("Picture/ClassList/book.png"));
    QVERIFY(row->icon()->hasPicture());
    entry.setImg(QStringLiteral("Picture/ClassList/video.png"));
    row->addIco();
    QCOMPARE(row->icon()->source(), QStringLiteral("Picture/ClassList/book.png"));
    CustomIconItemRenderer* exam = s.list->rows().at(4); // its picture is not in this package
    QVERIFY(!exam->icon()->hasPicture());
    exam->data().setImg(QStringLiteral("Picture/ClassList/video.png"));
    exam->addIco();
    QVERIFY(exam->icon()->hasPicture());
    QCOMPARE(exam->icon()->source(), QStringLiteral("Picture/ClassList/video.png"));
}

// Titles from the home list file are shown as the text they are: markup in them draws nothing.
void TestClassList::titlesShowAsText() {
    TestEnv env;
    QTemporaryDir dir;
    const QString markup = DataTextChecks::pictureMarkup(dir);
    auto entries = Array::create();
    for (const QString& type : {QStringLiteral("book"), QStringLiteral("word")}) {
        LessonEntry e = LessonEntry::create();
        e.setTitle(markup);
        e.setClassTitleNum(markup);
        e.setType(type);
        entries->append(Value(e.object()));
    }
    Stack s(QSize(414, 896), entries);
    s.nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.nav));
    QCOMPARE(DataTextChecks::labelsInterpreting(s.list, markup), QStringList());
    QLabel* title = s.list->rows().at(0)->label();
    QCOMPARE(title->text(), markup);
    QVERIFY2(title->sizeHint().height() < DataTextChecks::kPictureSide, "the title drew the picture");
    // The book title is elided to its space, which may cut the markup short: it is plain all the same.
    auto* book = s.list->findChild<QLabel*>(QStringLiteral("bookLabel"));
    QVERIFY(book);
    QCOMPARE(book->textFormat(), Qt::PlainText);
}

void TestClassList::scrollRangeFollowsContent() {
    // The content of a shown scroller grows and shrinks after the scroller has its size.
    TestEnv env;
    TouchScrollArea area;
    area.resize(200, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.content()->resize(area.viewport()->width(), 1100);
    QCOMPARE(area.verticalScrollBar()->maximum(), 1100 - area.viewport()->height());
    QTRY_VERIFY(area.verticalScrollBar()->isVisible());
    area.content()->resize(area.viewport()->width(), 200);
    QCOMPARE(area.verticalScrollBar()->maximum(), 0);
}

void TestClassList::scrollToLastRow_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("os");
    QTest::addColumn<QSize>("screen");
    QTest::newRow("drag, phone") << "drag"
                                 << "Windows 10" << QSize(414, 896);
    QTest::newRow("wheel, phone") << "wheel"
                                  << "Windows 10" << QSize(414, 896);
    QTest::newRow("drag, pad") << "drag"
                               << "Android 13" << QSize(683, 911);
    QTest::newRow("wheel, pad") << "wheel"
                                << "Android 13" << QSize(683, 911);
}

void TestClassList::scrollToLastRow() {
    QFETCH(QString, how);
    QFETCH(QString, os);
    QFETCH(QSize, screen);
    TestEnv env;
    env.pretend(os, screen);
    BookControlData::resetForTests();
    Stack s(screen, longBook(16), Stack::Shown);
    ClassListView* v = s.list;
    QCOMPARE(v->isPadLayout(), screen.width() > 414);
    TouchScrollArea* area = v->list;
    CustomIconItemRenderer* last = v->rows().last();
    QVERIFY(!showsWhole(area, last));                    // the book is longer than the screen
    QTRY_VERIFY(area->verticalScrollBar()->isVisible()); // the indicator

    const QPoint mid = area->geometry().center();
    for (int i = 0; i < 40 && !showsWhole(area, last); ++i) {
        if (how == "drag")
            drag(v, mid + QPoint(0, 150), mid - QPoint(0, 150));
        else
            wheelDown(v, mid);
    }
    QVERIFY(showsWhole(area, last));
    QVERIFY(BookControlData::getInstance().localObj.isNull()); // no drag was taken for a tap

    // The last row, now reached, takes a tap; a drag back down brings the first row again.
    QTest::mouseClick(last, Qt::LeftButton);
    QVERIFY(BookControlData::getInstance().localObj == last->data());
    drag(v, mid - QPoint(0, 300), mid + QPoint(0, 300));
    QVERIFY(area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum());
}

enum Open {
    TermsPage = 1 << 0,
    FeedbackForm = 1 << 1,
    MenuOpen = 1 << 2,
    Progress = 1 << 3,
    Video = 1 << 4,
    Rating = 1 << 5,
    PractiseRun = 1 << 6,
    RecordRun = 1 << 7,
    Panel = 1 << 8,
    EmptyPractiseUp = 1 << 9,
};

void TestClassList::backChain_data() {
    QTest::addColumn<int>("open");
    QTest::addColumn<QString>("call"); // "pop" when the screen leaves
    const int all =
        TermsPage | FeedbackForm | MenuOpen | Progress | Video | Rating | PractiseRun | RecordRun | Panel;
    QTest::newRow("terms page") << all << "menu.usePrivate.setUnVisible";
    QTest::newRow("feedback form") << (all & ~TermsPage) << "menu.feeBack.backClean";
    QTest::newRow("side menu") << (all & ~(TermsPage | FeedbackForm)) << "menu.clickMove";
    QTest::newRow("progress overlay")
        << (Progress | Video | Rating | PractiseRun | RecordRun | Panel) << "cancel";
    QTest::newRow("video") << (Video | Rating | PractiseRun | RecordRun | Panel) << "videoUi.backEvent";
    QTest::newRow("rating prompt") << (Rating | PractiseRun | RecordRun | Panel)
                                   << "estimateGroup.concealEstimateEvent";
    QTest::newRow("practice run before the panel")
        << (PractiseRun | RecordRun | Panel) << "practise.androidBack";
    QTest::newRow("record run") << (RecordRun | Panel) << "record.androidBack";
    QTest::newRow("empty practice area is passed") << (EmptyPractiseUp | Panel) << "panel.backClose";
    QTest::newRow("lesson panel") << int(Panel) << "panel.backClose";
    QTest::newRow("nothing open") << 0 << "pop";
}

void TestClassList::backChain() {
    QFETCH(int, open);
    ChromeFakes chrome;
    TestEnv env;
    Stack s(QSize(414, 896));
    ClassListView* v = s.list;
    chrome.menu->page = open & TermsPage;
    chrome.menu->form = open & FeedbackForm;
    chrome.menu->open = open & MenuOpen;
    v->progress->setVisible(open & Progress);
    chrome.video->setVisible(open & Video);
    chrome.prompt->setVisible(open & Rating);
    struct Area {
        int flag;
        PlayGroup* group;
        const char* name;
    };
    for (const Area& a :
         {Area{PractiseRun, v->practiseGroup, "practise"}, Area{RecordRun, v->recordPlayGroup, "record"},
          Area{Panel, v->playGroup, "panel"}}) {
        if (!(open & a.flag)) continue;
        a.group->addAt0(new FakePanel(a.name, &chrome.log));
        a.group->up()->play();
    }
    if (open & EmptyPractiseUp) v->yPractiseUp->play();

    QPointer<ClassListView> alive = v;
    v->androidBack();
    QFETCH(QString, call);
    if (call == "pop") {
        QCOMPARE(s.nav.depth(), 1);
        QVERIFY(chrome.log.calls.isEmpty());
    } else if (call == "cancel") {
        QCOMPARE(s.nav.depth(), 2);
        QVERIFY(v->progress->isHidden());
        QVERIFY(!v->playGroup->isOpen());
        QVERIFY(chrome.log.calls.isEmpty());
    } else {
        QCOMPARE(s.nav.depth(), 2);
        QCOMPARE(chrome.log.calls, QStringList{call});
    }
}

void TestClassList::cancelledLoadThenLeave() {
    // Back while the download overlay shows cancels the load and stays; the next Back leaves.
    TestEnv env;
    Stack s(QSize(414, 896));
    ClassListView* v = s.list;
    v->yUp->play();
    v->progress->show();
    v->androidBack();
    QCOMPARE(s.nav.depth(), 2);
    QVERIFY(v->progress->isHidden());
    QVERIFY(!v->playGroup->isOpen());
    v->androidBack();
    QCOMPARE(s.nav.depth(), 1);
}

void TestClassList::topBarBackArrow_data() {
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("menuOpen");
    QTest::addColumn<QString>("call");
    QTest::newRow("video first") << true << true << "videoUi.backEvent";
    QTest::newRow("then the menu") << false << true << "menu.clickMove";
    QTest::newRow("else leave, whatever else is open") << false << false << "pop";
}

void TestClassList::topBarBackArrow() {
    QFETCH(bool, video);
    QFETCH(bool, menuOpen);
    QFETCH(QString, call);
    ChromeFakes chrome;
    TestEnv env;
    Stack s(QSize(414, 896));
    ClassListView* v = s.list;
    chrome.video->setVisible(video);
    chrome.menu->open = menuOpen;
    v->playGroup->addAt0(new FakePanel("panel", &chrome.log));
    v->yUp->play();
    chrome.topBar->dispatchEvent(QStringLiteral("backEvent"), true);
    if (call == "pop") {
        QCOMPARE(s.nav.depth(), 1);
        QVERIFY(chrome.log.calls.isEmpty());
    } else {
        QCOMPARE(s.nav.depth(), 2);
        QCOMPARE(chrome.log.calls, QStringList{call});
    }
}

void TestClassList::fadeHidesProgress() {
    TestEnv env;
    Stack s(QSize(414, 896));
    ClassListView* v = s.list;
    v->progress->show();
    QVERIFY(!v->progress->isHidden());
    v->fadeProgress->play();
    QVERIFY(v->progress->isHidden());
    // The areas wait below the screen and open at 0.
    for (PlayGroup* g : {v->playGroup, v->practiseGroup, v->recordPlayGroup}) {
        QCOMPARE(g->geometry(), QRect(0, 896, 414, 896));
        g->up()->play();
        QVERIFY(g->isOpen());
        g->down()->play();
        QCOMPARE(g->y(), 896);
    }
}

void TestClassList::backChainsPassChromeNotMade() {
    // The chrome waits for its first use: a list just opened has none of it, and neither Back
    // chain makes any to find that nothing of it is open.
    using ScreenChrome::Build;
    ChromeFakes chrome(Build::OnFirstUse, Build::OnFirstUse);
    TestEnv env;
    Stack s(QSize(414, 896), bookEntries(), Stack::Shown);
    ClassListView* v = s.list;
    const auto noneMade = [&] {
        return !chrome.video && !chrome.prompt && !chrome.popUp && !chrome.webView && !chrome.menu;
    };
    QVERIFY(noneMade());
    v->playGroup->addAt0(new FakePanel("panel", &chrome.log));
    v->yUp->play();
    v->androidBack();
    QCOMPARE(chrome.log.calls, QStringList{"panel.backClose"});
    QVERIFY(noneMade());
    chrome.topBar->dispatchEvent(QStringLiteral("backEvent"), true);
    QCOMPARE(s.nav.depth(), 1);
    QVERIFY(noneMade());
}

void TestClassList::chromeMadeAtFirstUse_data() {
    QTest::addColumn<QString>("first"); // the piece asked for first; the others follow
    QTest::newRow("video player") << "video";
    QTest::newRow("rating prompt") << "prompt";
    QTest::newRow("download pop-up") << "popUp";
    QTest::newRow("web view") << "webView";
    QTest::newRow("side menu, by the top bar's menu button") << "menu";
}

void TestClassList::chromeMadeAtFirstUse() {
    QFETCH(QString, first);
    using ScreenChrome::Build;
    ChromeFakes chrome(Build::OnFirstUse, Build::OnFirstUse);
    TestEnv env;
    Stack s(QSize(414, 896), bookEntries(), Stack::Shown);
    ClassListView* v = s.list;
    const QMap<QString, std::function<QWidget*()>> ask{
        {"video", [v] { return v->videoUi(); }},
        {"prompt", [v] { return v->estimateGroup(); }},
        {"popUp", [v] { return v->popUpProgress(); }},
        {"webView", [v] { return v->webView(); }},
        {"menu",
         [&] {
             chrome.topBar->dispatchEvent(QStringLiteral("callOutEvent"), true);
             return chrome.menu.data();
         }},
    };
    QWidget* piece = ask[first]();
    QVERIFY(piece);
    QCOMPARE(piece->geometry(), v->rect());
    if (first == "menu") {
        QCOMPARE(chrome.log.calls, QStringList{"menu.clickMove"}); // made, and opened
        QVERIFY(chrome.menu->hasMove());
    } else {
        QVERIFY(piece->isHidden());
        QVERIFY(chrome.log.calls.isEmpty());
        QVERIFY(!chrome.menu);
    }
    for (const auto& make : ask)
        QVERIFY(make());
    QCOMPARE(v->videoUi(), chrome.video.data()); // asked again: the same pieces
    QCOMPARE(v->slideBar(), chrome.menu.data());

    // Whatever was made first, each piece stands where it would have stood made with the
    // screen: over what is placed before it, under what is placed after it.
    const QObjectList order = v->children();
    const QList<QObject*> drawing{v->recordPlayGroup, chrome.video, v->progress,    chrome.prompt,
                                  v->recordPrivate,   chrome.popUp, chrome.webView, chrome.menu};
    for (int i = 1; i < drawing.size(); ++i)
        QVERIFY2(order.indexOf(drawing[i - 1]) < order.indexOf(drawing[i]), qPrintable(QString::number(i)));
    QCOMPARE(order.last(), chrome.menu.data());

    // Made, they take their turns in the Back chain as before.
    chrome.log.calls.clear();
    chrome.menu->open = false;
    chrome.video->show();
    v->androidBack();
    QCOMPARE(chrome.log.calls, QStringList{"videoUi.backEvent"});
}

void TestClassList::ratingGateBeforeTheRecordRun_data() {
    QTest::addColumn<bool>("switchOn");
    QTest::newRow("prompts on") << true;
    QTest::newRow("prompts switched off") << false;
}

void TestClassList::ratingGateBeforeTheRecordRun() {
    QFETCH(bool, switchOn);
    ChromeFakes chrome;
    ScreenChrome::install(ScreenChrome::kEstimateView,
                          [](QWidget* h) -> DispatcherWidget* { return new EstimateView(h); });
    TestEnv env;
    CustomAdvertise::isOpenEstimate = switchOn;
    Stack s(QSize(414, 896), bookEntries(), Stack::Shown);
    ClassListView* v = s.list;
    auto* prompt = dynamic_cast<EstimateView*>(v->estimateGroup());
    QVERIFY(prompt);
    QVERIFY(prompt->isHidden());
    BookControlData& control = BookControlData::getInstance();
    control.openRecordGroup();
    if (!switchOn) {
        QVERIFY(prompt->isHidden());
        QVERIFY(env.fakes.device->openedUrls.isEmpty());
        return;
    }
    // The prompt covers the list: a press in the middle of the screen reaches it.
    QVERIFY(prompt->isVisible());
    QVERIFY(prompt == v->childAt(v->rect().center()) || prompt->isAncestorOf(v->childAt(v->rect().center())));
    // Back dismisses it and leaves the screen where it is; the next record tap asks again.
    v->androidBack();
    QVERIFY(prompt->isHidden());
    QCOMPARE(s.nav.depth(), 2);
    QVERIFY(!Config::per().getProperty("hasEstimate").toBool());
    QVERIFY(Config::per().hasProperty("hasEstimate"));
    control.openRecordGroup();
    QVERIFY(prompt->isVisible());
    QTest::mouseClick(prompt->vip, Qt::LeftButton, {}, prompt->vip->rect().center());
    QVERIFY(prompt->isHidden());
    QCOMPARE(env.fakes.device->openedUrls.size(), 1);
    QVERIFY(Config::per().getProperty("appEstimate").toBool());
    // Answered: the gate lets the run open from now on.
    control.openRecordGroup();
    QVERIFY(prompt->isHidden());
    QVERIFY(ScreenChrome::ratingGateOpen(prompt));
    QCOMPARE(env.fakes.device->openedUrls.size(), 1);
}

QTEST_MAIN(TestClassList)
#include "tst_classlist.moc"
