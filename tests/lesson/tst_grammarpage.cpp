// The grammar page: what its row walk builds, the video pane that slides down and up by the
// video button or the first row, the sound and the video on the way, the practise button,
// and closing (also from a video in landscape).
#include "PageFixtures.h"
#include "core/Store.h"
#include "lesson/ControlVideoGroup.h"
#include "lesson/CustomGrammerUI.h"
#include "lesson/VideoGroup.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "shell/Effect.h"
#include "shell/MoveEffect.h"
#include "shell/NewButton.h"
#include "textbook/BookControlData.h"
#include "textbook/LoaderKind.h"
#include "textbook/TouchScrollArea.h"

#include <QtTest>
#include <memory>

using namespace PageFixtures;

namespace {

// Members are destroyed in reverse order, so the page goes before the fakes it works with; env has
// to stay first.
struct Rig {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    std::unique_ptr<CustomGrammerUI> page;
    double W = kScreen.width(), H = kScreen.height();

    explicit Rig(const QString& file = QStringLiteral("grammar.xml"), unsigned bookNum = 1) {
        useLanguage();
        // Instant effects let a toggle reach its end position within the call, so most tests need
        // no waiting. The switch is global, which is why the destructor turns it back.
        Effect::setInstant(true);
        // Set before the page is created, and by each Rig anew, so the 12 of one test does not
        // stay for the next.
        BookControlData::getInstance().bookNum = bookNum;
        LessonPanelRequest r = requestOf(lesson(file, QStringLiteral("g1"), LoaderKind::GRAMMER),
                                         QStringLiteral("grammerVideo"));
        // The same name is the key under which the page keeps the video's position in
        // Config::per().
        r.videoUrl = QStringLiteral("g101-1.mp4");
        page.reset(static_cast<CustomGrammerUI*>(CustomGrammerUI::create(r, nullptr)));
        page->show();
    }
    ~Rig() { Effect::setInstant(false); }
    int paneY() const { return page->grammTxt()->y(); }
    int paneH() const { return page->grammTxt()->height(); }
    FakeVideoStream* stream() const { return env.fakes.videos->last(); }
    // A failing QVERIFY in a helper leaves only the helper; the calling test runs on, though it is
    // marked as failed.
    void playCardSound() {
        LessonLine line = LessonLine::create();
        line.setMp3(QStringLiteral("ClassAsset/n1001/1.mp3"));
        CustomPlayMp3::getStance().playMp3(line);
        QVERIFY(CustomPlayMp3::isPlaying());
    }
};

// The first row is told apart by its object name and read through the page. For the rest
// elementOf() is tried first, and an empty answer means a card that stands directly on the page.
QStringList describeGrammar(const CustomGrammerUI& page) {
    QStringList out;
    for (QWidget* e : page.elements()) {
        if (e->objectName() == QLatin1String("firstRow")) {
            out << QStringLiteral("first:") + page.firstRow()->text();
            continue;
        }
        const QString element = elementOf(e);
        out << (element.isEmpty() ? cardOf(e) : element);
    }
    return out;
}

} // namespace

class TestGrammarPage : public QObject {
    Q_OBJECT
private slots:
    void buildsTheRows();
    void textStyles_data();
    void textStyles();
    void packagedPageWithRowNum();
    void toggles_data();
    void toggles();
    void videoPlaysAndResumes();
    void toggleDuringSlideDoesNothing();
    void practiseWhileOpen();
    void noPractiseAboveBook11();
    void closingFromLandscape();
    void closeCross();
};

void TestGrammarPage::buildsTheRows() {
    Rig rig;
    // No heading, no picture; the sounding slide's cards one by one; the table over slides 1
    // to 5; the silent slides after it at 6 and 7, each once.
    QCOMPARE(describeGrammar(*rig.page),
             (QStringList{"first:" + CustomGrammerUI::FIRST_ROW_GRAMMAR, "txtTitle:动词 avoir",
                          "WordBtn:J'ai un livre./我有一本书。", "WordBtn:Tu as un stylo./你有一支笔。",
                          "txt:avoir 的变位如下表。", "table@1:5", "wordNoSound[WordShow:J'ai froid.]",
                          "txtTip:提示", "wordNoSound[WordShow:Il a faim.]"}));
    // The sounding slide is 0, the table starts at 1 and takes five slides, and the silent ones
    // are 6 and 7, so the cursor stops one past them at 8.
    QCOMPARE(rig.page->slideCursor(), 8);
    // The first row spans the page; its right margin is gone, the left one stays.
    QCOMPARE(rig.page->elements().first()->width(), rig.page->uiList()->width());
    QCOMPARE(rig.page->firstRow()->contentsMargins().right(), 0);
    QCOMPARE(rig.page->firstRow()->contentsMargins().left(), qRound(0.05 * rig.W));
    // At rest: the video hidden with its back button, the pane at 10.
    QVERIFY(rig.page->video()->isHidden());
    QVERIFY(rig.page->video()->backBtn()->isHidden());
    QCOMPARE(rig.paneY(), 10);
    // H and W are doubles, so the fractions are rounded once, at the end.
    QCOMPARE(rig.paneH(), qRound(0.93 * rig.H - 0.15 * rig.W));
    QVERIFY(rig.page->practiseBtn()->isVisible());
}

void TestGrammarPage::textStyles_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("lessonFont");
    QTest::addColumn<QColor>("color");
    QTest::newRow("txtTitle") << "txtTitle" << 0.027 << true << QColor(0x414546);
    QTest::newRow("txt") << "txt" << 0.02 << true << QColor(0x4A4A4A);
    QTest::newRow("txtTip") << "txtTip" << 0.016 << false << QColor(0x4A4A4A);
    QTest::newRow("txtTitleSmall") << "txtTitleSmall" << 0.02 << true << QColor(0x48A9EE);
}

// Asks the style table directly and builds no page. None of these types is bold or italic here,
// not even txtTip, which the general lesson page sets in italics.
void TestGrammarPage::textStyles() {
    QFETCH(QString, type);
    QFETCH(double, size);
    QFETCH(bool, lessonFont);
    QFETCH(QColor, color);
    const PageTextStyle s = PageTextStyle::ofGrammarRowType(type);
    QCOMPARE(s.size, size);
    QCOMPARE(s.lessonFont, lessonFont);
    QCOMPARE(s.color, color);
    QVERIFY(!s.bold && !s.italic);
}

void TestGrammarPage::packagedPageWithRowNum() {
    // The packaged page: its table gives rowNum 4 on its row, so the silent slide after it is
    // the fifth.
    TestEnv env;
    useLanguage();
    const ParsedLesson l =
        packaged(QStringLiteral("BookXML/grammer/g101-1.xml"), QStringLiteral("g101-1"), LoaderKind::GRAMMER);
    std::unique_ptr<LessonPanel> page(
        CustomGrammerUI::create(requestOf(l, QStringLiteral("grammerVideo")), nullptr));
    const QStringList rows = describeGrammar(*static_cast<CustomGrammerUI*>(page.get()));
    QCOMPARE(rows.first(), "first:" + CustomGrammerUI::FIRST_ROW_GRAMMAR);
    // The table starts at slide 0 and takes four, which leaves index 4 for the silent slide
    // checked next.
    QVERIFY(rows.contains(QStringLiteral("table@0:4")));
    QVERIFY(rows.contains(
        QStringLiteral("wordNoSound[WordShow:Tu es Paul ?, WordShow:Vous êtes madame Martin ?]")));
    page->backClean();
}

void TestGrammarPage::toggles_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("video button") << true;
    QTest::newRow("first row") << false;
}

// Both triggers move the pane to the same places; they differ in what happens to a card's sound
// and in the pane's height after closing.
void TestGrammarPage::toggles() {
    QFETCH(bool, byButton);
    Rig rig;
    auto toggle = [&] {
        if (byButton)
            tap(rig.page->videoButton()->tapArea());
        else
            tap(rig.page->firstRow());
    };
    rig.playCardSound();
    toggle();
    // Open: the video shows above the pane; the button stops the card's sound, the first row
    // lets it go on.
    QCOMPARE(rig.paneY(), qRound(0.85 * rig.W));
    QVERIFY(rig.page->isVideoOpen());
    QVERIFY(rig.page->video()->isVisible());
    // The pane loses height as it moves down, by 0.8 of the width against the closed height that
    // the button leaves.
    QCOMPARE(rig.paneH(), qRound(0.93 * rig.H - 0.95 * rig.W - 10));
    QCOMPARE(CustomPlayMp3::isPlaying(), !byButton);
    QVERIFY(rig.stream() && rig.stream()->playing);

    // The sound is started again because the button has stopped the first one; otherwise the
    // closing check would say nothing for that row.
    rig.playCardSound();
    toggle();
    QCOMPARE(rig.paneY(), 10);
    QVERIFY(rig.page->video()->isHidden());
    QVERIFY(!rig.stream()->playing); // paused, kept
    // The height after closing depends on the trigger: the first row leaves the pane 0.07 of the
    // screen height plus 10 taller than the button does.
    QCOMPARE(rig.paneH(), byButton ? qRound(0.93 * rig.H - 0.15 * rig.W - 10) : qRound(rig.H - 0.15 * rig.W));
    QCOMPARE(CustomPlayMp3::isPlaying(), !byButton);
}

void TestGrammarPage::videoPlaysAndResumes() {
    Rig rig;
    // The stored position is in seconds and the stream seeks in milliseconds, so 7.5 becomes the
    // single seek to 7500. It has to be stored before the video opens.
    Config::per().setProperty(QStringLiteral("g101-1.mp4"), 7.5);
    rig.page->toggleByButton();
    FakeVideoStream* s = rig.stream();
    QVERIFY(s);
    QVERIFY(s->address.endsWith(QStringLiteral("/Video/g101-1.mp4")));
    s->metaData(10800, 640, 360);
    s->status(QStringLiteral("NetStream.Play.Start"));
    QCOMPARE(s->seeks, QList<qint64>{7500});
    rig.page->toggleByButton();
    rig.page->toggleByButton();
    // The same stream, resumed.
    QCOMPARE(rig.env.fakes.videos->made(), 1);
    QCOMPARE(s->resumes, 1);
    QVERIFY(s->playing);
}

void TestGrammarPage::toggleDuringSlideDoesNothing() {
    Rig rig;
    // Rig has just made effects instant; a real slide is needed here to catch the pane between its
    // two ends.
    Effect::setInstant(false);
    rig.page->toggleByButton();
    QVERIFY(rig.page->yDown()->isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.page->isVideoClosed(), 2000); // on its way down
    // Open and closed are both false during the slide, so one is not simply the opposite of the
    // other.
    QVERIFY(!rig.page->isVideoOpen());
    // Either trigger must leave the running slide alone: yDown goes on and yUp does not start
    // against it.
    rig.page->toggleByButton();
    rig.page->toggleByFirstRow();
    QVERIFY(rig.page->yDown()->isPlaying());
    QVERIFY(!rig.page->yUp()->isPlaying());
    rig.page->yDown()->finish();
    QVERIFY(rig.page->isVideoOpen());
}

// The button has to silence two separate sources, the shared player and the video stream, so both
// are running before the tap.
void TestGrammarPage::practiseWhileOpen() {
    Rig rig;
    rig.page->toggleByButton();
    rig.stream()->status(QStringLiteral("NetStream.Play.Start"));
    QVERIFY(rig.stream()->playing);
    rig.playCardSound();
    tap(rig.page->practiseBtn()->tapArea());
    QVERIFY(!CustomPlayMp3::isPlaying());
    QVERIFY(!rig.stream()->playing);
    QVERIFY(rig.page->isVideoOpen()); // the pane stays where it is
}

void TestGrammarPage::noPractiseAboveBook11() {
    // Book 12 hides the practise button, while the other tests, with book 1, see it; the video
    // button does not depend on this.
    Rig rig(QStringLiteral("grammar.xml"), 12);
    QVERIFY(rig.page->practiseBtn()->isHidden());
    QVERIFY(rig.page->videoButton()->isVisible());
}

void TestGrammarPage::closingFromLandscape() {
    Rig rig;
    rig.page->toggleByButton();
    FakeVideoStream* s = rig.stream();
    s->metaData(10800, 640, 360);
    s->status(QStringLiteral("NetStream.Play.Start"));
    tap(rig.page->video()->controlVideo()->turnBtn());
    QVERIFY(rig.env.fakes.orientation->landscape);
    // The position is set just before the clean-up, so the stored 4.2 seconds must be read from
    // the stream at closing, before the stream is released.
    s->positionMs = 4200;
    // Cleaning straight from landscape has to undo everything the video took: the orientation, the
    // stream and the hold on the screen's sleep.
    rig.page->backClean();
    QVERIFY(!rig.env.fakes.orientation->landscape);
    QCOMPARE(rig.env.fakes.videos->alive().size(), 0);
    QCOMPARE(Config::per().getProperty(QStringLiteral("g101-1.mp4")).toNumber(), 4.2);
    QVERIFY(!rig.env.fakes.keepAwake->awake);
    QVERIFY(!rig.page->grammTxt());
}

void TestGrammarPage::closeCross() {
    Rig rig;
    int closes = 0;
    // Counts the requests to close: the cross and backClose() each send one event, and the page
    // itself stays until backClean().
    rig.page->addEventListener(LessonPanel::CLOSE_EVENT, [&](Event&) { ++closes; });
    tap(rig.page->closeArea());
    QCOMPARE(closes, 1);
    rig.page->backClose();
    QCOMPARE(closes, 2);
    rig.page->backClean(); // a video never opened: nothing stored
    QVERIFY(!Config::per().hasProperty(QStringLiteral("g101-1.mp4")));
}

QTEST_MAIN(TestGrammarPage)
#include "tst_grammarpage.moc"
