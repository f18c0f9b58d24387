// The dialogue player, driven by real taps over the fake clock and the fake sound outputs.
// A script names its lesson by the number of lines per slide ("2,1": L0 L1 | L2) and lists
// steps; the transcript repeats every step and appends, after a colon, the lines that the
// step started (a line starts when the shared player loads its sound).
//   tap N      tap bubble N                 play / loop / single   tap a toggle
//   end        the newest sound loads and plays to its end
//   +N         the clock moves N ms         next                   end, then +500
//   ?state     stop, loop, single, nowPlayNum
//   ?btns      the pictures of the toggles  ?mark    the bubbles showing the speaker mark
//   ?seen      whether the current bubble lies wholly in view
//   ?top       whether the stack is scrolled to its top
#include "core/records/DialogueData.h"
#include "lesson/ControlBtn.h"
#include "lesson/Dialogue.h"
#include "lesson/DialogueLearnView.h"
#include "lesson/LessonPanels.h"
#include "lesson/WordLearnView.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "shell/NewButton.h"
#include "shell/PictureBox.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "textbook/LessonPanel.h"
#include "textbook/TouchScrollArea.h"

#include "PlayerRig.h"
#include <QFile>
#include <QLabel>
#include <QScrollBar>

#include <QtTest>

namespace {
// The picture checks in bubblesPerSlide and slidePictures spell the width 414 out again, so a
// change of this size has to reach them too.
const QSize kScreen(414, 896);

QString lineName(int i) {
    return QStringLiteral("L%1").arg(i);
}

/// Slides of named lines with sounds on the server and pictures in the package.
DialogueData lessonOf(const QString& shape) {
    // pv takes one picture and mv one array of lines per turn of the outer loop, so the same index
    // means the same slide in both.
    auto pv = Array::create();
    auto mv = Array::create();
    int n = 0;
    for (const QString& count : shape.split(u',')) {
        SlidePicture pic = SlidePicture::create();
        pic.setPicture(QStringLiteral("Picture/starFull.png"));
        pic.setIsLoad(true);
        pv->append(pic.value());
        auto lines = Array::create();
        // j restarts for each slide while n runs on through the lesson, which keeps the names
        // unique: "2,1" gives L0 and L1 on the first slide and L2 on the second. A count that is
        // no number reads as 0 and gives a slide without lines.
        for (int j = 0; j < count.toInt(); ++j, ++n) {
            LessonLine line = LessonLine::create();
            line.setESub(QStringLiteral("Ligne %1, en français.").arg(n));
            line.setCSub(QStringLiteral("第%1句。").arg(n));
            // The address ends in the line's name and comes back in the journal of the fake sound,
            // where captionButtons and closeAndClean look for the stop of L1.
            line.setMp3Server(QStringLiteral("http://m/%1.mp3").arg(lineName(n)));
            lines->append(line.value());
        }
        mv->append(Value(lines));
    }
    DialogueData d = DialogueData::create();
    d.setPv(pv);
    d.setMv(mv);
    d.setTitle(QStringLiteral("Leçon 1 : Bonjour !"));
    return d;
}

// Ties the step scripts to a DialogueLearnView: run() hands runScript two callbacks, probe() for
// the questions and a lambda for the taps on bubbles, and gets the whole transcript back as one
// string.
struct Rig : PlayerRig<DialogueLearnView> {
    explicit Rig(const QString& shape) : PlayerRig(lessonOf(shape), kScreen) {}
    // An index outside the list gives a null pointer instead of an assertion, which lets run()
    // report a wrong bubble number as an error of the script.
    Dialogue* bubble(int i) const { return view->dialogueAc().value(i); }
    // Reads the answer from the view's present state and changes nothing, so a question can stand
    // between two steps without disturbing the chain.
    QString probe(const QString& what) const {
        DialogueLearnView& v = *view;
        if (what == QLatin1String("?state"))
            return QStringLiteral("stop=%1 loop=%2 single=%3 now=%4")
                .arg(int(v.isStop()))
                .arg(int(v.isLoop()))
                .arg(int(v.isLoopSingle()))
                .arg(v.nowPlayNum());
        if (what == QLatin1String("?btns"))
            return QStringLiteral("play=%1 loop=%2 single=%3")
                .arg(onOff(v.playBtn), onOff(v.loopBtn), onOff(v.loopSingleBtn));
        if (what == QLatin1String("?mark")) {
            QStringList marked;
            // isHidden() tells whether the mark itself is hidden, whatever its parents show, so
            // the answer does not depend on the window being on screen.
            for (Dialogue* b : v.dialogueAc())
                if (!b->soundBtn->isHidden()) marked << QString::number(b->num);
            return QStringLiteral("mark=") + marked.join(u',');
        }
        const int s = v.dialogueScoller->verticalScrollBar()->value();
        if (what == QLatin1String("?top")) return s == 0 ? QStringLiteral("top") : QStringLiteral("scrolled");
        if (what == QLatin1String("?seen")) {
            // The bubble must fit between the scroll value and the scroll value plus the viewport
            // height. With s = 300 and H = 700 the band is 300 to 1000: a bubble at y 950 that is
            // 60 high ends at 1010 and counts as unseen. Without a current bubble the answer is
            // unseen too.
            Dialogue* b = v.preDialogue();
            const int H = v.dialogueScoller->viewport()->height();
            const bool in = b && b->y() >= s && b->y() + b->height() <= s + H;
            return in ? QStringLiteral("seen") : QStringLiteral("unseen");
        }
        // A misspelt question leaves a lone "?" in the transcript, so the comparison fails instead
        // of passing over it.
        return QStringLiteral("?");
    }
    QString run(const QStringList& steps) {
        return runScript(
            steps, [this](const QString& what) { return probe(what); },
            [this](const QString& step, QString& error) {
                // False leaves the step to runScript. True says that the step was dealt with here,
                // even when the bubble is missing and error is set.
                if (!step.startsWith(QLatin1String("tap "))) return false;
                // The tap aims at the centre of the body, not of the widget: a bubble is as wide
                // as the view while its body lies on one side, so the widget's centre is no
                // reliable target.
                if (Dialogue* b = bubble(step.mid(4).toInt()))
                    tap(b, b->bodyRect().center());
                else
                    error = QStringLiteral("no bubble in ") + step;
                return true;
            });
    }
};
} // namespace

// chain() covers timing and toggles through scripts. The other tests look at widgets, journal
// entries and listeners directly, which a transcript cannot show.
class TestDialogue : public QObject {
    Q_OBJECT
private slots:
    // The player is one shared object, and Qt Test calls cleanup() after each test function and
    // each data row, so the state one row leaves in the player is reset before the next.
    void cleanup() { CustomPlayMp3::resetForTests(); }
    void chain_data();
    void chain();
    void bubblesPerSlide();
    void slidePictures();
    void captionButtons_data();
    void captionButtons();
    void closeAndClean();
    void registeredPanels_data();
    void registeredPanels();
};

// A step that stands in the transcript without a colon claims that no line started, so the quiet
// steps are checks as much as the loud ones.
void TestDialogue::chain_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("transcript");

    // +499 followed by +1 pins the pause to 500 ms exactly. After the last line now reads 3, one
    // past the last index, while the mark stays on bubble 2; play starts from that bubble, hence
    // L2 again.
    QTest::newRow("lines 500 ms apart, play stops after the last; on again replays the last")
        << "2,1" << QStringList{"play", "?mark",  "end",   "+499",  "+1",   "end", "+500", "end",
                                "+500", "?state", "?mark", "?btns", "play", "end", "+500", "?state"}
        << "play:L0 mark=0 end +499 +1:L1 end +500:L2 end +500 stop=1 loop=0 single=0 now=3 mark=2 "
           "play=off loop=off single=off play:L2 end +500 stop=1 loop=0 single=0 now=3";
    // Seven steps lead from L0 to L7 and scroll the stack; the eighth wraps to L0, and now falls
    // back to 0 instead of reaching 8.
    QTest::newRow("loop-all starts play and goes back to the top")
        << "2,2,2,2" << QStringList{"loop", "?btns", "next",  "next", "next", "next", "next",
                                    "next", "next",  "?seen", "?top", "next", "?top", "?state"}
        << "loop:L0 play=on loop=on single=off next:L1 next:L2 next:L3 next:L4 next:L5 next:L6 next:L7 seen "
           "scrolled next:L0 top stop=0 loop=1 single=0 now=0";
    // The view is asked twice, at L4 in the middle and at L7 at the end, so following the chain
    // once is not enough to pass.
    QTest::newRow("the chain keeps the current bubble in view")
        << "2,2,2,2"
        << QStringList{"play", "next", "next", "next", "next", "?seen", "next", "next", "next", "?seen"}
        << "play:L0 next:L1 next:L2 next:L3 next:L4 seen next:L5 next:L6 next:L7 seen";
    // The repeat keeps the same 500 ms pause as the chain. After the tap, L2 is the line that
    // repeats, and the chain does not return to L0.
    QTest::newRow("loop-one repeats the line; a tapped bubble repeats instead")
        << "2,2"
        << QStringList{"single", "?state", "end", "+499", "+1", "next", "tap 2", "next", "next", "?mark"}
        << "single:L0 stop=0 loop=0 single=1 now=0 end +499 +1:L0 next:L0 tap 2:L2 next:L2 next:L2 mark=2";
    // Neither the second nor the third switch has a colon: changing the mode while L0 sounds
    // leaves the line alone and play on.
    QTest::newRow("loop-one and loop-all exclude each other")
        << "2,2" << QStringList{"loop", "single", "?btns", "?state", "loop", "?btns", "?state"}
        << "loop:L0 single play=on loop=off single=on stop=0 loop=0 single=1 now=0 loop play=on loop=on "
           "single=off "
           "stop=0 loop=1 single=0 now=0";
    // The switch starts a full new pause rather than using up the old one. At +300 the first pause
    // would be over (200 + 300) and nothing starts; L1 comes 500 ms after the switch, 700 ms after
    // the end of L0.
    QTest::newRow("loop-one off in the pause before a repeat: the next line 500 ms after the switch")
        << "2,2" << QStringList{"single", "end", "+200", "single", "+300", "+199", "+1"}
        << "single:L0 end +200 single +300 +199 +1:L1";
    // The quiet +500 shows that the pending L1 is really gone. now follows the tap to 2, so the
    // next line is L3.
    QTest::newRow("a bubble tapped in the pause cancels the step; the chain goes on from it")
        << "2,2" << QStringList{"play", "end", "+200", "tap 2", "+500", "?state", "next"}
        << "play:L0 end +200 tap 2:L2 +500 stop=0 loop=0 single=0 now=2 next:L3";
    // With play off the end of L7 starts nothing and now stays 7. Play then starts the tapped
    // bubble again and this time scrolls to it; after it now reads 8, one past the last index, and
    // play stops.
    QTest::newRow("a bubble tapped with play off plays once, takes the mark, does not scroll")
        << "2,2,2,2" << QStringList{"tap 0",  "tap 7", "?mark", "?top", "end",   "+500",
                                    "?state", "play",  "?seen", "next", "?state"}
        << "tap 0:L0 tap 7:L7 mark=7 top end +500 stop=1 loop=0 single=0 now=7 play:L7 seen next stop=1 "
           "loop=0 "
           "single=0 now=8";
    // now reads 1 although L1 never started. Play on again goes by the current bubble and not by
    // that number, so it starts L0.
    QTest::newRow("play off in the pause cancels the step")
        << "2,2" << QStringList{"play", "end", "+200", "play", "+1000", "?state", "play"}
        << "play:L0 end +200 play +1000 stop=1 loop=0 single=0 now=1 play:L0";
    // A switch that cancels the pause lets the chain go on instead of leaving it stalled
    // with play on.
    QTest::newRow("loop-all off in the pause: the chain goes on")
        << "2,2" << QStringList{"loop", "end", "+200", "loop", "+300", "+199", "+1", "?state"}
        << "loop:L0 end +200 loop +300 +199 +1:L1 stop=0 loop=0 single=0 now=1";
    // With loop-all gone there is no line to wrap to: after the pause play turns off and now stays
    // at 2, the number of lines.
    QTest::newRow("loop-all off in the pause after the last line: play stops")
        << "1,1" << QStringList{"loop", "next", "end", "+200", "loop", "+500", "?state"}
        << "loop:L0 next:L1 end +200 loop +500 stop=1 loop=0 single=0 now=2";
    // The pending step was to repeat L0. After the switch it leads to L1, because loop-one no
    // longer holds the line.
    QTest::newRow("loop-all on in the pause before a repeat: loop-one goes off, the next line follows")
        << "2,2" << QStringList{"single", "end", "+200", "loop", "?btns", "+500"}
        << "single:L0 end +200 loop play=on loop=on single=off +500:L1";
    // Loop-one does not pull the chain back to the line that has just ended: L1 still comes, and
    // the repeating begins with it.
    QTest::newRow("loop-one on in the pause of loop-all: the next line plays and repeats")
        << "2,2" << QStringList{"loop", "end", "+200", "single", "+500", "next"}
        << "loop:L0 end +200 single +500:L1 next:L1";
}

// Each data row builds a fresh view, so no toggle or scroll position carries over, and the
// transcript is compared as a whole.
void TestDialogue::chain() {
    QFETCH(QString, shape);
    QFETCH(QStringList, steps);
    QFETCH(QString, transcript);
    Rig rig(shape);
    QCOMPARE(rig.run(steps), transcript);
}

void TestDialogue::bubblesPerSlide() {
    Rig rig(QStringLiteral("2,3,1"));
    DialogueLearnView& v = *rig.view;
    // The stack: each slide's picture, then its bubbles, top to bottom, starting on the right.
    const QStringList want{"picture", "right", "left",    "picture", "right",
                           "left",    "right", "picture", "right"};
    QList<QWidget*> stack;
    for (QWidget* w : v.dialogueList->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (dynamic_cast<Dialogue*>(w) || dynamic_cast<PictureBox*>(w)) stack << w;
    // findChildren() does not promise the order on screen, so the items are sorted by y before the
    // sides and gaps are compared.
    std::sort(stack.begin(), stack.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList got;
    int bottom = 0;
    for (QWidget* w : stack) {
        auto* b = dynamic_cast<Dialogue*>(w);
        got << (b ? b->currentState() : QStringLiteral("picture"));
        QVERIFY2(w->y() >= bottom, "items of the stack overlap");
        bottom = w->y() + w->height();
    }
    QCOMPARE(got, want);
    QVERIFY(v.dialogueList->height() >= bottom);

    const int W = v.width();
    for (Dialogue* b : v.dialogueAc()) {
        // num counts through the whole lesson and does not restart with a slide, since it has to
        // match the index in dialogueAc().
        QCOMPARE(b->num, unsigned(v.dialogueAc().indexOf(b)));
        QCOMPARE(b->width(), W);
        QVERIFY(b->soundBtn->isHidden());
        QVERIFY(b->eLabel->text().startsWith(QLatin1String("Ligne")));
        // As plain text, a tag or an ampersand in a lesson line shows literally instead of being
        // taken as markup.
        QCOMPARE(b->eLabel->textFormat(), Qt::PlainText);
        const bool right = b->currentState() == Dialogue::STATE_RIGHT;
        // Body on its side, tail on the body's inner edge, joined at x 10 or 0 of its box.
        QVERIFY2(right ? b->bodyRect().center().x() > W / 2 : b->bodyRect().center().x() < W / 2,
                 qPrintable(b->currentState()));
        QCOMPARE(b->tailPathText(), right ? QString("M10 0 0 10 10 10Z") : QString("M0 0 0 10 10 10Z"));
        QCOMPARE(b->joinLineX(), right ? 10 : 0);
        // The tail must touch the body without a gap. right() of an integer rectangle is its last
        // column, so a body at x 20 with width 100 gives 119 and its edge is 119 + 1 = 120. The
        // tolerance below 1 allows for fractions in the tail's box.
        const double seam = right ? b->tailRect().right() : b->tailRect().left();
        QVERIFY(qAbs(seam - (right ? b->bodyRect().left() : b->bodyRect().right() + 1)) < 1.0);
        QVERIFY(b->bodyRect().right() < W && b->bodyRect().left() >= 0);
    }
    // The pictures are 0.6 x 0.45 of the screen width, centred.
    for (QWidget* p : v.pictures()) {
        // On this screen that is 248.4 x 186.3, rounded to 248 x 186.
        QCOMPARE(p->size(), QSize(qRound(0.6 * 414), qRound(0.45 * 414)));
        QCOMPARE(p->x() + p->width() / 2, W / 2);
    }
}

// Builds the view without Rig, because the pictures have to come from a real local HTTP server and
// the records must be changed before the view gets them.
void TestDialogue::slidePictures() {
    TestEnv env;
    TestHttpServer server;
    QVERIFY(server.start());
    QFile png(TestEnv::assetsDir() + QStringLiteral("/Picture/starFull.png"));
    QVERIFY(png.open(QIODevice::ReadOnly));
    TestHttpServer::Response r;
    r.body = png.readAll();
    r.contentType = "image/png";
    // Only a.png gets a route, so the missing.png of the cases cannot be had.
    server.route(QStringLiteral("/newClass/9/a.png"), r);

    // isLoad: the local picture; else the server's. A picture that cannot be had leaves its
    // space empty.
    struct Case {
        QString picture, server;
        bool isLoad, shows;
    };
    // The first and third cases put the better picture on the side that must not be used: a good
    // local file beside a missing server file, and the reverse. A silent fallback to the other
    // source would change shows.
    const QList<Case> cases{
        {"Picture/starFull.png", server.baseUrl() + "/newClass/9/missing.png", true, true},
        {"OrlinBrellyFrench/9/a.png", server.baseUrl() + "/newClass/9/a.png", false, true},
        {"Picture/none.png", server.baseUrl() + "/newClass/9/a.png", true, false},
        {"OrlinBrellyFrench/9/a.png", server.baseUrl() + "/newClass/9/missing.png", false, false},
    };
    DialogueData d = lessonOf(QStringLiteral("1,1,1,1"));
    // The records are changed through this list while the view gets d, so the test relies on the
    // list's records sharing their values with the lesson.
    const QList<SlidePicture> pics = d.pictures();
    for (int i = 0; i < cases.size(); ++i) {
        pics[i].setPicture(cases[i].picture);
        pics[i].setPictureServer(cases[i].server);
        pics[i].setIsLoad(cases[i].isLoad);
    }
    DialogueLearnView v;
    v.setData(d);
    v.resize(kScreen);
    v.creationComplete();
    const QList<QWidget*> boxes = v.pictures();
    QCOMPARE(boxes.size(), cases.size());
    auto* fetched = static_cast<PictureBox*>(boxes[1]);
    QTRY_VERIFY(fetched->hasPicture());
    // Two requests are expected, for the two slides with isLoad false; a local slide that asked
    // the server would raise the number. Waiting for the picture above is not enough, as the
    // request for missing.png may still be on its way.
    QTRY_COMPARE(server.requestedPaths().size(), 2);
    QCoreApplication::processEvents();
    for (int i = 0; i < cases.size(); ++i) {
        auto* box = static_cast<PictureBox*>(boxes[i]);
        QCOMPARE(box->source(), cases[i].isLoad ? cases[i].picture : cases[i].server);
        QCOMPARE(box->hasPicture(), cases[i].shows);
        QCOMPARE(box->size(), QSize(qRound(0.6 * 414), qRound(0.45 * 414)));
    }
}

void TestDialogue::captionButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("practice") << "practiseBtn";
    QTest::newRow("listen and record") << "recordBtn";
}

void TestDialogue::captionButtons() {
    QFETCH(QString, button);
    Rig rig(QStringLiteral("2,2"));
    DialogueLearnView& v = *rig.view;
    QCOMPARE(rig.run({"play", "end", "+500"}), QStringLiteral("play:L0 end +500:L1"));
    rig.sound->lastSound()->completeLoad(); // L1 sounds
    // The data row names the member; a name other than "practiseBtn" selects the record button.
    NewButton* b = button == QLatin1String("practiseBtn") ? v.practiseBtn : v.recordBtn;
    tap(b->tapArea());
    QCOMPARE(rig.sound->journal.last(), QStringLiteral("stop http://m/L1.mp3"));
    QVERIFY(v.isStop());
    QCOMPARE(v.playBtn->currentState(), ControlBtn::BTN_OFF);
    // Nothing follows the line any more, and play stays off.
    QCOMPARE(rig.run({"end", "+1000", "?state"}), QStringLiteral("end +1000 stop=1 loop=0 single=0 now=1"));
}

void TestDialogue::closeAndClean() {
    Rig rig(QStringLiteral("2,2"));
    DialogueLearnView& v = *rig.view;
    int closes = 0;
    v.addEventListener(LessonPanel::CLOSE_EVENT, [&](Event&) { ++closes; });
    rig.run({"play", "end"});
    // Guards the setup: without a pending step the check after the tap on the close area would
    // prove nothing.
    QVERIFY(v.isStepPending());
    // The close area cancels the step and asks to close; the line that sounds goes on.
    rig.sound->journal.clear();
    rig.seen = 0;
    tap(v.closeArea);
    QCOMPARE(closes, 1);
    QVERIFY(!v.isStepPending());
    QVERIFY(rig.sound->journal.isEmpty());
    v.backClose();
    QCOMPARE(closes, 2);

    rig.run({"tap 1"});
    rig.sound->lastSound()->completeLoad();
    // A QPointer turns null when the bubble is deleted, which allows asking about the deletion
    // without touching a dead object.
    QPointer<Dialogue> bubble = v.dialogueAc().at(1);
    v.backClean();
    QVERIFY(rig.sound->journal.contains(QStringLiteral("stop http://m/L1.mp3")));
    QVERIFY(!rig.sound->lastSound()->isPlaying());
    QVERIFY(v.isStop());
    QVERIFY(v.dialogueAc().isEmpty());
    // The bubble is still used here after backClean(), so the clean-up has to drop its listeners
    // at once but delete the widget later.
    QVERIFY(!bubble->hasEventListener(Dialogue::CLICK_DIALOGUE));
    QVERIFY(!CustomPlayMp3::getStance().hasEventListener(CustomPlayMp3::MP3_PLAY_FINISH));
    // Deferred deletions wait for an event loop, and none runs inside the test, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(bubble.isNull());
    QVERIFY(v.findChildren<QWidget*>().isEmpty());
    // A later end of a sound, a resize and a second clean-up leave it quiet.
    rig.sound->lastSound()->finish();
    // 1000 ms is twice the pause, so a step set off by the late end of the sound would have shown
    // by now.
    rig.env.fakes.scheduler->advance(1000);
    v.resize(500, 800);
    v.backClean();
    QVERIFY(!v.isStepPending() && !v.isRepeatPending());
}

void TestDialogue::registeredPanels_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("panel");
    QTest::newRow("text lesson") << "book"
                                 << "DialogueLearnView";
    QTest::newRow("word list") << "word"
                               << "WordLearnView";
    QTest::newRow("pre-course words") << "preWord"
                                      << "WordLearnView";
}

void TestDialogue::registeredPanels() {
    QFETCH(QString, type);
    QFETCH(QString, panel);
    TestEnv env;
    // LessonPanels::create() finds a panel by its type, so the registration has to come first.
    LessonLibrary::registerPanels();
    const DialogueData lesson = lessonOf(QStringLiteral("2,1"));
    LessonPanelRequest request;
    request.type = type;
    request.size = kScreen;
    if (type == QLatin1String("book")) {
        request.data = lesson.value();
    } else {
        // The word list takes one flat array of lines, not slides: "2,1" becomes 3 entries, the
        // count checked below.
        auto all = Array::create();
        for (int i = 0; i < lesson.slideCount(); ++i)
            for (const LessonLine& l : lesson.linesOf(i))
                all->append(l.value());
        request.data = Value(all);
    }
    std::unique_ptr<LessonPanel> p(LessonPanels::create(request, nullptr));
    QVERIFY(p);
    QCOMPARE(p->objectName(), panel);
    QCOMPARE(p->size(), kScreen);
    if (auto* d = dynamic_cast<DialogueLearnView*>(p.get())) {
        QCOMPARE(d->dialogueAc().size(), 3);
        QCOMPARE(d->pictures().size(), 2);
        QCOMPARE(d->titleStr->text(), lesson.title());
    } else {
        auto* w = dynamic_cast<WordLearnView*>(p.get());
        QVERIFY(w);
        QCOMPARE(w->wordList->count(), 3);
        // -1 means that no word is selected when the list opens.
        QCOMPARE(w->wordList->selectedIndex(), -1);
    }
}

QTEST_MAIN(TestDialogue)
#include "tst_dialogue.moc"
