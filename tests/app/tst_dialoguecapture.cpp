// Book 1's first dialogue, played in the real app window into a real sound server: a private
// PulseAudio null sink with nothing else on it (skipped where pulseaudio cannot start), whose
// monitor is recorded while the learner turns play on and, during the third line, taps the
// sixth bubble. Every line that played to its end is heard whole, the line cut short by the
// tap is heard from its start, and all in the order they were played.
#include "app/AppRun.h"
#include "app/Parlino.h"
#include "lesson/ControlBtn.h"
#include "lesson/Dialogue.h"
#include "lesson/DialogueLearnView.h"
#include "shell/CustomPlayMp3.h"
#include "shell/ViewNavigator.h"
#include "support/MonitorCapture.h"
#include "support/PulseSink.h"
#include "support/TestHttpServer.h"
#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/HomePageRender.h"
#include "textbook/ParlinoView.h"
#include "textbook/PlayGroup.h"
#include "textbook/TouchScrollArea.h"

#include <QtTest>

class TestDialogueCapture : public QObject {
    Q_OBJECT
    PulseSink pulse;
    QTemporaryDir dataDir;
    TestHttpServer server;

private slots:
    void initTestCase() {
        if (!pulse.start(8000, false)) QSKIP(qPrintable(QStringLiteral("no PulseAudio: ") + pulse.error()));
        QVERIFY(server.start());
        server.setRoot(AppRun::mediaRoot());
        AppRun::start(server, dataDir);
    }

    void firstDialogueIsHeardWhole() {
        Parlino window([]() { return new ParlinoView; });
        ClassListView* list = nullptr;
        AppRun::openBook(window, 1, list);
        if (QTest::currentTestFailed()) return;
        CustomIconItemRenderer* lessonRow = nullptr;
        for (CustomIconItemRenderer* row : list->rows())
            if (!lessonRow && row->data().type() == QLatin1String("book")) lessonRow = row;
        QVERIFY(lessonRow);
        QTest::mouseClick(lessonRow, Qt::LeftButton, {}, lessonRow->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(list->playGroup->firstChild() && list->playGroup->isOpen(), 30000);
        auto* view = dynamic_cast<DialogueLearnView*>(list->playGroup->firstChild());
        QVERIFY(view);
        QTRY_VERIFY(view->isCreated());
        const QList<Dialogue*> bubbles = view->dialogueAc();
        QVERIFY(bubbles.size() >= 6);

        // What was handed to the shared player, in order, and whether it played to its end.
        struct Handed {
            LessonLine line;
            bool ended = false;
        };
        QList<Handed> handed;
        for (Dialogue* bubble : bubbles)
            bubble->addEventListener(Dialogue::CLICK_DIALOGUE,
                                     [&handed, bubble](Event&) { handed.append({bubble->data()}); });
        CustomPlayMp3& player = CustomPlayMp3::getStance();
        const int finishId = player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH, [&handed](Event&) {
            if (!handed.isEmpty()) handed.last().ended = true;
        });

        MonitorCapture capture;
        QVERIFY2(capture.start(pulse), qPrintable(capture.error()));
        QTest::qWait(200);
        QTest::mouseClick(view->playBtn, Qt::LeftButton, {}, view->playBtn->rect().center());
        QVERIFY(!view->isStop());
        QTRY_VERIFY_WITH_TIMEOUT(handed.size() == 3 && player.mp3ProgressRate() >= 0.35, 20000);
        Dialogue* tapped = bubbles.at(5);
        QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(view->isStop(), 60000); // play goes on from there to the last line
        QTest::qWait(400);
        const std::vector<float> recording = capture.stop();
        player.removeEventListener(CustomPlayMp3::MP3_PLAY_FINISH, finishId);

        QList<Audible::Played> heard;
        for (const Handed& h : std::as_const(handed)) {
            heard.append(Audible::sound(CustomPlayMp3::resolveAddress(h.line.mp3()), 1, !h.ended));
            QVERIFY2(!heard.last().samples.empty(), qPrintable(h.line.mp3()));
        }
        QCOMPARE(heard.size(), 3 + bubbles.size() - 5);
        QVERIFY(heard.at(2).cut);
        Audible::findInOrder(recording, heard);
        const QByteArray figures = Audible::describe(heard).toUtf8();
        qInfo("%s", figures.constData());
        const QStringList faults = Audible::faults(heard);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n') + u'\n' + QString::fromUtf8(figures)));

        view->backClose();
        QTRY_VERIFY(list->playGroup->isEmpty());
    }
};

QTEST_MAIN(TestDialogueCapture)
#include "tst_dialoguecapture.moc"
