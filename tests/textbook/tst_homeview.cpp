// The home view: the list from the file or from the store, the wrong-answer badge, the Back
// chain, the taps on the badge, the store label and a book row.
#include "BuildSettings.h"
#include "ChromeFakes.h"
#include "core/Store.h"
#include "core/records/ExerciseItem.h"
#include "core/records/HomeSection.h"
#include "exam/ExamAs.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/MoveEffect.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "textbook/BookControlData.h"
#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/HomePageList.h"
#include "textbook/HomePageRender.h"
#include "textbook/ParlinoView.h"
#include "textbook/PlayGroup.h"
#include "textbook/TouchScrollArea.h"

#include <QLabel>
#include <QtTest>

namespace {
QString fixturePackage() {
    return TestEnv::testDataDir() + "/home/pkg";
}

// The version given here decides the store key: "1.0.0" leads to "1.0.0Ac", so another version
// makes the view look for another list.
QByteArray descriptor(const QString& version) {
    return QStringLiteral(
               "<application xmlns=\"urn:app\"><id>com.parlino.test</id><versionNumber>%1</versionNumber>"
               "</application>")
        .arg(version)
        .toUtf8();
}

// A copy of the fixture package that a test may change.
struct PackageCopy {
    // The folder is deleted together with this struct, so a test declares it before the view that
    // reads from it.
    QTemporaryDir dir;
    PackageCopy() {
        QDir().mkpath(dir.path() + "/XML");
        QFile::copy(fixturePackage() + "/XML/navigator.xml", file());
        QFile::copy(fixturePackage() + "/language.xml", dir.path() + "/language.xml");
    }
    QString file() const { return dir.path() + "/XML/navigator.xml"; }
    // Null and empty content differ: a null QByteArray removes the file and leaves none, while an
    // empty but non-null one would leave a file of no length.
    void write(const QByteArray& content) const {
        QFile::remove(file());
        if (content.isNull()) return;
        QFile f(file());
        f.open(QIODevice::WriteOnly);
        f.write(content);
    }
};

// Replaces the stored wrong-answer list with n items, so 0 stores an empty list and not a missing
// one. A view built earlier will not have counted these items.
void seedWrongBook(int n) {
    ArrayPtr list = Array::create();
    for (int i = 0; i < n; ++i) {
        ExerciseItem item = ExerciseItem::create(QStringLiteral("choose"));
        item.setIsWrong(true);
        list->append(item.value());
    }
    Config::per().setProperty(QStringLiteral("wrongArray"), Value(list));
    Config::per().save();
}

QPoint centreOf(QWidget* w) {
    return w->rect().center();
}
} // namespace

class TestHomeView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void firstStartBuildsFromFile();
    void secondStartUsesStore();
    void badgeAtCreation_data();
    void badgeAtCreation();
    void noBadgeAfterVersionChangeUntilRefresh();
    void badgeTapOpensWrongBook();
    void unusableHomeFile_data();
    void unusableHomeFile();
    void backChain_data();
    void backChain();
    void backKeySequence();
    void consentLinksAndSwipes();
    void piecesMadeAtFirstUse_data();
    void piecesMadeAtFirstUse();
    void latePiecesStackInTheirPlace();
    void storeLabelOpensStorePage();
    void startupReportBeforeAndAfterConsent();
    void bookRowOpensLessonList();

private:
    /// One start of the app: a fresh process state over the same data folder.
    void restart(const QString& version, const QString& package = fixturePackage());
    // Empty when a test begins: the first restart() creates it, later ones reuse it with its data
    // folder, and cleanup() drops it so that the next test starts afresh.
    std::unique_ptr<TestEnv> m_env;
};

void TestHomeView::initTestCase() {
    // Effects reach their end state at once, so the tests can check what is shown right after a
    // tap or a Back press without waiting.
    MoveEffect::setInstant(true);
    qputenv("PARLINO_SWITCH_URL", ""); // no switch file fetch
    // With no credential left over from the shell, startupReportBeforeAndAfterConsent() alone sets
    // one.
    qunsetenv("PARLINO_FORM_CREDENTIAL");
}

// The test environment forgets the engine, APPData and the switch holder with the rest.
void TestHomeView::cleanup() {
    m_env.reset();
}

// The first call in a test sets up the data folder and later calls keep it, which is how a second
// start finds what the first one stored.
void TestHomeView::restart(const QString& version, const QString& package) {
    if (!m_env)
        m_env = std::make_unique<TestEnv>(package);
    else
        m_env->restart(package);
    m_env->fakes.device->descriptor = descriptor(version);
}

void TestHomeView::firstStartBuildsFromFile() {
    restart("1.0.0");
    ParlinoView view;
    QCOMPARE(view.storeKey(), QStringLiteral("1.0.0Ac"));
    QCOMPARE(view.homeList()->size(), 3);
    // The view works on the stored array itself and not on a copy, so changes made to its records
    // are saved with the store.
    QVERIFY(Config::per().getProperty("1.0.0Ac").toArray() == view.homeList());
    QVERIFY(Config::per().hasProperty("alphaArray"));
    QCOMPARE(view.homePageList->renders().size(), 3);
    QCOMPARE(view.homePageList->renders().at(1)->data().title(), QStringLiteral("第一册"));
    QVERIFY(view.wrongCirl->isHidden());
    // Creating the view also registers it with the shared controller data.
    QVERIFY(BookControlData::getInstance().fHomeView == &view);
}

void TestHomeView::secondStartUsesStore() {
    PackageCopy pkg;
    restart("1.0.0", pkg.dir.path());
    { ParlinoView first; }
    // The file is gone: a second start of the same version does not need it.
    pkg.write(QByteArray());
    restart("1.0.0", pkg.dir.path());
    ParlinoView view;
    const ArrayPtr stored = Config::per().getProperty("1.0.0Ac").toArray();
    QVERIFY(stored);
    // Pointer equality rules out a list that was rebuilt with equal content, as does the home
    // file, which no longer exists at this point.
    QVERIFY(view.homeList() == stored); // the stored records themselves
    QCOMPARE(view.homePageList->renders().size(), 3);
    QVERIFY(view.homePageList->renders().at(2)->data().object() == stored->at(2).toObject());
}

void TestHomeView::badgeAtCreation_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty book") << 0 << false << "";
    QTest::newRow("one") << 1 << true << "1";
    QTest::newRow("ten") << 10 << true << "10";
    // The boundary lies between 10 and 11: ten items still show their exact count, and from eleven
    // on the text stays at "10+".
    QTest::newRow("eleven") << 11 << true << "10+";
}

void TestHomeView::badgeAtCreation() {
    QFETCH(int, items);
    restart("1.0.0");
    { ParlinoView first; } // builds and stores the list
    restart("1.0.0");
    // Seeded after a complete first start. The view then finds its list in the store, and that is
    // the case in which the badge appears at creation; noBadgeAfterVersionChangeUntilRefresh()
    // covers the rebuilt list.
    seedWrongBook(items);
    ParlinoView view;
    // The view is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the badge itself was hidden.
    QTEST(!view.wrongCirl->isHidden(), "shown");
    if (!view.wrongCirl->isHidden()) QTEST(view.wrongStr->text(), "text");
}

void TestHomeView::noBadgeAfterVersionChangeUntilRefresh() {
    restart("1.0.0");
    { ParlinoView first; }
    // Same data folder with a new version: the key "1.1.0Ac" is not there yet, so the list is
    // built from the file again.
    restart("1.1.0");
    seedWrongBook(4);
    ParlinoView view;
    QVERIFY(Config::per().hasProperty("1.1.0Ac")); // rebuilt for the new version
    QVERIFY(Config::per().hasProperty("1.0.0Ac")); // the older list stays
    // Four wrong answers are stored, but a start that has to build its list leaves the badge
    // hidden.
    QVERIFY(view.wrongCirl->isHidden());
    view.refreshBadge(); // what the controller does after a close
    QVERIFY(!view.wrongCirl->isHidden());
    QCOMPARE(view.wrongStr->text(), QStringLiteral("4"));
    // With an empty book a refresh changes nothing.
    Exam::ExamAs::getInstance().wrongAc.list()->clear();
    view.wrongCirl->hide();
    view.refreshBadge();
    QVERIFY(view.wrongCirl->isHidden());
}

void TestHomeView::badgeTapOpensWrongBook() {
    ChromeFakes chrome;
    restart("1.0.0");
    { ParlinoView first; }
    restart("1.0.0");
    seedWrongBook(3);
    ParlinoView view;
    view.resize(414, 896);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // With ChromeFakes in its default mode the panel is made along with the view. It has to exist
    // and be hidden here, or the tap would prove nothing.
    QVERIFY(chrome.wrongBook && chrome.wrongBook->isHidden());
    QVERIFY(view.wrongCirl->isVisible());
    QTest::mouseClick(view.wrongCirl, Qt::LeftButton, {}, centreOf(view.wrongCirl));
    QVERIFY(view.wrongCirl->isHidden());
    QVERIFY(chrome.wrongBook->isVisible());
}

void TestHomeView::unusableHomeFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not well-formed") << QByteArray("<navigator><Asset type=\"1\">");
}

void TestHomeView::unusableHomeFile() {
    QFETCH(QByteArray, content);
    PackageCopy pkg;
    pkg.write(content);
    restart("1.0.0", pkg.dir.path());
    ParlinoView view;
    view.resize(414, 896);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Without a usable file the list is an empty array and not null, so code that walks it needs
    // no special case.
    QVERIFY(view.homeList() && view.homeList()->isEmpty());
    QVERIFY(view.homePageList->renders().isEmpty());
    // Nothing is stored for this version. An empty list under the key would be found at the next
    // start and keep a repaired file from being read.
    QVERIFY(!Config::per().hasProperty("1.0.0Ac"));
    QVERIFY(!Config::per().hasProperty("alphaArray"));
    view.androidBack(); // the view goes on working
    // The next start tries again, and a good file builds the list then.
    pkg.write(QByteArray());
    QFile::copy(fixturePackage() + "/XML/navigator.xml", pkg.file());
    restart("1.0.0", pkg.dir.path());
    ParlinoView next;
    QCOMPARE(next.homeList()->size(), 3);
}

// What is open when Back is pressed, lowest step first.
enum Open {
    // Each state is one bit, so a table row can combine several. A combination shows which open
    // piece gets the Back press when more than one could take it.
    TextPage = 1 << 0,
    Consent = 1 << 1,
    FeedbackForm = 1 << 2,
    MenuOpen = 1 << 3,
    RunnerUp = 1 << 4,
    // The play area is raised with no runner inside, a state apart from RunnerUp because there is
    // nobody to pass the press on to.
    EmptyAreaUp = 1 << 5,
    WrongPanel = 1 << 6,
    ExitShown = 1 << 7,
};

void TestHomeView::backChain_data() {
    QTest::addColumn<int>("open");
    QTest::addColumn<QString>("call"); // what Back asks; "" for nothing
    QTest::addColumn<bool>("exitShownAfter");
    // Leaves out the raised empty area and the exit dialog, which have rows of their own. The rows
    // below take away the step that answered before, so each one shows the next step in turn.
    const int all = TextPage | Consent | FeedbackForm | MenuOpen | RunnerUp | WrongPanel;
    QTest::newRow("text page first") << all << "menu.usePrivate.setUnVisible" << false;
    // Form, menu, runner and panel are all open below the consent dialog, yet none of them is
    // called and the exit dialog stays hidden.
    QTest::newRow("consent stops the chain") << (all & ~TextPage) << "" << false;
    QTest::newRow("feedback form") << (all & ~(TextPage | Consent)) << "menu.feeBack.backClean" << false;
    QTest::newRow("side menu") << (MenuOpen | RunnerUp | WrongPanel) << "menu.clickMove" << false;
    QTest::newRow("wrong-answer test") << (RunnerUp | WrongPanel) << "runner.androidBack" << false;
    // The press is used up: the wrong-answer panel is not asked to close, although it is open.
    QTest::newRow("empty play area up") << (EmptyAreaUp | WrongPanel) << "" << false;
    // The cast matches the column's type, since a bare enumerator would be passed as Open. The
    // combined rows are int already through the | operator.
    QTest::newRow("wrong-answer panel") << int(WrongPanel) << "wrongGroup.closeView" << false;
    QTest::newRow("nothing open: exit dialog") << 0 << "" << true;
    QTest::newRow("exit dialog showing: hidden") << int(ExitShown) << "" << false;
}

void TestHomeView::backChain() {
    QFETCH(int, open);
    ChromeFakes chrome;
    restart("1.0.0");
    ParlinoView view;
    view.resize(414, 896);
    // The view creates these pieces through the fakes. They are checked here because the lines
    // below write to them directly.
    QVERIFY(chrome.menu && chrome.consent && chrome.exit && chrome.wrongBook);
    chrome.menu->page = open & TextPage;
    chrome.menu->form = open & FeedbackForm;
    chrome.menu->open = open & MenuOpen;
    chrome.consent->setVisible(open & Consent);
    chrome.exit->setVisible(open & ExitShown);
    chrome.wrongBook->setVisible(open & WrongPanel);
    if (open & RunnerUp) view.playGroup->addAt0(new FakePanel("runner", &chrome.log));
    // The area goes up for both states, but only RunnerUp has put a panel into it. The check that
    // follows makes sure the setup took effect before Back is pressed.
    if (open & (RunnerUp | EmptyAreaUp)) view.yUp->play();
    QCOMPARE(view.playGroup->isOpen(), bool(open & (RunnerUp | EmptyAreaUp)));

    view.androidBack();
    QFETCH(QString, call);
    // Compares the whole log, so one press must reach exactly the expected step: a second call
    // further down the chain would fail as well.
    QCOMPARE(chrome.log.calls, call.isEmpty() ? QStringList() : QStringList{call});
    QTEST(!chrome.exit->isHidden(), "exitShownAfter");
}

void TestHomeView::backKeySequence() {
    // Four presses in a row with the menu open over its feedback form.
    ChromeFakes chrome;
    restart("1.0.0");
    ParlinoView view;
    view.resize(414, 896);
    // On a first start the consent dialog is up and would swallow each of the presses below.
    chrome.consent->hide(); // accepted earlier
    chrome.menu->open = true;
    chrome.menu->form = true;
    const QStringList expected = {"menu.feeBack.backClean", "menu.clickMove"};
    // The first press closes the form and leaves the menu open, and the second closes the menu.
    // Both calls are logged in that order, and the exit dialog does not come up yet.
    view.androidBack();
    view.androidBack();
    QCOMPARE(chrome.log.calls, expected);
    QVERIFY(chrome.exit->isHidden());
    view.androidBack();
    QVERIFY(!chrome.exit->isHidden());
    view.androidBack();
    QVERIFY(chrome.exit->isHidden());
    // Showing and hiding the exit dialog leaves no entry in the log, so after four presses it
    // still holds the first two calls.
    QCOMPARE(chrome.log.calls, expected);
}

void TestHomeView::consentLinksAndSwipes() {
    ChromeFakes chrome;
    restart("1.0.0");
    ParlinoView view;
    view.resize(414, 896);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The fakes send the events that the real dialog and bar would send, so this checks how the
    // view connects them and not how they are drawn.
    chrome.consent->dispatchEvent(QStringLiteral("openPrivate"));
    chrome.consent->dispatchEvent(QStringLiteral("openUse"));
    chrome.homeTopBar->dispatchEvent(QStringLiteral("callOutEvent"), true);
    chrome.homeTopBar->dispatchEvent(QStringLiteral("backEvent"), true); // menu open: closes it
    chrome.homeTopBar->dispatchEvent(QStringLiteral("backEvent"), true); // menu closed: nothing
    QCOMPARE(chrome.log.calls, (QStringList{"menu.openPrivate private", "menu.openPrivate use",
                                            "menu.clickMove", "menu.clickMove"}));
    // Emptied so that the comparison at the end sees nothing but the swipes.
    chrome.log.calls.clear();
    chrome.consent->hide();
    // A swipe over the list: towards the left opens the menu, towards the right closes it.
    QWidget* over = view.homePageList->viewport();
    const int y = over->height() / 2;
    QTest::mousePress(over, Qt::LeftButton, {}, QPoint(350, y));
    QTest::mouseMove(over, QPoint(200, y + 10));
    // From x 350 to 60 is 290 pixels to the left with 12 down, clearly a sideways move.
    QTest::mouseRelease(over, Qt::LeftButton, {}, QPoint(60, y + 12));
    QTest::mousePress(over, Qt::LeftButton, {}, QPoint(60, y));
    QTest::mouseRelease(over, Qt::LeftButton, {}, QPoint(330, y - 5));
    // A short or mostly vertical move is no swipe.
    QTest::mousePress(over, Qt::LeftButton, {}, QPoint(200, y));
    // 30 pixels to the left against 150 down: the log below has no third entry for it.
    QTest::mouseRelease(over, Qt::LeftButton, {}, QPoint(170, y + 150));
    QCOMPARE(chrome.log.calls, (QStringList{"menu.moveTo left", "menu.moveTo right"}));
}

void TestHomeView::piecesMadeAtFirstUse_data() {
    QTest::addColumn<bool>("consentGiven");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("made");  // which of menu, consent, exit, update, wrong exist after
    QTest::addColumn<QStringList>("calls"); // what the menu was asked
    QTest::newRow("first start: the consent dialog")
        << false << "" << QStringList{"consent"} << QStringList{};
    QTest::newRow("consent given: nothing") << true << "" << QStringList{} << QStringList{};
    // "update before" turns the notice on before the view exists and "update" does so afterwards.
    // The notice has to be made in both cases.
    QTest::newRow("update notice on at start")
        << true << "update before" << QStringList{"update"} << QStringList{};
    QTest::newRow("update notice turned on") << true << "update" << QStringList{"update"} << QStringList{};
    QTest::newRow("Back: the exit dialog") << true << "back" << QStringList{"exit"} << QStringList{};
    QTest::newRow("menu area") << true << "menu area" << QStringList{"menu"} << QStringList{"menu.clickMove"};
    // With no menu made there is nothing to close, so none is created for the sake of closing it.
    // The same goes for the swipe to the right.
    QTest::newRow("bar's back: nothing to close") << true << "bar back" << QStringList{} << QStringList{};
    QTest::newRow("swipe to the left")
        << true << "swipe left" << QStringList{"menu"} << QStringList{"menu.moveTo left"};
    QTest::newRow("swipe to the right: nothing to close")
        << true << "swipe right" << QStringList{} << QStringList{};
    // The link needs the menu, which holds the privacy page, so one tap makes a second piece.
    QTest::newRow("consent dialog's link")
        << false << "link" << QStringList{"consent", "menu"} << QStringList{"menu.openPrivate private"};
    QTest::newRow("badge tap: the wrong-answer panel")
        << true << "badge" << QStringList{"wrong"} << QStringList{};
    // The app has the consent dialog made once its first frame is up.
    QTest::newRow("consent dialog after the first frame: not yet")
        << false << "later" << QStringList{} << QStringList{};
    QTest::newRow("consent dialog after the first frame")
        << false << "later, then open" << QStringList{"consent"} << QStringList{};
    QTest::newRow("consent given, after the first frame: nothing")
        << true << "later, then open" << QStringList{} << QStringList{};
}

void TestHomeView::piecesMadeAtFirstUse() {
    QFETCH(bool, consentGiven);
    QFETCH(QString, action);
    // In this mode a piece exists once something has asked for it, and until then its pointer in
    // chrome is null. The test reads these pointers to see what was made.
    ChromeFakes chrome(ScreenChrome::Build::OnFirstUse);
    restart("1.0.0");
    if (consentGiven) {
        APPData::getInstance(); // past the first-start wipe
        Config::per().setProperty("hasSure", true);
    }
    if (action == "update before") CustomAdvertise::setIsUpdate(true);
    if (action == "badge") seedWrongBook(2);
    // The two "later" actions hold the start dialogs back until openStartDialogs() is called,
    // while the others let the view deal with them during its creation.
    ParlinoView view(nullptr, action.startsWith("later") ? ParlinoView::StartDialogs::Later
                                                         : ParlinoView::StartDialogs::WithView);
    view.resize(414, 896);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget* over = view.homePageList->viewport();
    const int y = over->height() / 2;
    if (action == "update") CustomAdvertise::setIsUpdate(true);
    if (action == "back") view.androidBack();
    if (action == "menu area") chrome.homeTopBar->dispatchEvent(QStringLiteral("callOutEvent"), true);
    if (action == "bar back") chrome.homeTopBar->dispatchEvent(QStringLiteral("backEvent"), true);
    if (action == "swipe left" || action == "swipe right") {
        const bool left = action == "swipe left";
        // 290 pixels either way at a constant height, so direction is all that differs between the
        // two swipes.
        QTest::mousePress(over, Qt::LeftButton, {}, QPoint(left ? 350 : 60, y));
        QTest::mouseRelease(over, Qt::LeftButton, {}, QPoint(left ? 60 : 350, y));
    }
    if (action == "link") chrome.consent->dispatchEvent(QStringLiteral("openPrivate"));
    if (action == "badge") {
        // A stored wrong answer is not enough to make the panel; the tap is what does it.
        QVERIFY(!chrome.wrongBook);
        QTest::mouseClick(view.wrongCirl, Qt::LeftButton, {}, centreOf(view.wrongCirl));
    }
    if (action == "later, then open") {
        QVERIFY(!chrome.consent);
        view.openStartDialogs();
    }

    // The names are added in alphabetical order, so sorting the expected column is enough to make
    // both lists comparable.
    QStringList have; // in the order of the column's names, sorted
    if (chrome.consent) have << "consent";
    if (chrome.exit) have << "exit";
    if (chrome.menu) have << "menu";
    if (chrome.update) have << "update";
    if (chrome.wrongBook) have << "wrong";
    QFETCH(QStringList, made);
    made.sort();
    QCOMPARE(have, made);
    QTEST(chrome.log.calls, "calls");
    // A piece made late stands where one made with the view would: over the whole view, and
    // on show only as its rule says.
    for (QWidget* piece : std::initializer_list<QWidget*>{chrome.menu, chrome.consent, chrome.exit,
                                                          chrome.update, chrome.wrongBook})
        if (piece) QCOMPARE(piece->geometry(), view.rect());
    // One tap has two results: the panel comes up and the badge goes away.
    if (chrome.wrongBook) QVERIFY(chrome.wrongBook->isVisible() && view.wrongCirl->isHidden());
    if (chrome.exit) QVERIFY(chrome.exit->isVisible());
    if (chrome.update) QVERIFY(chrome.update->isVisible());
    if (chrome.consent) QVERIFY(chrome.consent->isVisible());
}

void TestHomeView::latePiecesStackInTheirPlace() {
    ChromeFakes chrome(ScreenChrome::Build::OnFirstUse);
    restart("1.0.0");
    APPData::getInstance();
    // With consent given, the view does not make the dialog on its own, so privateShow() below is
    // what creates it.
    Config::per().setProperty("hasSure", true);
    ParlinoView view;
    view.resize(414, 896);
    // Made in the reverse of their drawing order, each still stands over the pieces placed
    // before it and under those placed after it, whatever has been made meanwhile.
    QVERIFY(view.slideBar() && view.exitGroup() && view.updateGroup() && view.privateShow());
    // madeWrongGroup() reports the panel without making it, unlike wrongGroup(). The next check
    // relies on && running from left to right: the panel is made first and then reported.
    QVERIFY(!view.madeWrongGroup());
    QVERIFY(view.wrongGroup() && view.madeWrongGroup() == chrome.wrongBook);
    QVERIFY(chrome.wrongBook->isHidden());
    // Qt draws sibling widgets in the order of this list, later ones on top. The copy is taken
    // after the last piece was made, so it holds the final order.
    const QObjectList order = view.children();
    const auto at = [&order](QObject* o) { return order.indexOf(o); };
    // From bottom to top: the bar, the wrong-answer panel, the play area, the update notice, the
    // exit dialog, the consent dialog and the menu. The menu is on top so that the privacy page
    // can cover the consent dialog that opened it.
    QVERIFY(at(view.topGroup) < at(chrome.wrongBook));
    QVERIFY(at(chrome.wrongBook) < at(view.playGroup));
    QVERIFY(at(view.playGroup) < at(chrome.update));
    QVERIFY(at(chrome.update) < at(chrome.exit));
    QVERIFY(at(chrome.exit) < at(chrome.consent));
    QVERIFY(at(chrome.consent) < at(chrome.menu));
    // Asking again gives the same pieces.
    QVERIFY(view.slideBar() == chrome.menu && view.exitGroup() == chrome.exit);
}

void TestHomeView::storeLabelOpensStorePage() {
    restart("1.0.0");
    ParlinoView view;
    view.resize(414, 896);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The label may lie below the visible part of the list, so it is scrolled into view before the
    // click.
    view.homePageList->ensureWidgetVisible(view.storeLabel);
    QTest::mouseClick(view.storeLabel, Qt::LeftButton, {}, centreOf(view.storeLabel));
    // The fake device notes the address, so no store page opens during the test.
    QCOMPARE(m_env->fakes.device->openedUrls, QStringList{"market://details?id=com.parlino.french"});
}

void TestHomeView::startupReportBeforeAndAfterConsent() {
    TestHttpServer server;
    QVERIFY(server.start());
    const QString form = "/api/v1/forms/" + QString::fromUtf8(BuildSettings::formStartup);
    server.route(form, TestHttpServer::Response{200, "{}", "application/json"});
    // Set before the view is created, because the first report goes out on start and needs both
    // the base address and the credential.
    qputenv("PARLINO_FORM_BASE", server.baseUrl().toUtf8());
    qputenv("PARLINO_FORM_CREDENTIAL", "dXNlcjpwYXNz");
    ChromeFakes chrome;
    restart("1.0.0");
    ParlinoView view; // the consent dialog is still up
    QVERIFY(!chrome.consent->isHidden());
    // The request arrives through the event loop, so the check is repeated until it succeeds or
    // times out.
    QTRY_COMPARE(server.requestedPaths(), QStringList{form});
    chrome.consent->dispatchEvent(QStringLiteral("surePrivate")); // accepted
    // Acceptance sends a second report to the same form; the first had gone out while the dialog
    // was still up.
    QTRY_COMPARE(server.requestedPaths(), (QStringList{form, form}));
    // Environment variables last for the whole process, so they are removed for the tests that
    // follow.
    qunsetenv("PARLINO_FORM_BASE");
    qunsetenv("PARLINO_FORM_CREDENTIAL");
}

void TestHomeView::bookRowOpensLessonList() {
    restart("1.0.0");
    ViewNavigator nav;
    nav.resize(414, 896);
    auto* home = new ParlinoView;
    nav.pushView(home);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    const HomeSection book(home->homeList()->at(1));
    const QList<LessonEntry> entries = recordsOf<LessonEntry>(book.ac());
    // Marked before the row is tapped, so the lesson list already finds the mark when it builds
    // its rows. Index 1 is the row that must carry the star below.
    entries.at(1).setHasSee(true); // a word list seen before

    // The phonetics and grammar rows open screens that this build does not have: nothing moves.
    HomePageRender* phonetics = home->homePageList->renders().at(0);
    QTest::mouseClick(phonetics, Qt::LeftButton, {}, centreOf(phonetics));
    // A depth of 1 means that the home view is still the only view on the stack.
    QCOMPARE(nav.depth(), 1);

    HomePageRender* row = home->homePageList->renders().at(1);
    QTest::mouseClick(row, Qt::LeftButton, {}, centreOf(row));
    QCOMPARE(nav.depth(), 2);
    auto* list = dynamic_cast<ClassListView*>(nav.activeView());
    QVERIFY(list);
    // The list gets the same array that the store holds. That is why the icon paths written below
    // can be saved with it.
    QVERIFY(list->data().toArray() == book.ac()); // the book's entries themselves
    QVERIFY(BookControlData::getInstance().homeView == list);

    // One icon for each entry of the book, in order. The first two entries share "book" and the
    // next two "video", so several types map to one picture.
    const QStringList icons = {"book", "book", "video", "video", "exam", "student", "teacher", "Pdf"};
    const QList<CustomIconItemRenderer*> rows = list->rows();
    QCOMPARE(rows.size(), icons.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString icon = "Picture/ClassList/" + icons.at(i) + ".png";
        QCOMPARE(rows.at(i)->label()->text(), entries.at(i).title());
        QCOMPARE(rows.at(i)->icon()->source(), icon);
        // Building a row has a side effect: the chosen icon path goes into the entry itself and
        // from there into the store.
        QCOMPARE(entries.at(i).img(), icon); // written into the stored entry
        const bool star =
            rows.at(i)->getDecorator() && rows.at(i)->getDecorator()->source() == "Picture/starFull.png";
        // The seen entry has the star and the others do not; a row without a decorator counts as
        // having none.
        QCOMPARE(star, i == 1);
    }
    // The icons reach storage with the next save.
    QVERIFY(Config::per().save());
    m_env->reopenStore();
    // Read anew from the reopened store, since the records above belong to the old one. Entry 4 is
    // the exam, as in the icon list.
    const HomeSection again(Config::per().getProperty("1.0.0Ac").toArray()->at(1));
    QCOMPARE(LessonEntry(again.ac()->at(4)).img(), QStringLiteral("Picture/ClassList/exam.png"));

    // A lesson row hands its entry to the controller; Back with nothing open leaves the list.
    list->list->ensureWidgetVisible(rows.at(2));
    QTest::mouseClick(rows.at(2), Qt::LeftButton, {}, centreOf(rows.at(2)));
    // The tap leaves three things with the controller: the entry, the mode "learn" and the tapped
    // row.
    QVERIFY(BookControlData::getInstance().localObj == entries.at(2));
    QCOMPARE(BookControlData::getInstance().btnType, QStringLiteral("learn"));
    QVERIFY(BookControlData::getInstance().iRender == rows.at(2));
    // With no lesson open the press is the list's own, so it leaves the stack and the home view is
    // active again.
    list->androidBack();
    QCOMPARE(nav.depth(), 1);
    QVERIFY(nav.activeView() == home);
}

QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
