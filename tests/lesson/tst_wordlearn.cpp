// The word-list player, driven by real taps over the fake clock and the fake sound outputs.
// A script names its list by its number of words (W0, W1, ...) and lists steps; the
// transcript repeats every step and appends, after a colon, the words that the step started
// (a word starts when the shared player loads its sound).
//   tap N      tap row N            blank    tap the list below its rows
//   play / loop / single            tap a toggle
//   end        the newest sound loads and plays to its end
//   +N         the clock moves N ms         next     end, then +500
//   ?state     stop, loop, single, nowPlayNum, selected index
//   ?btns      the pictures of the toggles  ?mark    the rows showing the speaker mark
//   ?seen      whether the selected row lies wholly in view
//   ?top       whether the list is scrolled to its top
#include "lesson/ControlBtn.h"
#include "lesson/WordLearnRender.h"
#include "lesson/WordLearnView.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "shell/NewButton.h"
#include "support/TestEnv.h"
#include "textbook/LessonPanel.h"

#include "PlayerRig.h"
#include <QLabel>
#include <QScrollBar>

#include <QtTest>

namespace {
const QSize kScreen(414, 896);

// Builds the data for `n` words. Word 1 gets the texts "mot 1" and "单词1" and an address ending in
// W1.mp3, so a row can be checked by its index and a sound names its word in the transcript.
ArrayPtr wordsOf(int n) {
    auto all = Array::create();
    for (int i = 0; i < n; ++i) {
        LessonLine line = LessonLine::create();
        line.setESub(QStringLiteral("mot %1").arg(i));
        line.setCSub(QStringLiteral("单词%1").arg(i));
        line.setMp3Server(QStringLiteral("http://m/W%1.mp3").arg(i));
        all->append(line.value());
    }
    return all;
}

// Adds to the shared player rig what a word list needs: taps on its rows and beside them, and
// questions about marks, selection and scrolling.
struct Rig : PlayerRig<WordLearnView> {
    explicit Rig(int words) : PlayerRig(wordsOf(words), kScreen) {}
    // Answers a step that starts with "?" in the wording the transcripts expect. It only reads the
    // view, so a question can stand between other steps without changing their result. An unknown
    // question gives a bare "?".
    QString probe(const QString& what) const {
        WordLearnView& v = *view;
        WordList& list = *v.wordList;
        // The flags are cast to int to print as 0 or 1. now and sel are separate values: before
        // the first tap they read now=0 sel=-1, and after the last of 12 words now=12 sel=11.
        if (what == QLatin1String("?state"))
            return QStringLiteral("stop=%1 loop=%2 single=%3 now=%4 sel=%5")
                .arg(int(v.isStop()))
                .arg(int(v.isLoop()))
                .arg(int(v.isLoopSingle()))
                .arg(v.nowPlayNum())
                .arg(list.selectedIndex());
        if (what == QLatin1String("?btns"))
            return QStringLiteral("play=%1 loop=%2 single=%3")
                .arg(onOff(v.playBtn), onOff(v.loopBtn), onOff(v.loopSingleBtn));
        if (what == QLatin1String("?mark")) {
            QStringList marked;
            for (WordLearnRender* r : list.rows()) {
                // The mark and the row's state go together.
                if (r->soundBtn->isHidden() == r->isSelected())
                    return QStringLiteral("mark and state disagree");
                if (r->isSelected()) marked << QString::number(r->index());
            }
            return QStringLiteral("mark=") + marked.join(u',');
        }
        const int s = list.verticalScrollBar()->value();
        if (what == QLatin1String("?top")) return s == 0 ? QStringLiteral("top") : QStringLiteral("scrolled");
        if (what == QLatin1String("?seen")) {
            const int k = list.selectedIndex();
            if (k < 0) return QStringLiteral("none");
            const QRect r = list.rows().at(k)->geometry();
            // QRect::bottom() is the last pixel row inside the rectangle, hence the strict
            // comparison. With s = 100 and a viewport 600 high, a row ending at 699 is in view and
            // one ending at 700 is not.
            const bool in = r.top() >= s && r.bottom() < s + list.viewport()->height();
            return in ? QStringLiteral("seen") : QStringLiteral("unseen");
        }
        return QStringLiteral("?");
    }
    // Gives runScript two callbacks: the first answers questions, the second carries out the steps
    // of a word list. The second returns true for a step it took and false for one that is not its
    // own, such as play; a blank tap that finds no blank sets `error`.
    QString run(const QStringList& steps) {
        return runScript(
            steps, [this](const QString& what) { return probe(what); },
            [this](const QString& step, QString& error) {
                WordList& list = *view->wordList;
                if (step.startsWith(QLatin1String("tap "))) {
                    const int k = step.mid(4).toInt();
                    // A row outside the viewport is scrolled in first, as a learner would do
                    // before tapping it. The step may therefore move the list.
                    list.ensureIndexIsVisible(k);
                    tap(list.rows().at(k));
                    return true;
                }
                if (step != QLatin1String("blank")) return false;
                // The free strip lies after the last row, so the list goes to its end and the tap
                // aims 3 pixels above the bottom edge of the content.
                list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
                QWidget* content = list.widget();
                // childAt() gives null where the content has no child. That, or a row at this
                // point, is an error, because the step would then not test a tap beside the rows.
                QWidget* under = content->childAt(content->width() / 2, content->height() - 3);
                if (!under || dynamic_cast<WordLearnRender*>(under))
                    error = QStringLiteral("no blank below the rows");
                else
                    tap(under, under->mapFrom(content, QPoint(content->width() / 2, content->height() - 3)));
                return true;
            });
    }
};
} // namespace

class TestWordLearn : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each table row. The player is one shared object that outlives a
    // Rig, so what one script left in it would reach the next.
    void cleanup() { CustomPlayMp3::resetForTests(); }
    void chain_data();
    void chain();
    void rows();
    void captionButtons_data();
    void captionButtons();
    void closeAndClean();
    void heading_data();
    void heading();
};

void TestWordLearn::chain_data() {
    QTest::addColumn<int>("words");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("transcript");

    // "next" steps from word `from` to word `to`, and what they start.
    const auto nexts = [](int from, int to) { return QStringList(to - from + 1, QStringLiteral("next")); };
    // started(2, 3) gives " next:W2 next:W3", the answer to nexts(2, 3). Both ends are included,
    // and the leading space lets it follow other transcript text.
    const auto started = [](int from, int to) {
        QString out;
        for (int i = from; i <= to; ++i)
            out += QStringLiteral(" next:W%1").arg(i);
        return out;
    };
    // W0 ends at 0 ms, nothing starts by 499 ms and W1 starts at 500 ms. The ten steps of nexts(2,
    // 11) reach W11; the next one finds no row, so play stops with now=12, one past the last
    // index, while row 11 stays selected. Play then starts from the selection, so W11 sounds
    // again.
    QTest::newRow("play selects row 0, then each row 500 ms after the last, in view; stops after the last")
        << 12
        << QStringList{"play", "?mark", "end", "+499", "+1", "?mark", "?state"} + nexts(2, 11) +
               QStringList{"?seen", "?top", "next", "?state", "?mark", "play", "next", "?state"}
        << "play:W0 mark=0 end +499 +1:W1 mark=1 stop=0 loop=0 single=0 now=1 sel=1" + started(2, 11) +
               " seen scrolled next stop=1 loop=0 single=0 now=12 sel=11 mark=11 play:W11 next "
               "stop=1 loop=0 single=0 now=12 sel=11";
    // Eleven steps reach W11 and leave the list scrolled. The twelfth wraps from 11 to 0 and must
    // bring the list back to its top.
    QTest::newRow("loop-all scrolls back to row 0, which plays")
        << 12
        << QStringList{"loop", "?btns"} + nexts(1, 11) +
               QStringList{"?top", "next", "?top", "?mark", "?state"}
        << "loop:W0 play=on loop=on single=off" + started(1, 11) +
               " scrolled next:W0 top mark=0 stop=0 loop=1 single=0 now=0 sel=0";
    // The selection rule.
    QTest::newRow("a tap plays its row once; a tap on the selected row replays it")
        << 3 << QStringList{"tap 1", "?mark", "tap 1", "tap 0", "?mark", "?state"}
        << "tap 1:W1 mark=1 tap 1:W1 tap 0:W0 mark=0 stop=1 loop=0 single=0 now=0 sel=0";
    QTest::newRow("a tap beside the rows replays the selected row, or plays nothing")
        << 3 << QStringList{"blank", "?state", "tap 2", "blank", "?state"}
        << "blank stop=1 loop=0 single=0 now=0 sel=-1 tap 2:W2 blank:W2 stop=1 loop=0 single=0 now=2 sel=2";
    QTest::newRow("a row tapped twice still plays when the chain selects it again")
        << 3 << QStringList{"tap 2", "tap 2", "loop", "next", "next", "next", "?mark"}
        << "tap 2:W2 tap 2:W2 loop:W2 next:W0 next:W1 next:W2 mark=2";
    // The step due 500 ms after the end of W0 is still pending when row 2 is tapped at 200 ms. At
    // 500 ms it lands on row 2, whose word has already been started, and starts nothing; the chain
    // then goes on to W3, not W1.
    QTest::newRow("a tap in the pause: the step selects the tapped row again without replaying it")
        << 4 << QStringList{"play", "end", "+200", "tap 2", "+300", "?state", "next"}
        << "play:W0 end +200 tap 2:W2 +300 stop=0 loop=0 single=0 now=2 sel=2 next:W3";
    QTest::newRow("play off in the pause and on again replays the selected row; no row is skipped")
        << 3 << QStringList{"play", "end", "+200", "play", "+1000", "play", "next", "?mark"}
        << "play:W0 end +200 play +1000 play:W0 next:W1 mark=1";
    // Switching loop-one off at 200 ms starts a new wait: 499 ms later nothing has started, and W1
    // comes 500 ms after the switch, which is 700 ms after the end of W0.
    QTest::newRow("loop-one repeats; off in the pause, the next row 500 ms after the switch")
        << 3 << QStringList{"single", "next", "end", "+200", "single", "+300", "+199", "+1", "?mark"}
        << "single:W0 next:W0 end +200 single +300 +199 +1:W1 mark=1";
    // The repeat plays the row selected when it fires, not the one that ended: due at 500 ms, it
    // plays W2, tapped at 200 ms, and not W0.
    QTest::newRow("a tap during a pending repeat: the repeat replays the tapped row")
        << 3 << QStringList{"single", "end", "+200", "tap 2", "+300", "?mark"}
        << "single:W0 end +200 tap 2:W2 +300:W2 mark=2";
    QTest::newRow("loop-one and loop-all exclude each other; either starts play")
        << 3 << QStringList{"single", "loop", "?btns", "single", "?btns", "?state"}
        << "single:W0 loop play=on loop=on single=off single play=on loop=off single=on "
           "stop=0 loop=0 single=1 now=0 sel=0";
    // A switch that cancels the pause lets the chain go on instead of leaving it stalled
    // with play on.
    QTest::newRow("loop-one on in the pause: the next row plays and repeats")
        << 3 << QStringList{"play", "end", "+200", "single", "+500", "?mark", "next"}
        << "play:W0 end +200 single +500:W1 mark=1 next:W1";
    QTest::newRow("loop-all off in the pause: the chain goes on")
        << 3 << QStringList{"loop", "end", "+200", "loop", "+499", "+1"}
        << "loop:W0 end +200 loop +499 +1:W1";
    // From index 0 the chain wraps to index 0. The selection does not change, yet the word must
    // start again each time.
    QTest::newRow("a list of one word keeps looping")
        << 1 << QStringList{"loop", "next", "next", "?state"}
        << "loop:W0 next:W0 next:W0 stop=0 loop=1 single=0 now=0 sel=0";
}

void TestWordLearn::chain() {
    QFETCH(int, words);
    QFETCH(QStringList, steps);
    QFETCH(QString, transcript);
    Rig rig(words);
    QCOMPARE(rig.run(steps), transcript);
}

void TestWordLearn::rows() {
    Rig rig(5);
    WordList& list = *rig.view->wordList;
    // Each row must start at or below the end of the one before, so rows may have gaps but not
    // overlap.
    int bottom = 0;
    for (WordLearnRender* r : list.rows()) {
        QCOMPARE(r->currentState(), WordLearnRender::NO_SELECT);
        QVERIFY(r->soundBtn->isHidden());
        QCOMPARE(r->eLabel->text(), QStringLiteral("mot %1").arg(r->index()));
        QCOMPARE(r->cLabel->text(), QStringLiteral("单词%1").arg(r->index()));
        // Plain text makes a label show markup characters in a word as they are.
        QCOMPARE(r->eLabel->textFormat(), Qt::PlainText);
        QVERIFY(r->y() >= bottom);
        QVERIFY(r->geometry().right() < list.viewport()->width());
        bottom = r->y() + r->height();
    }
    // The list draws nothing behind a selected row: it looks like any other row but for
    // its speaker mark.
    const QImage before = list.rows().at(1)->grab().toImage();
    rig.run({"tap 1"});
    QImage after = list.rows().at(1)->grab().toImage();
    QVERIFY(after != before);
    // Hiding the mark by hand, with the row still selected, must give back the first picture pixel
    // for pixel: the mark is then the only difference.
    list.rows().at(1)->soundBtn->hide();
    after = list.rows().at(1)->grab().toImage();
    QCOMPARE(after, before);
}

// The button travels as a name, because the view that owns it exists only once the test has built
// its Rig.
void TestWordLearn::captionButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("practice") << "practiseBtn";
    QTest::newRow("listen and record") << "recordBtn";
}

void TestWordLearn::captionButtons() {
    QFETCH(QString, button);
    Rig rig(3);
    WordLearnView& v = *rig.view;
    QCOMPARE(rig.run({"play", "next"}), QStringLiteral("play:W0 next:W1"));
    // The load is completed first, so that the tap meets a word that is sounding.
    rig.sound->lastSound()->completeLoad();
    tap((button == QLatin1String("practiseBtn") ? v.practiseBtn : v.recordBtn)->tapArea());
    QCOMPARE(rig.sound->journal.last(), QStringLiteral("stop http://m/W1.mp3"));
    QCOMPARE(v.playBtn->currentState(), ControlBtn::BTN_OFF);
    // After the stop neither the end of the word nor 1000 ms more starts another one, and row 1
    // keeps its selection.
    QCOMPARE(rig.run({"end", "+1000", "?state"}),
             QStringLiteral("end +1000 stop=1 loop=0 single=0 now=1 sel=1"));
}

void TestWordLearn::closeAndClean() {
    Rig rig(3);
    WordLearnView& v = *rig.view;
    int closes = 0;
    v.addEventListener(LessonPanel::CLOSE_EVENT, [&](Event&) { ++closes; });
    // Leaves the step to W1 pending, so that the close tap has something it could cancel.
    rig.run({"play", "end"});
    // The close area cancels nothing and silences nothing.
    rig.sound->journal.clear();
    rig.seen = 0;
    tap(v.closeArea);
    QCOMPARE(closes, 1);
    QVERIFY(v.isStepPending());
    QVERIFY(rig.sound->journal.isEmpty());
    // backClose() sends the same event as the close area, so the count goes to 2.
    v.backClose();
    QCOMPARE(closes, 2);
    // backClean() stops the sound and the chain; the list stays as it was.
    rig.env.fakes.scheduler->advance(500);
    rig.sound->lastSound()->completeLoad();
    v.backClean();
    QVERIFY(rig.sound->journal.contains(QStringLiteral("stop http://m/W1.mp3")));
    QVERIFY(!rig.sound->lastSound()->isPlaying());
    QVERIFY(v.isStop() && !v.isStepPending() && !v.isRepeatPending());
    // The player outlives the view, so a listener left on it could be called for sounds started
    // after the view was closed.
    QVERIFY(!CustomPlayMp3::getStance().hasEventListener(CustomPlayMp3::MP3_PLAY_FINISH));
    QCOMPARE(v.wordList->count(), 3);
    QCOMPARE(v.wordList->selectedIndex(), 1);
}

void TestWordLearn::heading_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("listTitle");
    QTest::addColumn<QString>("heading");
    QTest::newRow("word list with a title") << "word"
                                            << "法语数字 0–20"
                                            << "法语数字 0–20";
    QTest::newRow("pre-course words with a title") << "preWord"
                                                   << "你可能认识的法语词"
                                                   << "你可能认识的法语词";
    QTest::newRow("word list without a title") << "word"
                                               << ""
                                               << "单词表";
    // A title of one space counts as none, so the heading comes from the type, as with an empty
    // title.
    QTest::newRow("pre-course words without a title") << "preWord"
                                                      << " "
                                                      << "课前单词";
}

void TestWordLearn::heading() {
    // The panel as the controller opens it: the heading is the list's own title.
    QFETCH(QString, type);
    QFETCH(QString, listTitle);
    QFETCH(QString, heading);
    TestEnv env;
    LessonPanelRequest request;
    request.type = type;
    request.title = listTitle;
    request.data = Value(wordsOf(2));
    request.size = kScreen;
    // The factory returns the base type and the unique_ptr takes ownership; the cast below checks
    // that it made a word list.
    std::unique_ptr<LessonPanel> panel(WordLearnView::createPanel(request, nullptr));
    auto* view = dynamic_cast<WordLearnView*>(panel.get());
    QVERIFY(view);
    QCOMPARE(view->titleStr->text(), heading);
    QCOMPARE(view->wordList->count(), 2);
}

QTEST_MAIN(TestWordLearn)
#include "tst_wordlearn.moc"
