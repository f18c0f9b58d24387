// The key-points and full-subtitles pop-up over the fake sound outputs: the mode a showing
// chooses ("本课重点" or "全文字幕"), its rows (French above Chinese), a tapped line played
// once, loop-all through every line with the last followed by the first, "stopOutMp3" at the
// first start of each showing only, hiding that stops the sound and keeps loop-all, the tab
// bar's colours and selection, and a remembered row past a new lesson's lines.
#include "core/records/LessonLine.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/TapLabel.h"
#include "support/TestEnv.h"
#include "threestep/CustomButton.h"
#include "threestep/CustomLikeItemRender.h"
#include "threestep/MoreClassMessage.h"
#include "threestep/TopChooseItemView.h"

#include <QLabel>
#include <QtTest>

using namespace ThreeStep;

namespace {
ArrayPtr lines(const QStringList& names) {
    ArrayPtr out = Array::create();
    for (const QString& name : names) {
        LessonLine l = LessonLine::create();
        l.setMp3("/data/" + name + ".mp3");
        l.setESub(name + " !");
        l.setCSub(name + "！");
        out->append(l.value());
    }
    return out;
}
} // namespace

class TestKeyPoints : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::shared_ptr<FakeSound> sound;
    std::unique_ptr<MoreClassMessage> popUp;
    int stopOuts = 0;

    MoreClassMessage& make(const QString& important, const ArrayPtr& lessonLines) {
        popUp = std::make_unique<MoreClassMessage>();
        popUp->resize(372, 700);
        popUp->addEventListener(MoreClassMessage::STOP_OUT_MP3, [this](Event&) { ++stopOuts; });
        popUp->setSubMessageArray(important, lessonLines);
        popUp->setVisible(true);
        return *popUp;
    }
    QString current() const {
        FakeSoundOutput* s = sound->lastSound();
        return s ? QFileInfo(s->address()).completeBaseName() : QString();
    }
    void endLine() {
        sound->lastSound()->completeLoad(700);
        sound->lastSound()->finish();
    }
    int selectedRow() const {
        for (CustomLikeItemRender* r : popUp->rows())
            if (r->isSelected()) return r->index();
        return -1;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        sound = FakeSound::install();
        stopOuts = 0;
    }
    void cleanup() {
        popUp.reset();
        env.reset();
        sound.reset();
    }

    // A lesson with key points opens on them and plays nothing; one without opens on its
    // lines, French above Chinese, the text written into the line records.
    void showingChoosesTheMode() {
        const ArrayPtr l = lines({"Bonjour", "Merci"});
        MoreClassMessage& keys = make(QStringLiteral("A 读作 [a]。"), l);
        QCOMPARE(keys.topBtn()->tab("collect")->text(), QStringLiteral("本课重点"));
        QVERIFY(keys.classMessage()->isVisible());
        QVERIFY(keys.likeListGroup()->isHidden());
        QCOMPARE(keys.importantLabel()->text(), QStringLiteral("A 读作 [a]。"));
        QCOMPARE(sound->sounds.size(), 0);

        MoreClassMessage& subs = make(QString(), l);
        QCOMPARE(subs.topBtn()->tab("collect")->text(), QStringLiteral("全文字幕"));
        QVERIFY(subs.likeListGroup()->isVisible());
        QVERIFY(subs.classMessage()->isHidden());
        QCOMPARE(subs.rows().size(), 2);
        QCOMPARE(subs.rows().at(0)->text(), QStringLiteral("Bonjour !\nBonjour！"));
        QCOMPARE(LessonLine(l->at(1)).text("sub"), QStringLiteral("Merci !\nMerci！"));
        QCOMPARE(sound->sounds.size(), 0);
    }

    // A tapped row plays once: the host falls silent first, the play button shows playing,
    // and at the line's end it shows stopped again. A second start in the same showing sends
    // no second "stopOutMp3"; a tap on another row while playing switches at once.
    void tappedLinePlaysOnce() {
        MoreClassMessage& m = make(QString(), lines({"un", "deux", "trois"}));
        click(m.rows().at(1));
        QCOMPARE(stopOuts, 1);
        QCOMPARE(current(), QStringLiteral("deux"));
        QCOMPARE(m.playBtn()->btnState(), 1);
        QCOMPARE(selectedRow(), 1);
        endLine();
        QVERIFY(m.core().isStop());
        QCOMPARE(m.playBtn()->btnState(), 0);
        click(m.playBtn()); // plays the chosen row again
        QCOMPARE(current(), QStringLiteral("deux"));
        FakeSoundOutput* deux = sound->lastSound();
        click(m.rows().at(2));
        QVERIFY(deux->isReleased());
        QCOMPARE(current(), QStringLiteral("trois"));
        QCOMPARE(stopOuts, 1);
    }

    // Loop-all: the lines follow one another without a pause, the last followed by the first,
    // the selection following; turning it on while stopped plays nothing, while playing it
    // restarts the line. Hiding stops the sound and keeps loop-all; the next showing starts
    // nothing by itself and sends "stopOutMp3" again at its first start.
    void loopAllWrapsAround() {
        MoreClassMessage& m = make(QString(), lines({"un", "deux", "trois"}));
        click(m.loopBtn());
        QVERIFY(m.core().isAllLoop());
        QCOMPARE(sound->sounds.size(), 0);
        click(m.rows().at(1));
        QStringList heard{current()};
        for (int i = 0; i < 4; ++i) {
            endLine();
            heard.append(current());
            QCOMPARE(selectedRow(), int(m.core().playNum()));
        }
        QCOMPARE(heard, (QStringList{"deux", "trois", "un", "deux", "trois"}));
        const int made = int(sound->sounds.size());
        click(m.loopBtn()); // off while playing: the line starts again
        QCOMPARE(int(sound->sounds.size()), made + 1);
        QCOMPARE(current(), QStringLiteral("trois"));
        click(m.loopBtn());
        m.setVisible(false);
        QCOMPARE(sound->liveCount(), 0);
        QVERIFY(m.core().isAllLoop());
        m.setVisible(true);
        QCOMPARE(sound->liveCount(), 0);
        QCOMPARE(stopOuts, 1);
        click(m.playBtn());
        QCOMPARE(stopOuts, 2);
        QCOMPARE(current(), QStringLiteral("trois"));
    }

    // A line that cannot be loaded leaves the pop-up playing and does not advance; a lesson
    // without lines plays nothing.
    void failedAndEmpty() {
        MoreClassMessage& m = make(QString(), lines({"un", "deux"}));
        click(m.loopBtn());
        click(m.rows().at(0));
        sound->lastSound()->fail();
        QVERIFY(!m.core().isStop());
        QCOMPARE(m.playBtn()->btnState(), 1);
        QCOMPARE(int(sound->sounds.size()), 1);

        MoreClassMessage& empty = make(QString(), lines({}));
        click(empty.playBtn());
        QVERIFY(empty.core().isStop());
        QCOMPARE(stopOuts, 1);
    }

    // The row to play, remembered from a longer lesson, goes back to the first row of a
    // shorter one.
    void rememberedRowPastANewLesson() {
        MoreClassMessage& m = make(QString(), lines({"un", "deux", "trois"}));
        click(m.rows().at(2));
        m.setVisible(false);
        m.setSubMessageArray(QString(), lines({"oui"}));
        QCOMPARE(m.core().playNum(), 0u);
        m.setVisible(true);
        click(m.playBtn());
        QCOMPARE(current(), QStringLiteral("oui"));
    }

    // The tab bar: another tab takes the selected colours and sends its id; the selected tab
    // does nothing; the selection lasts across showings.
    void tabBar() {
        TopChooseItemView bar;
        bar.resize(300, 40);
        QStringList chosen;
        bar.addEventListener(CustomEvent::TOP_CHOOSE,
                             [&](Event& e) { chosen.append(static_cast<CustomEvent&>(e).chooseName); });
        const auto back = [&](const char* id) {
            return bar.tab(id)->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
        };
        QCOMPARE(back("collect"), TopChooseItemView::kSelectedBack);
        QCOMPARE(back("key"), TopChooseItemView::kOtherBack);
        bar.tap("collect");
        QVERIFY(chosen.isEmpty());
        bar.tap("key");
        QCOMPARE(chosen, QStringList{"key"});
        QCOMPARE(back("key"), TopChooseItemView::kSelectedBack);
        QCOMPARE(back("collect"), TopChooseItemView::kOtherBack);
        QCOMPARE(bar.lastClickGroup(), QStringLiteral("key"));

        MoreClassMessage& m = make(QStringLiteral("要点"), lines({"un"}));
        m.core().topChoose("sub");
        QVERIFY(m.likeListGroup()->isVisible());
        click(m.rows().at(0));
        QVERIFY(!m.core().isStop());
        m.core().topChoose("key");
        QVERIFY(m.core().isStop());
        QCOMPARE(sound->liveCount(), 0);
        QVERIFY(m.classMessage()->isVisible());
    }
};

QTEST_MAIN(TestKeyPoints)
#include "tst_keypoints.moc"
