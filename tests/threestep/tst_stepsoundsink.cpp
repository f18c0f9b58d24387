// The three-step players' sounds over a real sound server: a private PulseAudio null sink
// (skipped where pulseaudio cannot start) whose monitor is recorded while the learn step plays
// a lesson of two slides by itself to its end, and while the word quiz plays its asked words
// and its right and wrong signals as a learner answers. Each sound is found in the recording
// by its loudness envelope, in the order played, and must be heard whole (its start there,
// its audible stretch as long as the file's, within 5 %); the learn step's lines come one at a
// time, a second apart at least.
#include "QuizRig.h"
#include "core/Random.h"
#include "core/records/LessonLine.h"
#include "exam/ChooseItemRender.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "shell/Effect.h"
#include "shell/ViewNavigator.h"
#include "support/MonitorCapture.h"
#include "support/PulseSink.h"
#include "support/TestEnv.h"
#include "threestep/ChoiceRow.h"
#include "threestep/ControlExam.h"
#include "threestep/CreatExamData.h"
#include "threestep/CustomPlayMp3.h"
#include "threestep/ExamView.h"
#include "threestep/LearnClassView.h"
#include "threestep/WordChoicePage.h"

#include <QtTest>

namespace {
QString mediaFile(const QString& path) {
    return qEnvironmentVariable("PARLINO_SOURCE_DIR") + QStringLiteral("/media/newClass/") + path;
}

QString assetFile(const QString& path) {
    return qEnvironmentVariable("PARLINO_ASSETS_DIR") + u'/' + path;
}

void tap(QWidget* w) {
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

/// The silences between what was heard of one sound and the next, in ms.
QList<qint64> gapsOf(const QList<Audible::Played>& sounds) {
    const auto at = [](const Audible::Played& s, qint64 ms) {
        return s.found.frame * 1000 / Audible::kRate + ms;
    };
    QList<qint64> gaps;
    for (int i = 1; i < sounds.size(); ++i)
        gaps << at(sounds[i], sounds[i].heard.startMs) - at(sounds[i - 1], sounds[i - 1].heard.endMs);
    return gaps;
}

QString gapText(const QList<qint64>& gaps) {
    QStringList s;
    for (qint64 g : gaps)
        s << QString::number(g);
    return QStringLiteral("gaps (ms): ") + s.join(u' ');
}
} // namespace

class TestStepSoundSink : public QObject {
    Q_OBJECT
    PulseSink pulse;
    QTemporaryDir data;

    /// The sounds found in the recording, whole; their figures are printed.
    void expectWhole(const std::vector<float>& recording, QList<Audible::Played>& sounds) {
        Audible::findInOrder(recording, sounds);
        const QByteArray figures = Audible::describe(sounds).toUtf8();
        qInfo("%s", figures.constData());
        const QStringList faults = Audible::faults(sounds);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n') + u'\n' + QString::fromUtf8(figures)));
    }

private slots:
    void initTestCase() {
        if (!pulse.start(8000, true)) QSKIP(qPrintable(QStringLiteral("no PulseAudio: ") + pulse.error()));
        qputenv("PARLINO_DATA_DIR", data.path().toLocal8Bit());
        QtPlatform::install();
        Effect::setInstant(false);
    }
    void cleanupTestCase() {
        NewPlayer::CustomPlayMp3::getStance().cleanMp3();
        Platform::reset();
    }

    // Two slides of the greetings lesson, played by the learn step from the first line to the
    // lesson-end panel with nobody touching it; the second slide comes in through the pager.
    void learnStepPlaysItsLinesWhole() {
        const QList<QStringList> slides = {{"l1-01", "l1-02"}, {"l1-03"}};
        const ArrayPtr pv = Array::create(), ms = Array::create();
        QList<Audible::Played> lines;
        for (const QStringList& names : slides) {
            SlidePicture pic = SlidePicture::create();
            pic.setPicture(mediaFile(QStringLiteral("267/slideShow/image/l1-bonjour.png")));
            pv->append(pic.value());
            const ArrayPtr list = Array::create();
            for (const QString& name : names) {
                const QString file = mediaFile(QStringLiteral("267/slideShow/sound/") + name + ".mp3");
                LessonLine line = LessonLine::create();
                line.setMp3(file);
                line.setESub(name);
                line.setCSub(name);
                list->append(line.value());
                lines.append(Audible::sound(file));
                QVERIFY2(!lines.last().samples.empty(), qPrintable(file));
            }
            ms->append(Value(list));
        }

        MonitorCapture capture;
        QVERIFY2(capture.start(pulse), qPrintable(capture.error()));
        ThreeStep::LearnClassView view;
        view.resize(414, 760);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.start(pv, ms);
        // Three lines of about two seconds, two gaps of one, a slide move, and the 3 s wait.
        QTRY_VERIFY_WITH_TIMEOUT(view.playOverGroup()->isVisible(), 20000);
        const std::vector<float> recording = capture.stop();

        expectWhole(recording, lines);
        const QList<qint64> gaps = gapsOf(lines);
        qInfo("%s", qPrintable(gapText(gaps)));
        for (qint64 g : gaps) // the next line waits a second after the end of the one before
            QVERIFY2(g >= 950 && g < 4000, qPrintable(gapText(gaps)));
    }

    // The word quiz over three words of the word lesson: the first page plays its word; a
    // wrong option plays the wrong signal; the right option the right signal, and half a
    // second later the next page its word (the signal's audible part is shorter than that).
    void wordQuizPlaysItsSoundsWhole() {
        ArrayPtr lines = Array::create();
        for (const LessonLine& l :
             recordsOf<LessonLine>(quiz::packagedLines(QStringLiteral("1001"), 2)).mid(0, 3)) {
            LessonLine local = LessonLine::create();
            local.setESub(l.eSub());
            local.setCSub(l.cSub());
            local.setMp3(mediaFile(QStringLiteral("1001/") + l.mp3().section(u'/', -1)));
            lines->append(local.value());
        }
        QCOMPARE(lines->size(), 3);
        Random::setSource([n = 0]() mutable { return std::fmod(0.377 * ++n, 1.0); });
        const ArrayPtr list = CreatExamData::getInstance().creatWordExam(lines, WordQuizItem::WORD_PRACTISE);
        Random::setSource({});
        auto askedOf = [](NewPlayer::WordChoicePage* page) {
            for (Exam::ChooseItemRender* r : page->rows())
                if (ChoiceRow(r->data()).isRight()) return r;
            return static_cast<Exam::ChooseItemRender*>(nullptr);
        };
        auto wrongOf = [](NewPlayer::WordChoicePage* page) {
            for (Exam::ChooseItemRender* r : page->rows())
                if (!ChoiceRow(r->data()).isRight()) return r;
            return static_cast<Exam::ChooseItemRender*>(nullptr);
        };
        NewPlayer::CustomPlayMp3& player = NewPlayer::CustomPlayMp3::getStance();
        int ended = 0;
        player.addEventListener(NewPlayer::CustomPlayMp3::MP3_PLAY_FINISH, [&](const Event&) { ++ended; });

        MonitorCapture capture;
        QVERIFY2(capture.start(pulse), qPrintable(capture.error()));
        ViewNavigator nav;
        nav.resize(414, 896);
        nav.pushView(new NavigatorView);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        auto* view = new NewPlayer::ExamView;
        nav.pushView(view, Value(list));
        auto* first = dynamic_cast<NewPlayer::WordChoicePage*>(view->centerPage());
        QVERIFY(first);
        const QString firstWord = player.mp3Url();
        QTRY_COMPARE_WITH_TIMEOUT(ended, 1, 8000);
        QTest::qWait(300);
        tap(wrongOf(first));
        QTRY_COMPARE_WITH_TIMEOUT(ended, 2, 8000);
        QTest::qWait(300);
        tap(askedOf(first));
        QTRY_VERIFY_WITH_TIMEOUT(view->centerPage() != first, 8000);
        const QString secondWord = player.mp3Url();
        QVERIFY(secondWord != firstWord);
        QTRY_COMPARE_WITH_TIMEOUT(ended, 3, 8000);
        QTest::qWait(300);
        ControlExam::getInstance().cleanAll(); // while its pages are alive
        const std::vector<float> recording = capture.stop();

        QList<Audible::Played> sounds{Audible::sound(firstWord), Audible::sound(assetFile("Asset/wrong.mp3")),
                                      Audible::sound(assetFile("Asset/right.mp3")),
                                      Audible::sound(secondWord)};
        for (const Audible::Played& s : sounds)
            QVERIFY2(!s.samples.empty(), qPrintable(s.name));
        expectWhole(recording, sounds);
    }
};

QTEST_MAIN(TestStepSoundSink)
#include "tst_stepsoundsink.moc"
