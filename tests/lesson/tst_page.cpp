// The lesson page built from lesson fixtures: which elements, in which order, with which
// texts; the slide cursor over tables with spans and past the last slide; the page kinds; and
// the whole-lesson audio bar driven by real taps over the fake clock and the fake sounds.
#include "PageFixtures.h"

#include "lesson/AudioGroup.h"
#include "lesson/LessonPanels.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "shell/NewButton.h"
#include "shell/Style.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/LessonPanel.h"
#include "textbook/TouchScrollArea.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using namespace PageFixtures;

namespace {
template <class T> QList<T*> all(QWidget* root) {
    QList<T*> out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) out << t;
    return out;
}

/// A page of a fixture over the fakes, shown like the controller shows it.
struct Rig {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    std::unique_ptr<LessonPanel> panel;
    CustomUI* page = nullptr;

    Rig(const ParsedLesson& lesson, const QString& type) {
        useLanguage();
        LessonLibrary::registerPanels();
        panel.reset(LessonPanels::create(requestOf(lesson, type), nullptr));
        page = dynamic_cast<CustomUI*>(panel.get());
        if (page) page->show();
    }
    ~Rig() {
        panel.reset();
        CustomPlayMp3::resetForTests();
    }
    void advance(int ms) { env.fakes.scheduler->advance(ms); }
    PlayButton* btn() const { return page->audio()->btn(); }
    /// Taps the bar and lets the play animation run out.
    void startAudio() {
        tap(btn());
        advance(AudioGroup::kPlayMs + CustomUI::kFrameMs);
    }
    QStringList loads() const { return sound->journal.filter(QStringLiteral("load ")); }
};
} // namespace

class TestPage : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { CustomPlayMp3::resetForTests(); }

    void buildsEveryRowType();
    void textRows_data();
    void textRows();
    void slideCursorOverSpans();
    void rowsPastTheSlides();
    void pageKinds_data();
    void pageKinds();

    void audioLinePlaysToItsEnd();
    void anotherSoundStopsTheBar();
    void secondTapDuringPlayAnimation();
    void stopTapThenPlayAgain();
    void cleaningStopsTheSound();
    void closeAndPractise();
    void contentStaysClearOfTheCross_data();
    void contentStaysClearOfTheCross();
};

void TestPage::buildsEveryRowType() {
    Rig rig(lesson(QStringLiteral("rows.xml"), QStringLiteral("950"), kPhonetics), CustomUI::PHONETIC_UI);
    QVERIFY(rig.page);
    const QStringList expected = {
        QStringLiteral("heading:法语发音规则|学习字母和字母组合的读音，每个例词都可以点击收听"),
        QStringLiteral("txtTitle:元音 [ɔ̃]"),
        QStringLiteral("txtTitleSmall:字母组合"),
        QStringLiteral("txt:第一行\n第二行 <b>不加粗</b>"),
        QStringLiteral("txtTip:小提示"),
        QStringLiteral("txtNote:没有样式"),
        QStringLiteral("img:ClassAsset/abc/901-bouche.png"),
        // "video" adds nothing.
        QStringLiteral("wordSound[WordBtn:bon [bɔ̃]/好的, WordBtn:nom [nɔ̃]/名字+describe:m 不发音。]"),
        QStringLiteral(
            "wordNoSound[WordStyleShow:Ils font, "
            "WordStyleShow:<span style=\"color:#e04040\">font</span> &lt;img src=&quot;x.png&quot;&gt;, "
            "WordShow:<b>bon</b>]"),
        QStringLiteral("table@2:3"),
        QStringLiteral("verbs@5:aller [ale]/去"),
    };
    QCOMPARE(describe(*rig.page), expected);
    QCOMPARE(rig.page->slideCursor(), 6);
    // The audio slide is the bar's: the rows have six slides.
    QCOMPARE(rig.page->slideCount(), 6);
    QCOMPARE(rig.page->audioObJ().type(), QStringLiteral("audio"));

    // The picture is 0.85 of the width, 0.075 of it from the left, as tall as its proportions.
    auto* img = dynamic_cast<PagePicture*>(rig.page->elements().at(6));
    QVERIFY(img->hasPicture());
    const QRect pic = img->picture()->geometry();
    QCOMPARE(pic.x(), qRound(0.075 * kScreen.width()));
    QCOMPARE(pic.width(), qRound(0.85 * kScreen.width()));
    const QSize own = img->picture()->pictureSize();
    QCOMPARE(pic.height(), qRound(0.85 * kScreen.width() * own.height() / own.width()));

    // Lesson text on cards that are not rich is plain text; the elements stack top to bottom.
    const auto cards = all<WordShow>(rig.page);
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.first()->chineseLabel()->textFormat(), Qt::PlainText);
    int y = -1;
    for (QWidget* e : rig.page->elements()) {
        QVERIFY(e->y() > y);
        y = e->y();
    }
}

void TestPage::textRows_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");       // of H
    QTest::addColumn<double>("lineHeight"); // of H, 0: the font's own
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("italic");
    QTest::newRow("txtTitle") << 1 << "ff" << 0.025 << 0.034 << QColor(0x414546) << false;
    QTest::newRow("txtTitleSmall") << 2 << Style::appFontFamily << 0.02 << 0.0 << QColor(0x48A9EE) << false;
    QTest::newRow("txt") << 3 << Style::appFontFamily << 0.02 << 0.034 << QColor(0x4A4A4A) << false;
    QTest::newRow("txtTip") << 4 << Style::appFontFamily << 0.016 << 0.0 << QColor(0x4A4A4A) << true;
}

void TestPage::textRows() {
    QFETCH(int, index);
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(double, lineHeight);
    QFETCH(QColor, color);
    QFETCH(bool, italic);
    Rig rig(lesson(QStringLiteral("rows.xml"), QStringLiteral("950"), kPhonetics), CustomUI::PHONETIC_UI);
    auto* label = dynamic_cast<PageTextRow*>(rig.page->elements().at(index));
    QVERIFY(label);
    const double H = kScreen.height(), W = kScreen.width();
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->font().family(), family);
    QCOMPARE(label->font().pixelSize(), qRound(size * H));
    QCOMPARE(label->lineHeight(), lineHeight * H);
    QCOMPARE(label->textColor(), color);
    QCOMPARE(label->font().italic(), italic);
    QCOMPARE(label->contentsMargins().left(), qRound(0.05 * W));
    QCOMPARE(label->contentsMargins().right(), qRound(0.05 * W));
    if (QTest::currentDataTag() == QLatin1String("txt")) // the line feed of the file breaks the text
        QCOMPARE(label->lineCountFor(qRound(W)), 2);
}

void TestPage::slideCursorOverSpans() {
    Rig rig(lesson(QStringLiteral("spans.xml"), QStringLiteral("951"), kPhonetics), CustomUI::PHONETIC_UI);
    QCOMPARE(describe(*rig.page).mid(1),
             QStringList({QStringLiteral("table@0:17"), QStringLiteral("wordSound[WordBtn:après/之后]")}));
    auto* table = dynamic_cast<CustomTitleGroup*>(rig.page->elements().at(1));
    QCOMPARE(table->rowTitleCells().size(), 16);
    QCOMPARE(table->subRows().size(), 2); // "x" holds slides 10 and 11
    QCOMPARE(table->slideCells().at(11).first()->texts().first(), QStringLiteral("mot11"));
    QCOMPARE(table->slideCells().at(16).first()->texts().first(), QStringLiteral("mot16"));
    // The second wordSound row would need the audio slide: it adds nothing.
    QCOMPARE(rig.page->slideCursor(), 19);
    QVERIFY(!rig.page->audio()->isHidden());
}

void TestPage::rowsPastTheSlides() {
    Rig rig(lesson(QStringLiteral("short.xml"), QStringLiteral("v950"), kVerbs), CustomUI::VERBS);
    // The table stops at the last slide ("il" has none); the rows after it find no slide and
    // add nothing, and the page is built to its end.
    QCOMPARE(describe(*rig.page).mid(1),
             QStringList({QStringLiteral("txtTitle:开头"), QStringLiteral("table@0:3"),
                          QStringLiteral("txtTip:结尾")}));
    auto* table = dynamic_cast<CustomTitleGroup*>(rig.page->elements().at(2));
    QCOMPARE(table->rowTitleCells().size(), 2);
    QCOMPARE(table->rowTitleCells().last()->texts(), QStringList{QStringLiteral("tu")});
    QCOMPARE(table->allRowHeight(), 4 * 0.07 * Config::screenHeight()); // the header and 3 slides
}

void TestPage::pageKinds_data() {
    QTest::addColumn<QString>("file"); // a fixture, or a packaged lesson "BookXML/..."
    QTest::addColumn<QString>("id");
    QTest::addColumn<unsigned>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("practise");
    QTest::addColumn<int>("scrollerHeight");

    const int H = kScreen.height(), W = kScreen.width();
    QTest::newRow("phonetics") << "rows.xml"
                               << "950" << kPhonetics << "phoneticUi"
                               << "法语发音规则|学习字母和字母组合的读音，每个例词都可以点击收听" << true
                               << false << qRound(0.9 * H);
    QTest::newRow("phonetics without its sound")
        << "noaudio.xml"
        << "952" << kPhonetics << "phoneticUi"
        << "法语发音规则|学习字母和字母组合的读音，每个例词都可以点击收听" << false << false
        << qRound(0.98 * H - 0.11 * W);
    QTest::newRow("verbs") << "verbs.xml"
                           << "v951" << kVerbs << "verbs"
                           << "本课重点动词变位|" << false << true << qRound(0.9 * H);
    QTest::newRow("companion books") << "BookXML/GetBook/101.xml"
                                     << "101" << kGetBook << "PDF"
                                     << "领取APP配套教材|教材书本、语法书和练习手册" << false << false << H;
}

void TestPage::pageKinds() {
    QFETCH(QString, file);
    QFETCH(QString, id);
    QFETCH(unsigned, kind);
    QFETCH(QString, type);
    QFETCH(QString, heading);
    QFETCH(bool, audio);
    QFETCH(bool, practise);
    QFETCH(int, scrollerHeight);
    TestEnv probe; // the package is needed to read a packaged lesson
    const ParsedLesson l =
        file.startsWith(QLatin1String("BookXML/")) ? packaged(file, id, kind) : lesson(file, id, kind);
    Rig rig(l, type);
    QVERIFY2(rig.page, "the registry has a lesson page for the type");
    QCOMPARE(describe(*rig.page).first(), QStringLiteral("heading:") + heading);
    QCOMPARE(!rig.page->audio()->isHidden(), audio);
    QCOMPARE(!rig.page->practiseGroup()->isHidden(), practise);
    QCOMPARE(rig.page->uiScroller()->height(), scrollerHeight);
    if (type == QLatin1String("PDF")) {
        QCOMPARE(rig.page->slideCount(), 0);
        QCOMPARE(describe(*rig.page).size(), 7); // the heading and the six rows
    }
    if (!audio && type == QLatin1String("phoneticUi")) {
        // The empty slide the loader adds for the missing sound is no row's: the second
        // wordSound row finds nothing.
        QVERIFY(rig.page->audioObJ().isNull());
        QCOMPARE(describe(*rig.page).size(), 3);
    }
}

void TestPage::audioLinePlaysToItsEnd() {
    Rig rig(lesson(QStringLiteral("rows.xml"), QStringLiteral("950"), kPhonetics), CustomUI::PHONETIC_UI);
    AudioGroup* bar = rig.page->audio();
    for (int round = 0; round < 2; ++round) {
        tap(rig.btn());
        // The first tap shows the busy face until the line starts; later ones go to "play".
        QCOMPARE(faceOf(rig.btn()), round == 0 ? QStringLiteral("busy") : QStringLiteral("play"));
        rig.advance(AudioGroup::kPlayMs / 2);
        QVERIFY(rig.loads().size() == 2 * round); // nothing starts during the play animation
        rig.advance(AudioGroup::kPlayMs);
        QCOMPARE(rig.loads().size(), 2 * round + 1);
        QVERIFY(rig.loads().last().contains(QLatin1String("/950/s/all.mp3")));
        QVERIFY(rig.page->isPolling() && rig.page->isListening());

        FakeSoundOutput* out = rig.sound->lastSound();
        out->completeLoad(2000);
        rig.advance(CustomUI::kFrameMs);
        QCOMPARE(faceOf(rig.btn()), round == 0 ? QStringLiteral("busy") : QStringLiteral("play"));
        out->setPosition(500);
        rig.advance(CustomUI::kFrameMs);
        QCOMPARE(faceOf(rig.btn()), QStringLiteral("play"));
        QCOMPARE(bar->knobX(), qRound(0.25 * bar->travel()));
        QCOMPARE(bar->filledWidth(), bar->knobX());

        out->finish();
        rig.advance(CustomUI::kFrameMs);
        QCOMPARE(faceOf(rig.btn()), QStringLiteral("stop"));
        QCOMPARE(rig.btn()->currentState(), PlayButton::STOP);
        QCOMPARE(bar->prePosition(), 0.0);
        QVERIFY(!rig.page->isPolling() && !rig.page->isListening());
        rig.advance(AudioGroup::kStopMs + CustomUI::kFrameMs);
        // The next round makes a second load of the two it expects.
        rig.sound->journal << QStringLiteral("load round");
    }
}

void TestPage::anotherSoundStopsTheBar() {
    Rig rig(lesson(QStringLiteral("rows.xml"), QStringLiteral("950"), kPhonetics), CustomUI::PHONETIC_UI);
    rig.startAudio();
    rig.sound->lastSound()->completeLoad(2000);
    rig.sound->lastSound()->setPosition(800);
    rig.advance(CustomUI::kFrameMs);
    QCOMPARE(faceOf(rig.btn()), QStringLiteral("play"));
    const int knob = rig.page->audio()->knobX();

    int hand = 0, control = 0;
    rig.btn()->addEventListener(PlayButton::HAND_CONTROL_AUDIO, [&](Event&) { ++hand; });
    rig.page->audio()->addEventListener(AudioGroup::CONTROL_AUDIO, [&](Event&) { ++control; });
    WordBtn* card = all<WordBtn>(rig.page).first();
    tap(card);
    QVERIFY(rig.loads().last().contains(QLatin1String("/950/s/bon.mp3")));
    QCOMPARE(faceOf(rig.btn()), QStringLiteral("stop"));
    QCOMPARE(hand, 1);
    QCOMPARE(control, 0);
    QVERIFY(!rig.page->isPolling() && !rig.page->isListening());
    QCOMPARE(rig.page->audio()->prePosition(), double(knob)); // the knob is remembered
    // The card's sound goes on undisturbed.
    rig.sound->lastSound()->completeLoad(500);
    rig.advance(200);
    QVERIFY(rig.sound->lastSound()->isPlaying());
    QCOMPARE(faceOf(rig.btn()), QStringLiteral("stop"));
}

void TestPage::secondTapDuringPlayAnimation() {
    Rig rig(lesson(QStringLiteral("rows.xml"), QStringLiteral("950"), kPhonetics), CustomUI::PHONETIC_UI);
    QStringList seen;
    rig.page->audio()->addEventListener(AudioGroup::CONTROL_AUDIO,
                                        [&](Event&) { seen << rig.btn()->currentState(); });
    tap(rig.btn());
    rig.advance(AudioGroup::kPlayMs / 3);
    tap(rig.btn());
    QCOMPARE(seen, QStringList{PlayButton::STOP}); // at once
    rig.advance(AudioGroup::kPlayMs);
    QCOMPARE(seen, QStringList({PlayButton::STOP, PlayButton::STOP})); // and at the end of the animation
    QVERIFY(rig.loads().isEmpty());
    QVERIFY(!rig.page->isPolling() && !rig.page->isListening());
    QCOMPARE(faceOf(rig.btn()), QStringLiteral("stop"));
}

void TestPage::stopTapThenPlayAgain() {
    Rig rig(lesson(QStringLiteral("rows.xml"), QStringLiteral("950"), kPhonetics), CustomUI::PHONETIC_UI);
    AudioGroup* bar = rig.page->audio();
    rig.startAudio();
    FakeSoundOutput* first = rig.sound->lastSound();
    first->completeLoad(1000);
    first->setPosition(600);
    rig.advance(CustomUI::kFrameMs);
    const int at = bar->knobX();
    QCOMPARE(at, qRound(0.6 * bar->travel()));

    tap(rig.btn()); // stop: the line is stopped, then its output released
    QVERIFY(!first->isPlaying());
    QVERIFY(first->isReleased());
    QCOMPARE(rig.sound->journal.mid(rig.sound->journal.indexOf(QStringLiteral("stop ") + first->address())),
             QStringList({QStringLiteral("stop ") + first->address(),
                          QStringLiteral("release ") + first->address()}));
    QVERIFY(!rig.page->isPolling());
    rig.advance(AudioGroup::kStopMs + CustomUI::kFrameMs);
    QCOMPARE(bar->knobX(), at);
    QCOMPARE(bar->prePosition(), double(at));

    tap(rig.btn()); // play again: the knob goes to where it stopped, the line starts over
    QCOMPARE(bar->filledWidth(), at);
    rig.advance(AudioGroup::kPlayMs + CustomUI::kFrameMs);
    QCOMPARE(bar->knobX(), at);
    QCOMPARE(rig.sound->sounds.size(), 2);
    FakeSoundOutput* second = rig.sound->lastSound();
    second->completeLoad(1000);
    second->setPosition(100);
    rig.advance(CustomUI::kFrameMs);
    QCOMPARE(bar->knobX(), qRound(0.1 * bar->travel()));
}

void TestPage::cleaningStopsTheSound() {
    Rig rig(lesson(QStringLiteral("rows.xml"), QStringLiteral("950"), kPhonetics), CustomUI::PHONETIC_UI);
    rig.startAudio();
    FakeSoundOutput* out = rig.sound->lastSound();
    out->completeLoad(1000);
    out->setPosition(300);
    rig.advance(CustomUI::kFrameMs);
    const QString address = out->address(); // the output goes with the cleaning
    QString stateWhenStopped;
    int childrenWhenStopped = -1;
    rig.btn()->addEventListener(PlayButton::HAND_CONTROL_AUDIO, [&](Event&) {
        stateWhenStopped = rig.btn()->currentState();
        childrenWhenStopped = int(rig.page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    });
    rig.page->backClean();
    QCOMPARE(stateWhenStopped, PlayButton::STOP);
    QVERIFY(childrenWhenStopped > 0); // the bar turned to "stop" before the children went
    QVERIFY(rig.sound->journal.contains(QStringLiteral("stop ") + address));
    QVERIFY(rig.sound->journal.contains(QStringLiteral("release ") + address));
    QVERIFY(!rig.page->isPolling() && !rig.page->isListening());
    QVERIFY(rig.page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    QVERIFY(rig.page->elements().isEmpty());
    rig.advance(1000); // no timer of the page is left to run
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestPage::closeAndPractise() {
    Rig rig(lesson(QStringLiteral("verbs.xml"), QStringLiteral("v951"), kVerbs), CustomUI::VERBS);
    int closes = 0;
    rig.page->addEventListener(LessonPanel::CLOSE_EVENT, [&](Event&) { ++closes; });
    tap(rig.page->closeArea());
    QCOMPARE(closes, 1);
    rig.page->androidBack();
    rig.page->backClose();
    QCOMPARE(closes, 3);

    // The practise button stops the shared player's sound before the controller opens the run.
    VerbsTableGroup* table = all<VerbsTableGroup>(rig.page).first();
    tap(table->infinitive());
    FakeSoundOutput* out = rig.sound->lastSound();
    out->completeLoad(1000);
    QVERIFY(out->isPlaying());
    tap(rig.page->practiseBtn()->tapArea());
    QVERIFY(!out->isPlaying());
    QVERIFY(rig.sound->journal.contains(QStringLiteral("stop ") + out->address()));
}

// The page's content scrolls below the close cross and never under it: wherever the
// learner scrolls, a table's header stays clear of the cross.
void TestPage::contentStaysClearOfTheCross_data() {
    QTest::addColumn<QString>("os");
    QTest::addColumn<QSize>("screen");
    QTest::newRow("phone 414x896") << "Windows 10" << QSize(414, 896);
    QTest::newRow("pad 683x911") << "Android 13" << QSize(683, 911);
}

void TestPage::contentStaysClearOfTheCross() {
    QFETCH(QString, os);
    QFETCH(QSize, screen);
    TestEnv env;
    env.pretend(os, screen);
    useLanguage();
    LessonLibrary::registerPanels();
    LessonPanelRequest request =
        requestOf(lesson(QStringLiteral("verbs.xml"), QStringLiteral("v951"), kVerbs), "verbs");
    request.size = screen;
    std::unique_ptr<LessonPanel> panel(LessonPanels::create(request, nullptr));
    auto* page = dynamic_cast<CustomUI*>(panel.get());
    QVERIFY(page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    TouchScrollArea* scroller = page->uiScroller();
    const QRect cross = page->closeArea()->geometry();
    const QRect shown(scroller->viewport()->mapTo(page, QPoint(0, 0)), scroller->viewport()->size());
    QVERIFY2(!shown.intersects(cross), "the content scrolls under the cross");

    // Each table in turn scrolled to the top of the page: its header shows whole, clear of the cross.
    QScrollBar* bar = scroller->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    int tables = 0;
    for (QWidget* e : page->elements()) {
        auto* verbs = dynamic_cast<VerbsTableGroup*>(e);
        if (!verbs) continue;
        ++tables;
        const int top = verbs->mapTo(scroller->widget(), QPoint(0, 0)).y();
        bar->setValue(top);
        for (TitleSingleGroup* h : verbs->headerCells()) {
            const QRect r(h->mapTo(page, QPoint(0, 0)), h->size());
            if (bar->value() == top) QVERIFY(shown.contains(r));
            QVERIFY(!r.intersects(cross));
        }
    }
    QVERIFY(tables > 0);
}

QTEST_MAIN(TestPage)
#include "tst_page.moc"
