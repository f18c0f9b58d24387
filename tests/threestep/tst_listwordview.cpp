// The word-order step under real clicks: the line's sound played by the step itself with the
// bar and the play overlay following it, chips tapped into the answer, confirm with its grade
// (a table of answers), replay with the same chips, next with a new board, finish on the last
// line, and leaving the tab from the result panel.
#include "core/Config.h"
#include "core/Random.h"
#include "core/records/LessonLine.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/NewButton.h"
#include "shell/PictureBox.h"
#include "support/TestEnv.h"
#include "threestep/ListWordView.h"
#include "threestep/Render2.h"
#include "threestep/WordChooseGroup.h"
#include "threestep/WordEstimateGroup.h"

#include <QLabel>
#include <QtTest>

using namespace ThreeStep;

namespace {

Value line(const QString& fr, const QString& cn, const QString& sound) {
    LessonLine l = LessonLine::create();
    l.setESub(fr);
    l.setCSub(cn);
    l.setMp3("OrlinBrellyFrench/372/slideShow/sound/" + sound + ".mp3");
    return l.value();
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class TestListWordView : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;
    std::unique_ptr<ListWordView> view;
    ArrayPtr ms, pv;

    QList<Render2*> chips() const { return view->wordGroup->chips(); }
    Render2* chip(const QString& word) const {
        for (Render2* c : chips())
            if (c->word() == word && !c->chosen()) return c;
        return nullptr;
    }
    void tapWords(const QStringList& words) {
        for (const QString& w : words) {
            Render2* c = chip(w);
            QVERIFY2(c, qPrintable(w));
            click(c);
        }
    }
    void confirm() { click(view->sureBtn->tapArea()); }
    void tapEnd(QWidget* button) { click(button); }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        Random::setSource([] { return 0.0; }); // the shuffle keeps the line's order
        ms = Array::create();
        ms->append(Value(Array::of({line("Il est grand", "他很高", "grand"), line("Oui", "是", "oui")})));
        ms->append(Value(Array::of({line("Non", "不", "non")})));
        ms->append(Value(Array::of({line("Tu as  un chat", "你有一只猫", "chat")})));
        pv = Array::create();
        for (const char* p : {"a", "b", "c"}) {
            SlidePicture s = SlidePicture::create();
            s.setPicture(QString("OrlinBrellyFrench/372/slideShow/image/%1.jpg").arg(p));
            pv->append(s.value());
        }
        view = std::make_unique<ListWordView>();
        view->resize(414, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->start(ms, pv);
    }
    void cleanup() {
        view.reset();
        Random::setSource({});
        sound.reset();
        env.reset();
    }

    // The first usable line plays at once; the bar follows the sound on the ticks; at its end
    // the overlay shows and the bar is full. A tap on the picture plays the line again from
    // its start; another tap stops it.
    void lineSoundDrivesBarAndOverlay() {
        QCOMPARE(view->core().correctAnswer, QStringLiteral("Il est grand"));
        QCOMPARE(view->pictureGroup->source(), QStringLiteral("OrlinBrellyFrench/372/slideShow/image/a.jpg"));
        FakeSoundOutput* s = sound->lastSound();
        QVERIFY(s);
        QVERIFY(s->address().endsWith("OrlinBrellyFrench/372/slideShow/sound/grand.mp3"));
        s->completeLoad(2000);
        QVERIFY(s->isPlaying());
        QVERIFY(!view->isStop());
        s->setPosition(500);
        env->fakes.scheduler->advance(20);
        QCOMPARE(view->progress(), 0.25);
        QVERIFY(!view->controlImg->isVisible());
        s->finish();
        QVERIFY(view->isStop());
        QVERIFY(view->controlImg->isVisible());
        QCOMPARE(view->progress(), 1.0);

        click(view->controlGroup); // play again
        QVERIFY(!view->isStop());
        FakeSoundOutput* again = sound->lastSound();
        QVERIFY(again && again != s);
        again->completeLoad(2000);
        QVERIFY(again->isPlaying());
        click(view->controlGroup); // stop
        QVERIFY(view->isStop());
        QVERIFY(!again->isPlaying());
        QCOMPARE(sound->liveCount(), 0);
    }

    // Chips in a given order, confirm: the result panel shows the right line with its
    // Chinese, the answer as built and the grade with its colour and picture.
    void confirmGrades_data() {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right order") << QStringList{"Il", "est", "grand"} << "veryGood"
                                     << "Il est grand ";
        QTest::newRow("first two") << QStringList{"Il", "est"} << "noBad"
                                   << "Il est ";
        QTest::newRow("first only") << QStringList{"Il"} << "bad"
                                    << "Il ";
        QTest::newRow("first left out") << QStringList{"est", "grand"} << "bad"
                                        << "est grand ";
        QTest::newRow("nothing chosen") << QStringList{} << "veryBad"
                                        << "";
    }
    void confirmGrades() {
        QFETCH(QStringList, taps);
        QFETCH(QString, grade);
        QFETCH(QString, shown);
        tapWords(taps);
        QCOMPARE(view->core().wordLabel, shown);
        for (const QString& w : taps) {
            Render2* c = nullptr;
            for (Render2* x : chips())
                if (x->word() == w) c = x;
            QVERIFY(c && c->chosen());
            QCOMPARE(c->backRectColor(), Render2::kChosenBack);
        }
        confirm();
        QVERIFY(view->estimateGroup->isVisible());
        QVERIFY(!view->wordChooseGroup->isVisible());
        QCOMPARE(view->estimateGroup->grade(), grade);
        QCOMPARE(view->estimateGroup->backColor(), WordEstimateGroup::colorOf(grade));
        QCOMPARE(view->estimateGroup->statePicture->source(), "Asset/ListWordAsset/" + grade + ".png");
        QCOMPARE(view->estimateGroup->answer->text(), QStringLiteral("Il est grand\n他很高"));
        QCOMPARE(view->estimateGroup->yourAnswer->text(), shown);
        QCOMPARE(view->estimateGroup->nextPicture(), WordEstimateGroup::kNextPicture);
        QVERIFY(view->isStop()); // confirm stops the sound
    }

    // A chosen chip takes no second tap; start over puts every chip back and empties the
    // answer, in the same rows.
    void startOverResetsChips() {
        const QList<QStringList> rows = view->wordGroup->shownRows();
        tapWords({"Il", "est"});
        click(view->wordGroup->chips().first()); // chosen already: nothing more
        QCOMPARE(view->core().wordLabel, QStringLiteral("Il est "));
        click(view->startOverBtn->tapArea());
        QVERIFY(view->core().wordLabel.isEmpty());
        QCOMPARE(view->wordGroup->shownRows(), rows);
        for (Render2* c : chips())
            QVERIFY(!c->chosen());
    }

    // Replay: the same chips in the same rows, none chosen, the line plays again. Next: the
    // next usable line (a slide without one is skipped), a new board, its sound. On the last
    // line the next button finishes: the board of that line again, chips reset, nothing
    // plays, the overlay shows.
    void replayNextAndFinish() {
        const QList<QStringList> rows = view->wordGroup->shownRows();
        tapWords({"grand", "Il"});
        confirm();
        const int made = int(sound->sounds.size());
        tapEnd(view->estimateGroup->wordReplay);
        QVERIFY(!view->estimateGroup->isVisible());
        QVERIFY(view->wordGroup->isVisible());
        QCOMPARE(view->wordGroup->shownRows(), rows);
        QVERIFY(view->core().wordLabel.isEmpty());
        QCOMPARE(int(sound->sounds.size()), made + 1);
        QVERIFY(sound->lastSound()->address().endsWith("grand.mp3"));
        QVERIFY(Config::isReplay);

        tapWords({"Il", "est", "grand"});
        confirm();
        tapEnd(view->estimateGroup->wordNext);
        QVERIFY(!Config::isReplay);
        QCOMPARE(view->core().correctAnswer, QStringLiteral("Tu as  un chat"));
        QCOMPARE(view->pictureGroup->source(), QStringLiteral("OrlinBrellyFrench/372/slideShow/image/c.jpg"));
        QCOMPARE(view->wordGroup->chips().size(), 4); // no empty chip for the double space
        QVERIFY(sound->lastSound()->address().endsWith("chat.mp3"));

        tapWords({"Tu", "as", "un", "chat"});
        confirm();
        QCOMPARE(view->estimateGroup->grade(), QStringLiteral("veryGood"));
        QCOMPARE(view->estimateGroup->nextPicture(), WordEstimateGroup::kFinishPicture);
        const int before = int(sound->sounds.size());
        tapEnd(view->estimateGroup->wordNext);
        QCOMPARE(int(sound->sounds.size()), before);
        QVERIFY(view->isStop());
        QVERIFY(view->controlImg->isVisible());
        QCOMPARE(view->core().correctAnswer, QStringLiteral("Tu as  un chat"));
        QCOMPARE(view->wordGroup->chips().size(), 4);
        for (Render2* c : chips())
            QVERIFY(!c->chosen());
    }

    // Leaving the tab while the result panel shows, then coming back: the first usable line's
    // board; the loader's lists are as they were.
    void leavingFromTheResultPanel() {
        tapWords({"Il"});
        confirm();
        view->cleanAll();
        QVERIFY(!view->estimateGroup->isVisible());
        QCOMPARE(sound->liveCount(), 0);
        QVERIFY(Config::ac1()->isEmpty());
        view->start(ms, pv);
        QCOMPARE(view->core().correctAnswer, QStringLiteral("Il est grand"));
        QVERIFY(view->wordGroup->isVisible());
        QCOMPARE(view->wordGroup->chips().size(), 3);
        QCOMPARE(ms->at(0).toArray()->size(), 2);
    }

    // A lesson without a usable line: no picture, no board, nothing plays, the controls do
    // nothing.
    void lessonWithoutUsableLine() {
        view->cleanAll();
        const int made = int(sound->sounds.size());
        view->start(Array::of({Value(Array::of({line("Oui", "是", "oui")}))}), pv);
        QVERIFY(view->wordGroup->chips().isEmpty());
        QVERIFY(view->pictureGroup->source().isEmpty());
        QCOMPARE(int(sound->sounds.size()), made);
        confirm();
        click(view->controlGroup);
        QVERIFY(!view->estimateGroup->isVisible());
        QCOMPARE(int(sound->sounds.size()), made);
    }
};

QTEST_MAIN(TestListWordView)
#include "tst_listwordview.moc"
