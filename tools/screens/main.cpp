// screens: renders the main screens offscreen to PNG, so a person can look at them.
//
//   screens [--out DIR] [--assets DIR] [--only NAME]
//   screens --show NAME [--size phone|pad]
//
// Every screen is rendered at every size below, into DIR/<screen>-<size>.png (default: the
// build folder's screens/). Each size is a fresh app state over the packaged assets: a first
// start (the home list is built from the file), then a second start with a few wrong answers
// in the book and a few lessons seen, so the badge and the stars show. To add a screen, add a
// row to kScreens: it gets the view stack with the home view on it and returns the widget to
// grab.
//
// --show opens one screen in a window on the display and keeps it open, with the real clock,
// sound output, microphone and video streams (from PARLINO_VIDEO_BASE), so a person can try a screen that no
// route of the app opens yet (the sound-matching game); close the window to quit.
#include "app/Parlino.h"
#include "core/Config.h"
#include "core/Random.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/DialogueData.h"
#include "core/records/EntryType.h"
#include "core/records/ExerciseItem.h"
#include "core/records/HomeSection.h"
#include "core/records/LessonEntry.h"
#include "core/records/LessonLine.h"
#include "core/records/MatchTile.h"
#include "core/records/MediaAddress.h"
#include "exam/AlphabetButton.h"
#include "exam/ArrayButton.h"
#include "exam/ArrayExamGroup.h"
#include "exam/ArrayGroup.h"
#include "exam/CelebrateGroup.h"
#include "exam/ChoicePage.h"
#include "exam/ChooseItemRender.h"
#include "exam/CustomButton.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/ExamAs.h"
#include "exam/ExamGroup.h"
#include "exam/ExamStateGroup.h"
#include "exam/FillVerbsExamGroup.h"
#include "exam/FillWordExamGroup.h"
#include "exam/LetterKeyboard.h"
#include "exam/ListBuilder.h"
#include "exam/MatchButton.h"
#include "exam/PairPage.h"
#include "exam/TextbookPages.h"
#include "lesson/CustomGrammerUI.h"
#include "lesson/CustomUI.h"
#include "lesson/LessonPanels.h"
#include "lesson/TestCarouselLayoutView.h"
#include "lesson/VideoGroup.h"
#include "phonetics/ControlGame.h"
#include "phonetics/CustomGameRender.h"
#include "phonetics/GameDescribe.h"
#include "phonetics/HandWriteUi.h"
#include "phonetics/HomeButton.h"
#include "phonetics/KanaGame.h"
#include "phonetics/KanaView.h"
#include "phonetics/LearnKana.h"
#include "phonetics/PhonetciControl.h"
#include "phonetics/PhoneticArrayExamGroup.h"
#include "phonetics/PhoneticExamAs.h"
#include "phonetics/PhoneticLists.h"
#include "phonetics/PhoneticRunner.h"
#include "phonetics/SoundLessonFile.h"
#include "phonetics/WordRender.h"
#include "phonetics/WriteExamGroup.h"
#include "platform/Package.h"
#include "platform/Platform.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeScheduler.h"
#include "platform/fake/FakeSoundOutput.h"
#include "platform/fake/FakeVideoStream.h"
#include "platform/qt/QtMicrophone.h"
#include "platform/qt/QtSampleOutput.h"
#include "platform/qt/QtScheduler.h"
#include "platform/qt/QtSoundOutput.h"
#include "platform/qt/QtVideoStream.h"
#include "shell/APPData.h"
#include "shell/CustomAdvertise.h"
#include "shell/EstimateView.h"
#include "shell/FadeEffect.h"
#include "shell/FeedBackGroup.h"
#include "shell/MoveEffect.h"
#include "shell/NewButton.h"
#include "shell/PrivateGroup.h"
#include "shell/ScreenRegistry.h"
#include "shell/SlideBar.h"
#include "shell/Style.h"
#include "shell/ViewNavigator.h"
#include "textbook/BookControlData.h"
#include "textbook/ChromeSet.h"
#include "textbook/ClassListView.h"
#include "textbook/DownLoadGroup.h"
#include "textbook/HomePageList.h"
#include "textbook/HomePageRender.h"
#include "textbook/LessonFile.h"
#include "textbook/LessonPanel.h"
#include "textbook/LoaderKind.h"
#include "textbook/ParlinoView.h"
#include "textbook/PlayGroup.h"
#include "textbook/TouchScrollArea.h"
#include "threestep/ArrayExamGroup.h"
#include "threestep/ChoiceRow.h"
#include "threestep/ChooseExamGroup.h"
#include "threestep/ClassView.h"
#include "threestep/ControlExam.h"
#include "threestep/CreatExamData.h"
#include "threestep/CustomEvent.h"
#include "threestep/DownLoad.h"
#include "threestep/ExamStateGroup.h"
#include "threestep/ExamView.h"
#include "threestep/FrenchPhoneticView.h"
#include "threestep/LearnClassView.h"
#include "threestep/ListWordView.h"
#include "threestep/MoreClassMessage.h"
#include "threestep/NewWordView.h"
#include "threestep/PhoneticLearnClassView.h"
#include "threestep/PhoneticPlayView.h"
#include "threestep/PlayPhoneticView.h"
#include "threestep/RecordView.h"
#include "threestep/Render2.h"
#include "threestep/StepTabBar.h"
#include "threestep/SureButton.h"
#include "threestep/ThreeStepScreens.h"
#include "threestep/TopChooseItemView.h"
#include "threestep/WordChoicePage.h"
#include "threestep/WordChooseGroup.h"
#include "threestep/WordEstimateGroup.h"
#include "threestep/WordExamView.h"
#include "threestep/customMovePicture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Builds app screens in a chosen state and either saves them as pictures or opens one for use.
// main prepares the environment, fonts and registries, then calls render for a row of kScreens and
// a size, or showLive for a single row. Both run start, a passing home view, useALittle and start
// again, then put a new home view on a ViewNavigator and call the row's show function. The show
// functions script the state through the app's own views, taps and shared engines, with fake sound
// and a fake clock that they move by hand. Config, Platform and the engines are shared by the
// whole process, so start must come before a show function.
struct Size {
    const char* name;
    QSize screen;
    const char* os; // a phone or pad host: the screen metrics come from its resolution
};
// The first row is also what showLive falls back on when --size names none of these.
const Size kSizes[] = {
    {"phone", {414, 896}, "Android 13"},
    {"pad", {683, 911}, "iPadOS 16"},
};

// A show function returns null when its screen did not open, which render counts as a failed
// picture. Otherwise render grabs the whole navigator, not the returned widget, so a pop-up is
// pictured over the view it stands on. showLive also listens to the returned widget for its close
// notice.
struct Screen {
    const char* name;
    std::function<QWidget*(ViewNavigator& nav, ParlinoView& home)> show;
};

/// The home section of a type ("1": the first book).
HomePageRender* firstRowOfType(ParlinoView& home, const QString& type) {
    for (HomePageRender* r : home.homePageList->renders())
        if (r->data().type() == type) return r;
    // A home list without such a section gives null, which the callers pass on, so the screen is
    // reported as not opened.
    return nullptr;
}

/// The lesson list of the first book, opened as a tap on its home row does.
ClassListView* openFirstBook(ViewNavigator& nav, ParlinoView& home) {
    HomePageRender* book = firstRowOfType(home, HomeSection::BOOK);
    if (!book) return nullptr;
    book->open();
    // The cast checks that the tap really led to a lesson list; another view on top gives null and
    // not a picture of the wrong screen.
    return dynamic_cast<ClassListView*>(nav.activeView());
}

/// The download pop-up of the first book's lesson list, on show.
DownLoadGroup* showPopUp(ViewNavigator& nav, ParlinoView& home) {
    ClassListView* list = openFirstBook(nav, home);
    auto* popUp = list ? dynamic_cast<DownLoadGroup*>(list->popUpProgress()) : nullptr;
    if (popUp) popUp->setVisible(true);
    return popUp;
}

/// A lesson page of the packaged course over the active view, as the controller opens it;
/// scrolled so that its first element of the given class is at the top ("" : not scrolled).
QWidget* showLessonPage(ViewNavigator& nav, const QString& file, const QString& id, unsigned kind,
                        const QString& type, const char* scrollTo = "") {
    const std::optional<QByteArray> text = Platform::package().read(file);
    if (!text) return nullptr;
    const std::optional<ParsedLesson> lesson =
        LessonFile::parse(*text, id, kind, QStringLiteral("http://127.0.0.1/newClass/"));
    if (!lesson) return nullptr;
    LessonPanelRequest request;
    request.type = type;
    request.uiType = type;
    request.uiArray = lesson->uiArray;
    request.msArray = Value(lesson->msArray);
    request.size = nav.size();
    // The cast is unchecked, so CustomUI::create has to return a CustomUI for the kinds of page
    // asked for here.
    auto* page = static_cast<CustomUI*>(CustomUI::create(request, nav.activeView()));
    page->move(0, 0);
    page->show();
    page->raise();
    // Lets pending layout work run, because the element positions read below are not settled until
    // then.
    QApplication::processEvents();
    if (*scrollTo)
        for (QWidget* e : page->elements())
            if (e->inherits(scrollTo) ||
                QString::fromLatin1(e->metaObject()->className()) == QLatin1String(scrollTo) ||
                e->objectName() == QLatin1String(scrollTo)) {
                // Leaves a gap of 2% of the height above the element, 18 pixels on a phone of 896.
                // The scroll bar limits the value to its range, so an element close to the end of
                // the page stops lower down.
                page->uiScroller()->verticalScrollBar()->setValue(e->y() - qRound(0.02 * nav.height()));
                break;
            }
    return page;
}

/// A packaged lesson in the play area of the first book's lesson list, as the textbook
/// controller opens it, with play switched on and the chain moved on by `steps` lines.
QWidget* showPlayer(ViewNavigator& nav, ParlinoView& home, const QString& file, const QString& id,
                    unsigned kind, const QString& type, int steps) {
    ClassListView* list = openFirstBook(nav, home);
    const std::optional<QByteArray> text = Platform::package().read(file);
    if (!list || !text) return nullptr;
    const std::optional<ParsedLesson> lesson = LessonFile::parse(*text, id, kind, MediaAddress::mediaBase());
    if (!lesson) return nullptr;
    LessonPanelRequest request;
    request.type = type;
    request.size = list->size();
    // A dialogue takes its pictures, lines and title together in one DialogueData record. The
    // other types take the flat list of lines, with the title beside it in the request.
    if (type == EntryType::BOOK) {
        DialogueData data = DialogueData::create();
        data.setPv(lesson->pvArray);
        data.setMv(lesson->msArray);
        data.setTitle(lesson->title);
        request.data = data.value();
    } else {
        request.data = Value(lesson->allSubArray);
        request.title = lesson->title;
    }
    LessonPanel* panel = LessonPanels::create(request, list->playGroup);
    if (!panel) return nullptr;
    list->playGroup->addAt0(panel);
    list->yUp->play();
    QApplication::processEvents();
    // Play, through the fake sound outputs and clock.
    static std::shared_ptr<FakeSound> sound;
    // Installed before the tap below, so that the play button already finds the fake outputs. The
    // static keeps them alive after the return, since render grabs the picture later.
    sound = FakeSound::install();
    QWidget* playBtn = panel->findChild<QWidget*>(QStringLiteral("playBtn"));
    if (!playBtn) return nullptr;
    // The button is pressed through real mouse events in its middle, so the panel goes through its
    // own play code and not through a shortcut of this tool.
    const QPointF at = QRectF(playBtn->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, playBtn->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, playBtn->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(playBtn, &press);
    QApplication::sendEvent(playBtn, &release);
    // A step lets the current sound load and end, then moves the clock 500 ms so that the next
    // line can start. The last sound is asked for again in each round because finishing one may
    // bring a new one. With steps 2, as for "dialogue", two sounds end and the clock moves 1000
    // ms; with no sound left the loop stops early.
    for (int i = 0; i < steps && sound->lastSound(); ++i) {
        sound->lastSound()->completeLoad();
        sound->lastSound()->finish();
        static_cast<FakeScheduler&>(Platform::scheduler()).advance(500);
    }
    QApplication::processEvents();
    return list;
}

/// The grammar page of the first grammar lesson in the first book's play area, as the
/// controller opens it; with `video`, its video pane open and the real video layer playing
/// the lesson's video until a frame is on show.
QWidget* showGrammarPage(ViewNavigator& nav, ParlinoView& home, bool video) {
    HomePageRender* book = firstRowOfType(home, HomeSection::BOOK);
    if (!book) return nullptr;
    book->open();
    auto* list = dynamic_cast<ClassListView*>(nav.activeView());
    const std::optional<QByteArray> text =
        Platform::package().read(QStringLiteral("BookXML/grammer/g101-1.xml"));
    if (!list || !text) return nullptr;
    const std::optional<ParsedLesson> lesson =
        LessonFile::parse(*text, QStringLiteral("g101-1"), LoaderKind::GRAMMER, MediaAddress::mediaBase());
    if (!lesson) return nullptr;
    LessonPanelRequest request;
    request.type = EntryType::GRAMMER_VIDEO;
    request.uiType = EntryType::GRAMMER_VIDEO;
    request.uiArray = lesson->uiArray;
    request.msArray = Value(lesson->msArray);
    request.videoUrl = QStringLiteral("g101-1.mp4");
    request.size = list->size();
    // The checked cast makes sure that the request led to the grammar page, since toggleByButton
    // below belongs to that class.
    auto* page = dynamic_cast<CustomGrammerUI*>(LessonPanels::create(request, list->playGroup));
    if (!page) return nullptr;
    list->playGroup->addAt0(page);
    list->yUp->play();
    QApplication::processEvents();
    if (!video) return list;
    // The real video layer, so that the pane shows the video's own frames.
    QtVideoStream* stream = nullptr;
    Platform::Services real;
    // The factory hands the stream over to the page but keeps a plain pointer to it, so that the
    // loop below can watch its frames and position.
    real.videoStreamFactory = [&stream] {
        auto s = std::make_unique<QtVideoStream>();
        stream = s.get();
        return std::unique_ptr<VideoStream>(std::move(s));
    };
    // Must come before toggleByButton, which opens the video pane; the pane would otherwise get
    // its stream from the fake layer.
    Platform::install(real);
    // The 4.0 stored here and the 4000 in the wait below are the same place in the video, so
    // change the two together.
    Config::per().setProperty(QStringLiteral("g101-1.mp4"), 4.0); // a subtitle on show
    page->toggleByButton();
    QElapsedTimer waited;
    waited.start();
    // A real video needs real time, so events are run in slices of up to 20 ms until a frame is
    // there and the place is reached. After 8 seconds the wait ends anyway, and the page is
    // pictured as it then stands.
    while (waited.elapsed() < 8000 && !(stream && stream->frameCount() > 0 && stream->position() >= 4000))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Holds the frame still, so that the picture is not taken while the video runs on.
    if (stream) stream->pause();
    QApplication::processEvents();
    return list;
}

/// A part of the exercise runner at the screen's size, as a runner lays it out: the result
/// bar in a state (with an explanation when wrong), or a card.
QWidget* showExamPart(ParlinoView& home, const QString& part) {
    // The engine has its own static copies of the screen measures. They are filled from Config
    // before a part is built, because Config changes with the size being rendered; the other
    // exercise screens begin with the same copying.
    Exam::ExamAs::getInstance();
    Exam::ExamAs::screenWidth = Config::screenWidth();
    Exam::ExamAs::screenHeight = Config::screenHeight();
    Exam::ExamAs::isPhonType = Config::isPhonType();
    Exam::ExamAs::language = Config::language();
    const int w = home.width(), h = home.height();
    if (part.startsWith(QLatin1String("bar-"))) {
        auto* bar = new Exam::ExamStateGroup(Exam::ExamAs::getInstance().settings(), &home);
        // The bar takes the lowest fifth: with a home view 896 high it is 179 high and starts at
        // 717.
        bar->setGeometry(0, h - qRound(0.2 * h), w, qRound(0.2 * h));
        bar->setExplain(QStringLiteral("Nous sommes étudiants. 我们是学生。"));
        // Cuts off "bar-", so that "bar-wrong" sets the state "wrong".
        bar->setCurrentState(part.mid(4));
        bar->show();
        return bar;
    }
    // Cards: the streak card of 5, or an end card of a rate ("end-practice-3", "end-test-0").
    const QStringList bits = part.split(u'-');
    // "end-test-3" splits into "end", "test" and "3", which is rate 3. A streak name has just two
    // parts, and the missing third one reads as 0.
    const unsigned rate = bits.value(2).toUInt();
    auto* card = new Exam::CelebrateGroup(Exam::ExamAs::getInstance().settings(), rate, false, &home);
    // The card fills the page area of a runner: for 414 by 896 that is 812.7 less 49.7, so 763
    // high.
    card->setGeometry(0, 0, w, qRound(0.907 * h - 0.12 * w));
    // A streak passes its length and the number of fives in it: "streak-20" gives 20 and 4.
    if (bits.value(0) == QLatin1String("streak"))
        card->setLevel(bits.value(1).toUInt(), bits.value(1).toUInt() / 5);
    else if (bits.value(1) == QLatin1String("test"))
        card->setExamLast();
    else
        card->setTestLast(bits.value(1) == QLatin1String("chat") ? QStringLiteral("listenRecord")
                                                                 : QStringLiteral("choose"));
    card->show();
    return card;
}

/// --show: the real clock, sound output, microphone and video, and the screen left as it opens.
bool s_live = false;

/// The real microphone and generated-sound output, for a person who records on a live screen.
void useRealMicrophone() {
    // Fills in the two recording services and no others. showLive calls this for whatever screen
    // it opens, and the chat and fill-in pages call it again for themselves.
    Platform::Services mic;
    mic.microphone = std::make_shared<QtMicrophone>();
    mic.sampleOutputFactory = [] {
        return std::unique_ptr<SampleOutput>(std::make_unique<QtSampleOutput>());
    };
    Platform::install(mic);
}

/// The sound-matching game over twelve sounds: mid-game (one match fading out, a wrong pick's
/// hint, a tile tapped) or at its end ("end": a perfect first game).
QWidget* showGame(ParlinoView& home, bool end) {
    // An item holds a sound, its spelling and a word, parted by stars. The press calls further
    // down use the same three texts to find the tiles, so a text must not occur in two items.
    static const char* const items[] = {"[a]*a*ami",   "[i]*i*lit",     "[u]*ou*vous", "[y]*u*tu",
                                        "[o]*au*beau", "[e]*é*été",     "[ɛ]*è*mère",  "[ø]*eu*deux",
                                        "[ɔ̃]*on*bon",  "[ɑ̃]*an*enfant", "[ɛ̃]*in*vin",  "[ʃ]*ch*chat"};
    QList<LessonLine> list;
    for (const char* texts : items) {
        LessonLine line = LessonLine::create();
        line.setPractiseTxt(QString::fromUtf8(texts));
        list.append(line);
    }
    // Index 6 is the line of [ɛ], the sound that "è" belongs to. The script below pairs "è" with
    // "été" of another line, and this is the hint shown for that wrong pick.
    list[6].setLSub(QStringLiteral("[ɛ] 常见的拼写有 è、ê、ai，例如 mère、tête、lait。"));
    static std::shared_ptr<FakeSound> sound;
    if (!s_live) sound = FakeSound::install();
    if (!s_live) Config::per().setProperty(QStringLiteral("noGameTips"), true);
    // The game's constructor takes no lines, so they travel through the shared ControlGame and
    // must be there before the game is made.
    ControlGame::getInstance().localAc = list;
    ControlGame::getInstance().localRecordStr = QStringLiteral("kanaGame1score");
    auto* game = new KanaGame(&home);
    game->setGeometry(home.rect());
    game->show();
    if (s_live) return game; // the person plays it
    auto& clock = static_cast<FakeScheduler&>(Platform::scheduler());
    // Finds tiles by their text, as their places on the board are not known here. Just the press
    // is sent, without a release, and all tiles with that text get it.
    const auto press = [game](const QString& text) {
        for (CustomGameRender* c : game->cells()) {
            if (c->data().text != text) continue;
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(c->rect().center()),
                          c->mapToGlobal(QPointF(c->rect().center())), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(c, &e);
        }
    };
    if (end) {
        // The time passes before the first tap, so the finished game has taken 83 seconds on its
        // clock. All 36 texts are then tapped in groups of three with no time between them, which
        // leaves no wrong pick.
        clock.advance(83 * 1000);
        for (const char* texts : items)
            for (const QString& t : QString::fromUtf8(texts).split(u'*'))
                press(t);
        clock.advance(1100); // the last match has faded out under the panel
    } else {
        // The pauses decide what the picture catches. When it is taken, the match of "[a]", "ami"
        // and "a" is 800 ms old and the wrong pair 200 ms old, while "vous" has just been tapped.
        for (const char* t : {"[a]", "ami", "a"})
            press(QString::fromUtf8(t));
        clock.advance(600);
        for (const char* t : {"è", "été"})
            press(QString::fromUtf8(t));
        clock.advance(200);
        press(QStringLiteral("vous"));
    }
    QApplication::processEvents();
    return game;
}

/// The sound lesson of a packaged lesson file over the home view, in a state: "" at rest,
/// "recording", "kept" (a recording kept, a word selected), "words" (scrolled to its words).
QWidget* showSoundLesson(ParlinoView& home, const QString& id, const QString& state) {
    const std::optional<QByteArray> text =
        Platform::package().read(QStringLiteral("XML/kana/") + id + ".xml");
    if (!text) return nullptr;
    // The three lessons listed here are parsed as packaged. Any other id, such as the "402" of the
    // contrast screen, is parsed with the flag off.
    const bool packaged =
        id == QLatin1String("372") || id == QLatin1String("373") || id == QLatin1String("374");
    const auto lesson = SoundLessonFile::parse(*text, SoundLessonFile::Form::SoundLesson, id, "cn" + id,
                                               packaged, MediaAddress::mediaBase());
    if (!lesson) return nullptr;
    static std::shared_ptr<FakeSound> sound;
    sound = FakeSound::install();
    // Static because the recorder hooks write to it and may be called after this function has
    // returned.
    static BytesPtr mic;
    LearnKana::Hooks hooks;
    // The first function receives the buffer that a recording is to fill, the second lets go of
    // it. Keeping the buffer lets this function play the part of the microphone.
    hooks.recorder = {[](const BytesPtr& b) { mic = b; }, []() { mic.reset(); }};
    // Answers the question for microphone permission with yes, so that no request stands in the
    // way of the recording.
    hooks.permitted = [] { return true; };
    auto* view = new LearnKana(hooks, &home);
    view->phoneticData = lesson->phoneticData;
    view->setGeometry(home.rect());
    // Called by hand once the lesson and the size are set. The word list used further down is read
    // after it.
    view->creationComplete();
    view->show();
    if (state == QLatin1String("recording") || state == QLatin1String("kept")) {
        view->controlPhonetic->state.tapRecord(true);
        // Bytes put into the buffer stand for sound that has come in; without them the recording
        // would have no content. The test covers a recording that did not start.
        if (mic) mic->append(QByteArray(4000, '\0'));
    }
    // The recording is still running at this point, as nothing above has stopped it, and the tap
    // on the second word comes on top of it.
    if (state == QLatin1String("kept")) view->wordTapped(1);
    // Puts the first word a third of the view's height below the top edge, so that the part above
    // the words stays in sight.
    if (state == QLatin1String("words") || state == QLatin1String("kept"))
        view->uiScroller->verticalScrollBar()->setValue(view->words.value(0)->y() - view->height() / 3);
    QApplication::processEvents();
    return view;
}

/// A fill-in or chat page of the exercise runner at the page size a runner gives, answered a
/// little: "fillverbs" (two forms typed, the third under way), "fillword" (an answer typed),
/// "chat" (book 1's text lesson: a teacher's bubble, the learner's recording, the next item).
QWidget* showFillOrChat(ParlinoView& home, const QString& kind) {
    Exam::ExamAs& engine = Exam::ExamAs::getInstance();
    Exam::ExamAs::screenWidth = Config::screenWidth();
    Exam::ExamAs::screenHeight = Config::screenHeight();
    Exam::ExamAs::isPhonType = Config::isPhonType();
    Exam::ExamAs::language = Config::language();
    static std::shared_ptr<FakeSound> sound;
    // A live page keeps its real outputs and its motion. A rendered page gets fake sound, and its
    // effects end at once, so that none is caught half way.
    if (s_live) { // a person records with the real microphone
        useRealMicrophone();
    } else {
        sound = FakeSound::install();
        Effect::setInstant(true);
    }
    const int w = home.width(), h = home.height();
    const int top = qRound(0.12 * w);
    // The page lies between a strip of 0.12 of the width at the top and the result bar's place at
    // the bottom. On a phone of 414 by 896 the strip is 50 and the page 813 - 50 = 763 high.
    const QSize page(w, qRound(0.907 * h) - top);
    // Stands in for the runner around the page and paints its own background, so that the home
    // view does not show through. It is also what the function returns, since the page is its
    // child.
    auto* holder = new QWidget(&home);
    holder->setGeometry(0, top, w, page.height());
    holder->setAutoFillBackground(true);
    holder->show();
    const auto lesson = [](const char* file, const char* id, unsigned loaderKind) {
        const std::optional<QByteArray> text = Platform::package().read(QString::fromLatin1(file));
        return text ? LessonFile::parse(*text, QString::fromLatin1(id), loaderKind,
                                        QStringLiteral("http://127.0.0.1/newClass/"))
                    : std::nullopt;
    };
    Exam::ListBuilder builder;
    auto items = Array::create();
    if (kind == QLatin1String("fillverbs")) {
        // The conjugation slides, from which verb practice builds its items: être first.
        const auto verbs = lesson("BookXML/verbs/b101.xml", "b101", LoaderKind::VERBS_PRACTISE);
        if (!verbs) return nullptr;
        builder.generateMatchAc(items, verbs->msArray);
        ExerciseItem item;
        // Takes the first fill-in item and passes over the other kinds that the builder mixes in;
        // once the item is set, the test keeps later ones from replacing it.
        for (const Value& v : items->items())
            if (item.isNull() && ExerciseItem(v).type() == QLatin1String("fillVerbs")) item = ExerciseItem(v);
        if (item.isNull()) return nullptr;
        auto* p = new Exam::FillVerbsExamGroup(engine, holder);
        p->resize(page);
        p->initMatchExam(item);
        p->show();
        // Tells the engine which page is on show. The keys below are typed through the engine, so
        // this has to come first.
        engine.showPage(p, QStringLiteral("fillVerbs"));
        const ArrayPtr right = item.rightArray();
        // The first two forms are typed in full and closed with the enter key. The third loses
        // half its letters, but at least one: a form of five letters loses two, so three are typed
        // and it stays unfinished.
        for (int i = 0; i < 3 && i < right->size(); ++i) {
            QString form = MatchTile(right->at(i)).text();
            if (i == 2) form.chop(qMax(1, int(form.size()) / 2));
            for (QChar c : form)
                engine.typeIn(QString(c));
            if (i < 2) engine.typeIn(QStringLiteral("←┘"));
        }
        return holder;
    }
    if (kind == QLatin1String("fillword")) {
        ExerciseItem item = ExerciseItem::create(QStringLiteral("fillWord"));
        item.set(QStringLiteral("title"), QStringLiteral("再见"));
        item.set(QStringLiteral("topTitle"), QStringLiteral("请用法语写出："));
        item.set(QStringLiteral("answer"), QStringLiteral("au revoir"));
        // The letters offered hold the seven different letters of the answer once each, followed
        // by nine that are not in it.
        item.set(QStringLiteral("listStr"), QStringLiteral("aurevoibcdfghjkl"));
        auto* p = new Exam::FillWordExamGroup(engine, holder);
        p->resize(page);
        p->initFillExam(item);
        p->show();
        engine.showPage(p, QStringLiteral("fillWord"));
        // Types six of the nine characters of "au revoir", space included, so the page shows an
        // answer under way.
        for (QChar c : QStringLiteral("au rev"))
            engine.typeIn(QString(c));
        return holder;
    }
    const auto text = lesson("BookXML/book/267.xml", "267", LoaderKind::BOOK_LEARN);
    if (!text) return nullptr;
    builder.generateListenRecordAc(Exam::ListBuilder::copyData(Value(text->msArray)).toArray(), items);
    // The first item opens the chat and the second follows the recording, so a lesson with fewer
    // than two cannot show this state.
    if (items->size() < 2) return nullptr;
    Exam::ExamAs::startExamType = QStringLiteral("recordUi");
    auto* p = new Exam::DialogueSoundGroup(engine, holder);
    p->resize(page);
    p->initArrayExam(ExerciseItem(items->at(0)));
    p->show();
    engine.showPage(p, QStringLiteral("listenRecord"));
    if (s_live) return holder;
    // A silent recording of 88200 bytes, handed to the page as if the learner had just spoken.
    QByteArray samples(4 * 22050, '\0');
    p->addSound(ByteBuffer::create(samples));
    // The second item is turned into a "recordListen" item before it joins the chat below the
    // recording.
    ExerciseItem next(items->at(1));
    next.setType(QStringLiteral("recordListen"));
    p->addNextSound(next);
    QApplication::processEvents();
    return holder;
}

/// A tap (a press and a release in the middle) on a widget.
void tapOn(QWidget* w) {
    // Null is let through, so callers can pass on a lookup that may have found nothing, as
    // showWordOrder does with chips().value(1).
    if (!w) return;
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    // sendEvent delivers at once, without the event queue, so the widget has dealt with the tap
    // when this function returns and the caller can read the result.
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

/// The phonetics engine's settings, copied from Config as its controller does.
PhoneticExam::ExamAs& phoneticEngine() {
    // The measures are static fields and outlast a single screen, so they are written again
    // whenever a phonetics part or run is built, before anything is laid out by them.
    PhoneticExam::ExamAs& e = PhoneticExam::ExamAs::getInstance();
    PhoneticExam::ExamAs::screenWidth = Config::screenWidth();
    PhoneticExam::ExamAs::screenHeight = Config::screenHeight();
    PhoneticExam::ExamAs::isPhonType = Config::isPhonType();
    PhoneticExam::ExamAs::language = Config::language();
    return e;
}

/// A part of the phonetics runner's chrome: the result bar in a state ("bar-wrong-marked": a
/// letter selection's marked word, "bar-wrong-picture", "bar-write": the hand-writing step),
/// or an end card ("end-test-2", "end-practice-0", "end-break").
QWidget* showPhoneticPart(ParlinoView& home, const QString& part) {
    static std::shared_ptr<FakeSound> outputs;
    if (!s_live) outputs = FakeSound::install(); // an end card plays its sound
    PhoneticExam::ExamAs& engine = phoneticEngine();
    const int w = home.width(), h = home.height();
    if (part.startsWith(QLatin1String("bar-"))) {
        auto* bar = new Exam::ExamStateGroup(engine.settings(), &home);
        // The phonetics runner uses the same bar class as the textbook one, so the bar is told to
        // take its phonetic form before its state is set.
        bar->usePhoneticForm();
        bar->setGeometry(0, h - qRound(0.2 * h), w, qRound(0.2 * h));
        // The kind of exercise is set before the bar gets its state and its explanation: the
        // marked word belongs to a letter selection, and the other names count as "match".
        PhoneticExam::ExamAs::setLocalExamType(
            part.endsWith(QLatin1String("marked")) ? PhoneticExam::SELECT_PHONETIC : QStringLiteral("match"));
        bar->setCurrentState(part == QLatin1String("bar-write") ? QStringLiteral("select") : part.mid(4, 5));
        // The hand-writing step is the "select" state with another button, so the button type is
        // changed after the state is set.
        if (part == QLatin1String("bar-write")) bar->setButtonType(QStringLiteral("write"));
        // The name's ending picks one of three forms of explanation: the address of a picture, a
        // word with its marked letters between # and &, as in "m#i&d#i&" for "midi", or plain
        // text.
        bar->setExplain(part.endsWith(QLatin1String("picture"))  ? QStringLiteral("Asset/Exam/computer.jpg")
                        : part.endsWith(QLatin1String("marked")) ? QStringLiteral("m#i&d#i&")
                                                                 : QStringLiteral("[i] = [i]"));
        bar->show();
        return bar;
    }
    const QStringList bits = part.split(u'-');
    const unsigned rate = bits.value(2).toUInt();
    // "end-break-1" gives rate 1 with the break flag on. Apart from the practice cards, which name
    // their exercise, all cards are set up as the last page of an exam.
    auto* card =
        new Exam::CelebrateGroup(engine.settings(), rate, bits.value(1) == QLatin1String("break"), &home);
    card->setGeometry(0, 0, w, qRound(0.907 * h - 0.12 * w));
    if (bits.value(1) == QLatin1String("practice"))
        card->setTestLast(PhoneticExam::SELECT_PHONETIC);
    else
        card->setExamLast();
    card->show();
    return card;
}

/// The phonetics runner full screen over the shipped course: the first chapter's exam
/// ("chapter"; "chapter-leave" with the leave prompt up), a break-through run under its tip
/// ("break"), or the letter selection of the sound [i] ("select-wrong": two letters picked,
/// one of them wrong, and confirmed; "select-right").
QWidget* showPhoneticRun(ParlinoView& home, const QString& state) {
    static std::shared_ptr<FakeSound> outputs;
    if (!s_live) outputs = FakeSound::install();
    // Replaces chance with a fixed series, so that tiles fall in the same order on each run and
    // pictures can be compared. It starts 0.618, 0.236, 0.854, 0.472 and stays below 1. It must be
    // set before the exam is built, which is when the order is drawn.
    Random::setSource([n = 0]() mutable { return std::fmod(0.618 * ++n, 1.0); });
    phoneticEngine();
    // Gives no value both for a file that is missing and for one that does not parse, so the
    // branches below need one test.
    auto parse = [](const char* id, SoundLessonFile::Form form) {
        const QString lessonId = QString::fromLatin1(id);
        const auto text =
            Platform::package().read(QStringLiteral("XML/kana/") + lessonId + QStringLiteral(".xml"));
        return text ? SoundLessonFile::parse(*text, form, lessonId, QStringLiteral("cn") + lessonId, true,
                                             QString())
                    : std::nullopt;
    };
    auto* runner = new PhoneticExam::ExamGroup(&home);
    runner->setGeometry(home.rect());
    runner->show();
    bool started = false;
    if (state.startsWith(QLatin1String("select"))) {
        const auto lesson = parse("372", SoundLessonFile::Form::SoundLesson);
        if (!lesson) return nullptr;
        // A letter selection runs over one sound lesson, so the whole lesson object is passed. The
        // chapter runs below take an array of sounds instead.
        started =
            runner->initExam(ExamRequest::create(PhoneticExam::RunType::SELECT, QStringLiteral("book1")),
                             Value(lesson->phoneticData.object()));
    } else {
        const auto list = parse("1001", SoundLessonFile::Form::SoundList);
        if (!list) return nullptr;
        auto sounds = Array::create();
        // Collects the sounds from the groups of the list file into one array, which is the form
        // that the chapter and break-through runs are started with.
        PhoneticExam::PhoneticLists::addChapterSounds(list->lesson.msArray, sounds);
        const bool brk = state == QLatin1String("break");
        // The break-through group is added before initExam starts the run, so that it is there
        // when the first page comes up.
        if (brk) runner->addBreakThroughGroup();
        started = runner->initExam(
            ExamRequest::create(brk ? PhoneticExam::RunType::BREAK_KANA : PhoneticExam::RunType::CHAPTER_EXAM,
                                PhoneticExam::RunType::FULL_SCREEN),
            Value(sounds));
    }
    // A run that refuses its items leaves nothing worth a picture, so the screen counts as not
    // opened.
    if (!started) return nullptr;
    // Asking to close a run that has just begun brings up the leave prompt, which is what this
    // state shows.
    if (state == QLatin1String("chapter-leave")) runner->closeExam();
    if (state == QLatin1String("select-wrong") || state == QLatin1String("select-right")) {
        // The core knows which group is in the centre, and that is the page the learner sees. If
        // it is not a letter page, the runner is pictured without answers.
        auto* page = dynamic_cast<Exam::ArrayExamGroup*>(runner->pageAt(runner->core().centerGroup()));
        if (!page) return runner;
        // The right answer carries marks in its text; their positions are compared with the number
        // a tile keeps, not with its place in the list.
        const QList<unsigned> marked = PhoneticExam::PhoneticLists::markedPositions(page->examAc().right());
        for (Exam::ArrayButton* t : page->arrayGroup()->tiles()) {
            // Both states tap all the marked letters. The wrong one also taps tile number 1, so
            // the answer has a letter too many.
            const bool mark = marked.contains(t->pNum());
            if (mark || (state == QLatin1String("select-wrong") && t->pNum() == 1)) tapOn(t);
        }
        // Confirms last, after all the letters are picked, because the result is worked out from
        // the tiles chosen so far.
        tapOn(runner->stateGroup()->sureBtn());
    }
    QApplication::processEvents();
    return runner;
}

// Makes one row of kScreens. The argument must be a string literal, because it is joined to the
// prefix at compile time and used in QStringLiteral: PHONETIC_PART("bar-write") becomes the screen
// "phonetic-bar-write".
#define PHONETIC_PART(name)                                                                                  \
    {                                                                                                        \
        "phonetic-" name,                                                                                    \
            [](ViewNavigator&, ParlinoView& home) { return showPhoneticPart(home, QStringLiteral(name)); }   \
    }
// The same for whole runs: PHONETIC_RUN("break") becomes "phonetic-run-break" and passes "break"
// as the state.
#define PHONETIC_RUN(name)                                                                                   \
    {                                                                                                        \
        "phonetic-run-" name,                                                                                \
            [](ViewNavigator&, ParlinoView& home) { return showPhoneticRun(home, QStringLiteral(name)); }    \
    }

/// On a pairing page: the first tile paired with its partner (its fade finished), then the
/// third tile selected.
void pairFirstAndSelect(Exam::PairPage& page) {
    // Partners carry the same rightStr, so the search looks for the "right" tile whose text equals
    // that of the first tile. It stops at the first one found, so one pair is tapped.
    const QList<Exam::MatchButton*> tiles = page.tiles();
    for (Exam::MatchButton* r : tiles)
        if (r->type() == QLatin1String("right") &&
            r->btnData().rightStr() == tiles.first()->btnData().rightStr()) {
            tapOn(tiles.first());
            tapOn(r);
            break;
        }
    // Ends the fades of all tiles at once, so that the pair is pictured as found and not half
    // faded. It comes before the next tap, whose selection should stay as it is.
    for (Exam::MatchButton* t : tiles)
        t->fadeEffect()->finish();
    if (tiles.size() > 2) tapOn(tiles.at(2)); // a tile selected
}

/// The exercise items of book 1 of one kind: "choose" (its unit test), "wordPractise",
/// "wordArray", "wordMatch" (its word list), "match" (its verbs page), "array" (its text lesson).
ArrayPtr bookOneItems(const QString& kind) {
    // A file that cannot be read or parsed becomes an empty ParsedLesson, so the builder calls
    // below need no test of their own.
    auto parse = [](const char* file, const char* id, unsigned loader) {
        const std::optional<QByteArray> text = Platform::package().read(QString::fromLatin1(file));
        std::optional<ParsedLesson> lesson;
        if (text)
            lesson = LessonFile::parse(*text, QString::fromLatin1(id), loader, MediaAddress::mediaBase());
        return lesson ? *lesson : ParsedLesson();
    };
    Exam::ListBuilder builder;
    auto out = Array::create();
    if (kind == QLatin1String("choose")) {
        // The unit test is the one kind built straight from its XML; the others go through
        // LessonFile first.
        const std::optional<QByteArray> text = Platform::package().read(QStringLiteral("BookXML/Exam/1.xml"));
        builder.createExamAc(Value::xml(QString::fromUtf8(text.value_or(QByteArray()))), out);
    } else if (kind == QLatin1String("match")) {
        builder.generateMatchAc(out,
                                parse("BookXML/verbs/b101.xml", "b101", LoaderKind::VERBS_PRACTISE).msArray);
    } else if (kind == QLatin1String("array")) {
        // Here the list of lines is both input and output: generateArrayPractiseAc takes no second
        // array and works on the one it is given.
        out = Exam::ListBuilder::copyData(
                  Value(parse("BookXML/book/267.xml", "267", LoaderKind::BOOK_LEARN).allSubArray))
                  .toArray();
        builder.generateArrayPractiseAc(out);
    } else {
        const ArrayPtr words =
            Exam::ListBuilder::copyData(
                Value(parse("BookXML/word/1001.xml", "n1001", LoaderKind::WORD_LEARN).allSubArray))
                .toArray();
        // The word list has two builders. Word pairs come from the first, while "wordPractise" and
        // "wordArray" both come from the second and are told apart by the filter below.
        if (kind == QLatin1String("wordMatch"))
            builder.generateMatchWord(words, out);
        else
            builder.generateWordractiseAc(words, out);
    }
    auto list = Array::create();
    // A builder can give items of several kinds. Keeping one kind, in the builder's order, makes
    // sure that the runner's first page is of the kind asked for.
    for (const Value& v : out->items())
        if (ExerciseItem(v).type() == kind) list->append(v);
    return list;
}

/// An exercise runner of the textbook course over the screen, on its first page for items of
/// a kind (one of bookOneItems'; "matchSound": word pairs on the sound pairing page), with a
/// few answers given: an option chosen, the first tiles placed, a pair found.
QWidget* showExamPage(ParlinoView& home, const QString& kind) {
    static std::shared_ptr<FakeSound> outputs;
    if (!s_live) outputs = FakeSound::install(); // rendered pages play into fake outputs
    Exam::ExamAs::getInstance();
    Exam::ExamAs::screenWidth = Config::screenWidth();
    Exam::ExamAs::screenHeight = Config::screenHeight();
    Exam::ExamAs::isPhonType = Config::isPhonType();
    Exam::ExamAs::language = Config::language();
    // The sound pairing page has no items of its own in bookOneItems, so it borrows the word pairs
    // and changes their kind below.
    const bool sound = kind == QLatin1String("matchSound");
    const ArrayPtr list = bookOneItems(sound ? QStringLiteral("wordMatch") : kind);
    if (list->isEmpty()) return nullptr;
    // Changes the first item alone, which is enough, as just the first page is pictured. The
    // record refers to the object in the list, so setting the type on this passing ExerciseItem
    // reaches the list.
    if (sound) ExerciseItem(list->at(0)).setType(kind);
    // The items reach the runner through the store and not through initExam, which gets an empty
    // array. The name "word1" is the request's "word" and "1" put together, so the three must
    // change as one.
    Config::per().setProperty(QStringLiteral("word1"), Value(list));
    auto* runner = new Exam::ExamGroup(&home);
    runner->setGeometry(home.rect());
    runner->show();
    if (!runner->initExam(ExamRequest::create(QStringLiteral("word"), QStringLiteral("1")),
                          Value(Array::create())))
        return nullptr;
    QWidget* page = dynamic_cast<QWidget*>(runner->pageAt(runner->core().centerGroup()));
    // The class of the page decides how it is answered, so a kind needs no branch of its own as
    // long as it uses one of these pages. A page of another class is pictured as it opens.
    if (auto* choice = dynamic_cast<Exam::ChoicePage*>(page)) {
        if (!choice->rows().isEmpty()) tapOn(choice->rows().last()->exam());
    } else if (auto* order = dynamic_cast<Exam::ArrayExamGroup*>(page)) {
        const ArrayPtr expected = order->arrayAc();
        // Places the first two tiles in the right order. A word that occurs twice has two tiles
        // with one label, and the hasSelect test sends the second tap to the tile still free.
        for (int i = 0; i < 2 && i < expected->size(); ++i)
            for (Exam::ArrayButton* t : order->arrayGroup()->tiles())
                if (!t->hasSelect() && t->buttonText() == Exam::ArrayGroup::labelOf(
                                                              expected->at(i), Exam::ExamAs::localPractise)) {
                    tapOn(t);
                    break;
                }
    } else if (auto* pairs = dynamic_cast<Exam::PairPage*>(page)) {
        pairFirstAndSelect(*pairs);
    }
    QApplication::processEvents();
    return runner;
}

/// A phonetics exercise run over the screen, on its first page for one kind, answered a little:
/// "select" (the letter selection of the [i] lesson: the sound's letter selected), "pairs" (the
/// chapter exam of the vowels: one pair found, a sound tile selected), "chat" (the [i] lesson's
/// listen-and-record: a recording after the teacher's bubble), "write" (a hand-writing item: a
/// stroke drawn, the answer shown).
QWidget* showPhoneticPage(ParlinoView& home, const QString& kind) {
    static std::shared_ptr<FakeSound> outputs;
    // Fake outputs are installed here before the runner exists, so whatever its first page plays
    // goes to them.
    outputs = FakeSound::install();
    PhoneticExam::ExamAs::getInstance();
    PhoneticExam::ExamAs::screenWidth = Config::screenWidth();
    PhoneticExam::ExamAs::screenHeight = Config::screenHeight();
    PhoneticExam::ExamAs::isPhonType = Config::isPhonType();
    PhoneticExam::ExamAs::language = Config::language();
    auto read = [](const QString& id, SoundLessonFile::Form form) {
        const std::optional<QByteArray> text =
            Platform::package().read(QStringLiteral("XML/kana/") + id + ".xml");
        return text ? SoundLessonFile::parse(*text, form, id, "cn" + id, true, MediaAddress::mediaBase())
                    : std::nullopt;
    };
    auto* runner = new PhoneticExam::ExamGroup(&home);
    runner->setGeometry(home.rect());
    runner->show();
    bool started = false;
    if (kind == QLatin1String("select") || kind == QLatin1String("chat")) {
        const auto lesson = read(QStringLiteral("372"), SoundLessonFile::Form::SoundLesson);
        if (!lesson) return nullptr;
        // Both kinds use lesson 372, but a selection is given the whole lesson record, and
        // listen-and-record just its array of lines.
        const bool select = kind == QLatin1String("select");
        started = runner->initExam(
            ExamRequest::create(select ? PhoneticExam::RunType::SELECT : PhoneticExam::RunType::RECORD,
                                QStringLiteral("book0")),
            select ? lesson->phoneticData.value() : Value(lesson->phoneticData.ac()));
    } else if (kind == QLatin1String("pairs")) {
        const auto list = read(QStringLiteral("1001"), SoundLessonFile::Form::SoundList);
        if (!list) return nullptr;
        // Takes the first sound of each group that has one, so the chapter exam runs over one
        // sound per group and not over the full list.
        auto sounds = Array::create();
        for (const Value& g : list->lesson.msArray->items())
            if (g.toArray() && !g.toArray()->isEmpty()) sounds->append(g.toArray()->at(0));
        started = runner->initExam(
            ExamRequest::create(PhoneticExam::RunType::CHAPTER_EXAM, PhoneticExam::RunType::FULL_SCREEN),
            Value(sounds));
    } else {
        // No lesson file is read for hand-writing; its lines are made here. The run expects a list
        // of slides, so a line is wrapped in an array of its own even when it stands alone.
        auto lines = Array::create();
        for (const auto& [symbol, hint] : {std::pair{"/k/", "舌根抵住软腭，气流冲出，声带不振动"},
                                           std::pair{"/s/", "舌尖靠近上齿龈，气流摩擦而出，声带不振动"}}) {
            LessonLine l = LessonLine::create();
            l.setESub(QString::fromUtf8(symbol));
            l.setDSub(QString::fromUtf8(hint));
            l.setMp3(QStringLiteral("Asset/kana/sound/dj/376.mp3"));
            l.setIsLoad(true);
            auto slide = Array::create();
            slide->append(l.value());
            lines->append(Value(slide));
        }
        // The list is closed by a slide whose one line has the type "audio", after the two slides
        // with sounds.
        LessonLine audio = LessonLine::create();
        audio.setType(QStringLiteral("audio"));
        auto last = Array::create();
        last->append(audio.value());
        lines->append(Value(last));
        started = runner->initExam(
            ExamRequest::create(PhoneticExam::RunType::CULTURE, PhoneticExam::RunType::FULL_SCREEN),
            Value(lines));
        // The tip would cover the writing page, so it is hidden once the run has started.
        if (runner->gameTips()) runner->gameTips()->hide();
    }
    if (!started) return nullptr;
    QWidget* page = dynamic_cast<QWidget*>(runner->pageAt(runner->core().centerGroup()));
    if (auto* letters = dynamic_cast<PhoneticExam::ArrayExamGroup*>(page)) {
        const QList<Exam::ArrayButton*> tiles = letters->arrayGroup()->tiles();
        if (tiles.size() > 1) tapOn(tiles.at(1));
    } else if (auto* pairs = dynamic_cast<Exam::PairPage*>(page)) {
        pairFirstAndSelect(*pairs);
    } else if (auto* chat = dynamic_cast<Exam::DialogueSoundGroup*>(page)) {
        chat->addSound(ByteBuffer::create(QByteArray(4 * 22050, '\0')));
    } else if (auto* write = dynamic_cast<PhoneticExam::WriteExamGroup*>(page)) {
        QWidget* area = write->handWriteArea();
        // Three points make a stroke like a V: on an area of 300 by 300 they are (75, 100), (150,
        // 200) and (225, 100).
        const QPoint a(area->width() / 4, area->height() / 3), b(area->width() / 2, area->height() * 2 / 3),
            c(area->width() * 3 / 4, area->height() / 3);
        QMouseEvent press(QEvent::MouseButtonPress, a, area->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                          {});
        QApplication::sendEvent(area, &press);
        for (const QPoint& p : {b, c}) {
            // A move is caused by no button, but the left one must be reported as held down, or it
            // would not count as part of a stroke.
            QMouseEvent move(QEvent::MouseMove, p, area->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(area, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, c, area->mapToGlobal(c), Qt::LeftButton, Qt::NoButton,
                            {});
        QApplication::sendEvent(area, &release);
        write->setTipShown(true);
    }
    QApplication::processEvents();
    return runner;
}

// Takes two words because the screen's name and the item kind differ: EXAM_PAGE("word",
// "wordPractise") is "exam-page-word" on the command line and asks bookOneItems for
// "wordPractise".
#define EXAM_PAGE(name, kind)                                                                                \
    {                                                                                                        \
        "exam-page-" name,                                                                                   \
            [](ViewNavigator&, ParlinoView& home) { return showExamPage(home, QStringLiteral(kind)); }       \
    }

// The name does double duty: "bar-right" gives the screen "exam-bar-right" and is also the text
// that showExamPart takes apart.
#define EXAM_PART(name)                                                                                      \
    {                                                                                                        \
        "exam-" name,                                                                                        \
            [](ViewNavigator&, ParlinoView& home) { return showExamPart(home, QStringLiteral(name)); }       \
    }

/// The wrong-answer book panel over the home view, holding an item of each kind of label.
QWidget* showWrongBook(ParlinoView& home) {
    struct Entry {
        const char* type;
        bool grammer;
        const char* title;
        const char* showStr;
    };
    const Entry entries[] = {
        {"choose", true, "Marie est française. ______ habite à Lyon.(玛丽是法国人。她住在里昂。)", ""},
        {"choose", false, "Je ______ chinois.(我是中国人。)", ""},
        {"wordPractise", false, "", "bonsoir 晚上好"},
        {"wordArray", false, "", "bonjour, bonsoir, salut, au revoir"},
        {"array", false, "", "Très bien, merci. Et vous ?"},
        {"fillVerbs", false, "", "être：je suis, tu es, il est"},
    };
    Exam::ExamAs& engine = Exam::ExamAs::getInstance();
    // Goes from the last entry to the first, so the first row of the table is the newest in the
    // book. The index is a signed int because it has to pass below 0 for the loop to end.
    for (int i = int(std::size(entries)) - 1; i >= 0; --i) {
        const Entry& e = entries[i];
        ExerciseItem item = ExerciseItem::create(QString::fromUtf8(e.type));
        if (e.grammer) item.set(QStringLiteral("isGrammer"), true);
        item.set(QStringLiteral("title"), QString::fromUtf8(e.title));
        item.setShowStr(QString::fromUtf8(e.showStr));
        engine.putInWrongBook(item);
    }
    // Asked for after the items are in the book, so that the panel can show them as it opens.
    DispatcherWidget* panel = home.wrongGroup();
    if (!panel) return nullptr;
    panel->show();
    panel->raise();
    return panel;
}

// The phonetics road opened from its home row, as a tap does; with a level's balloon open, or
// with the first chapter learned up to its exam (its trophy) and the last-studied mark on [u].
QWidget* showRoad(ViewNavigator& nav, ParlinoView& home, bool balloon, bool learned) {
    static std::shared_ptr<FakeSound> outputs;
    if (!s_live) outputs = FakeSound::install(); // an opened balloon plays its level's sound
    HomePageRender* row = firstRowOfType(home, HomeSection::PHONETICS);
    if (!row) return nullptr;
    row->open();
    auto* road = dynamic_cast<KanaView*>(nav.activeView());
    if (!road) return nullptr;
    const QList<HomeButton*> buttons = road->buttons();
    if (learned) {
        for (int i = 0; i < 13 && i < buttons.size(); ++i) {
            // Setting the state changes the button's data; controlBtn then brings the button
            // itself in line with it.
            buttons[i]->btnData.setBtnState(RoadLevel::HAD_LEARN);
            buttons[i]->controlBtn();
        }
        if (buttons.size() > 4) buttons[4]->setUpDownTip(QStringLiteral("add"));
        // Scrolls by three quarters of the screen, 672 on a phone 896 high, to bring the end of
        // the learned part into view.
        road->setScrollPosition(0.75 * Config::screenHeight());
    }
    if (balloon && buttons.size() > 1) road->clickLevel(buttons[1]);
    return road;
}

// The word quiz over the shipped lessons, as the word list and the three-step screen start it:
// the full-screen quiz over word lesson 1001 ("practise", "choice", "choice-wrong", "end": its
// last word answered, the strip in view) or the word-ordering run over dialogue lesson 267
// ("order-start", "order" with two words placed, "order-right", "order-wrong").
QWidget* showWordQuiz(ViewNavigator& nav, const QString& state) {
    static std::shared_ptr<FakeSound> outputs;
    if (!s_live) outputs = FakeSound::install(); // rendered pages play into fake outputs
    Random::setSource([n = 0]() mutable { return std::fmod(0.618 * ++n, 1.0); });
    // Reads a lesson from the path and with the kind that the three-step loader uses for its
    // group. A lesson that cannot be read gives an empty list.
    auto lines = [](const char* id, unsigned group) {
        const QString lessonId = QString::fromLatin1(id);
        const std::optional<QByteArray> text = Platform::package().read(DownLoad::lessonFilePath(lessonId));
        std::optional<ParsedLesson> lesson;
        if (text)
            lesson = LessonFile::parse(*text, lessonId, DownLoad::textbookKindOf(group),
                                       MediaAddress::mediaBase());
        return lesson ? lesson->allSubArray : Array::create();
    };
    // Taps the first row that is right, or the first that is wrong, and stops there, so one call
    // is one answer.
    auto answer = [](NewPlayer::WordChoicePage* page, bool right) {
        for (Exam::ChooseItemRender* r : page->rows())
            if (ChoiceRow(r->data()).isRight() == right) return tapOn(r->exam());
    };
    if (state.startsWith(QLatin1String("order"))) {
        // The ordering run is a plain child and not a view, so it needs a host. The host is pushed
        // before its rectangle is read, since the navigator gives it its size.
        auto* host = new NavigatorView;
        auto* run = new NewPlayer::WordExamView(host);
        nav.pushView(host);
        run->setGeometry(host->rect());
        run->show();
        run->start(lines("267", 1));
        NewPlayer::ArrayExamGroup* page = run->centerPage();
        if (!page) return nullptr;
        // The right order is cut to fit the state: two words for "order", all of them backwards
        // for "order-wrong", none for "order-start" and all as they stand for "order-right".
        QStringList words = page->arrayAc();
        if (state == QLatin1String("order")) words = words.mid(0, 2);
        if (state == QLatin1String("order-wrong")) std::reverse(words.begin(), words.end());
        if (state == QLatin1String("order-start")) words.clear();
        for (const QString& w : words)
            for (Exam::ArrayButton* t : page->arrayGroup()->tiles())
                if (!t->hasSelect() && t->buttonText() == w) {
                    tapOn(t);
                    break;
                }
        // Just the two finished answers are confirmed; with the other states the board stays open.
        if (state == QLatin1String("order-right") || state == QLatin1String("order-wrong"))
            tapOn(page->resultGroup()->sureBtn());
        QApplication::processEvents();
        return host;
    }
    const bool choice = state.startsWith(QLatin1String("choice"));
    const ArrayPtr list = CreatExamData::getInstance().creatWordExam(
        lines("1001", 2), choice ? WordQuizItem::WORD_CHOOSE : WordQuizItem::WORD_PRACTISE);
    auto* view = new NewPlayer::ExamView;
    nav.pushView(view, Value(list));
    auto* page = dynamic_cast<NewPlayer::WordChoicePage*>(view->centerPage());
    // In a window the quiz is left for the person to answer; the answers below are for pictures.
    if (!page || s_live) return view;
    if (state == QLatin1String("choice")) answer(page, true);
    // A wrong pick is confirmed on the result bar as well, so the picture shows what follows the
    // mistake.
    if (state == QLatin1String("choice-wrong")) {
        answer(page, false);
        tapOn(page->resultGroup()->sureBtn());
    }
    if (state == QLatin1String("end")) {
        auto* clock = dynamic_cast<FakeScheduler*>(&Platform::scheduler());
        // Answers the quiz item by item and moves the clock by kStepMs to bring up the next one,
        // so the page must be asked for again in each round. The second, fifth and eighth items
        // and so on are first answered wrongly, which gives the strip both kinds of result.
        for (int i = 0; i < view->itemCount() && clock; ++i) {
            auto* shown = dynamic_cast<NewPlayer::WordChoicePage*>(view->centerPage());
            if (!shown) break;
            if (i % 3 == 1) answer(shown, false);
            answer(shown, true);
            clock->advance(ControlExam::kStepMs);
        }
    }
    QApplication::processEvents();
    return view;
}

// Needs the navigator and not the home view, because a quiz is pushed as a view of its own:
// WORD_QUIZ("end") gives "wordquiz-end".
#define WORD_QUIZ(name)                                                                                      \
    {                                                                                                        \
        "wordquiz-" name,                                                                                    \
            [](ViewNavigator& nav, ParlinoView&) { return showWordQuiz(nav, QStringLiteral(name)); }         \
    }
// ---- three-step screens ----------------------------------------------------------------------

/// Copies a folder's files (and its folders') into another.
void copyTree(const QString& from, const QString& to) {
    QDir source(from);
    QDir().mkpath(to);
    // The filter leaves out "." and "..", without which the call for subfolders would not come to
    // an end.
    for (const QFileInfo& f : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + f.fileName();
        if (f.isDir())
            copyTree(f.filePath(), target);
        else
            QFile::copy(f.filePath(), target);
    }
}

/// A three-step lesson published by the loader as after its download: its media copied from
/// the media folder into private storage, the lesson read and marked complete.
bool publishStepLesson(unsigned group, unsigned position) {
    DownLoad& loader = DownLoad::getInstance();
    const QString id = DownLoad::classJsonArray().value(int(group)).value(int(position));
    // The media must be in private storage before the loader is asked for the lesson, since that
    // is where a download would have left them.
    copyTree(QStringLiteral(PARLINO_SCREENS_MEDIA) + QStringLiteral("/newClass/") + id,
             Platform::dataDir() + QStringLiteral("/OrlinBrellyFrench/") + id);
    loader.startDownLoad(position, group);
    loader.loadClass(); // reads and stores the lesson; its download is abandoned at once
    loader.cleanAll();
    // Marks the lesson as fully loaded under its own id. It has to stand between the two loads:
    // the second one finds the mark and reports the end without a download.
    Config::per().setProperty(id + QStringLiteral("loadFinish"), QStringLiteral("finish"));
    bool finished = false;
    // The listener writes to a local variable, so it is removed again below before the function
    // returns.
    const int listener =
        loader.addEventListener(DownLoad::LOAD_FINISH, [&finished](Event&) { finished = true; });
    loader.startDownLoad(position, group);
    loader.loadClass();
    loader.removeEventListener(DownLoad::LOAD_FINISH, listener);
    // Completes the loader's part just when the notice came. The result tells callers whether they
    // can open a screen over the lesson.
    if (finished) loader.loadFinish();
    return finished;
}

/// A lesson screen (ClassView or PlayPhoneticView) over a published lesson, on a tab.
ThreeStep::LessonTabsView* showLessonScreen(ViewNavigator& nav, const QString& name, unsigned group,
                                            unsigned position, const QString& tab) {
    // The names must be registered before ScreenRegistry::create can make a view from one.
    ThreeStepScreens::registerAll();
    if (!publishStepLesson(group, position)) return nullptr;
    nav.pushView(ScreenRegistry::create(name));
    auto* screen = dynamic_cast<ThreeStep::LessonTabsView*>(nav.activeView());
    // "learn" is the tab a lesson opens on, so the other tabs alone need a tap.
    if (screen && tab != QLatin1String("learn")) tapOn(screen->topBtn->tab(tab));
    return screen;
}

/// The first descendant of a class. The step classes do not declare themselves to Qt's
/// meta-object system, so findChild<T>() would take any widget for one.
template <class T> T* descendantOf(QObject* root) {
    // Looks through all descendants and takes the first that the C++ cast accepts; null when there
    // is none.
    for (QObject* o : root->findChildren<QObject*>())
        if (auto* found = dynamic_cast<T*>(o)) return found;
    return nullptr;
}

/// The letter lesson screen's word-order step, its chips tapped in the line's order and
/// confirmed when asked.
QWidget* showWordOrder(ViewNavigator& nav, bool confirmed) {
    static std::shared_ptr<FakeSound> sound;
    if (!s_live) sound = FakeSound::install();
    // The chips are shuffled, so the fixed series from showPhoneticRun is used here too and must
    // be set before the step is opened.
    Random::setSource([n = 0]() mutable { return std::fmod(0.618 * ++n, 1.0); });
    ThreeStep::LessonTabsView* screen =
        showLessonScreen(nav, ScreenRegistry::kPlayPhoneticView, 0, 0, "list");
    auto* step = screen ? descendantOf<ThreeStep::ListWordView>(screen) : nullptr;
    if (!step) return nullptr;
    if (s_live) return screen; // the person plays it
    if (!confirmed) {
        // One chip chosen and nothing confirmed: the board in the middle of play.
        tapOn(step->wordGroup->chips().value(1));
        return screen;
    }
    // Splits the right answer with the step's own rule, so that the words match the texts on the
    // chips. The chosen test below handles a word that occurs twice.
    const QStringList words = ThreeStep::ListWordCore::words(step->core().correctAnswer);
    for (const QString& w : words)
        for (ThreeStep::Render2* chip : step->wordGroup->chips())
            if (chip->word() == w && !chip->chosen()) {
                tapOn(chip);
                break;
            }
    tapOn(step->sureBtn->tapArea());
    return screen;
}

/// The letter chart over the home list's phonetics section, on its chart or its video tab.
QWidget* showLetterChart(ViewNavigator& nav, ParlinoView& home, bool videos) {
    HomePageRender* row = firstRowOfType(home, HomeSection::PHONETICS);
    if (!row) return nullptr;
    auto* chart = new ThreeStep::FrenchPhoneticView;
    nav.pushView(chart, row->data().value());
    // The first cards' lessons are downloaded (in a window, the person taps and downloads).
    if (const HomeSection section = row->data(); section.ac() && !s_live)
        for (const PhoneticCardRow& r : recordsOf<PhoneticCardRow>(section.ac()).mid(0, 2))
            for (int slot = 1; slot <= PhoneticCardRow::kSlots; ++slot)
                if (r.isFilled(slot)) r.setAlpha(slot, 1.0);
    // The cards' records were changed after the chart was pushed, so it is told to bring its
    // display up to date.
    chart->refresh();
    if (videos) chart->chooseTab(QStringLiteral("second"));
    return chart;
}

/// The older slide player over the first letter lesson's pictures and sounds, its key tip
/// open when asked.
QWidget* showPhoneticPlay(ViewNavigator& nav, bool tip) {
    if (!publishStepLesson(0, 0)) return nullptr;
    const DownLoad& loader = DownLoad::getInstance();
    ArrayPtr slides = Array::create();
    const QList<SlidePicture> pictures = recordsOf<SlidePicture>(loader.pvArray());
    const QList<LessonLine> lines = recordsOf<LessonLine>(loader.allSubArray());
    // Pictures and lines belong together by their position, and the shorter list sets the number
    // of slides.
    for (int i = 0; i < pictures.size() && i < lines.size(); ++i) {
        ObjectPtr o = Object::create();
        o->set(QStringLiteral("image"), pictures[i].picture());
        o->set(QStringLiteral("mp3"), lines[i].mp3());
        // The lesson has one key text, and it goes to the first slide, the one on show when the
        // tip is opened.
        o->set(QStringLiteral("key"), i == 0 ? loader.important() : QString());
        o->set(QStringLiteral("video"), QString());
        slides->append(Value(o));
    }
    auto* player = new ThreeStep::PhoneticPlayView;
    nav.pushView(player, Value(slides));
    if (tip) player->core().tipTapped();
    return player;
}

/// The video streams of the current start (the learn step's video render gives its metadata).
std::shared_ptr<FakeVideoStreams> videoStreams;

// The learn step's slide player over the home view, on the second slide of the greetings
// lesson (its picture from the course media, its lines as the lesson file has them), with the
// second line on show: the subtitles in a mode ("learn-sub0", "-sub1", "-sub2"), the key points
// of a letter lesson or the full subtitles in the pop-up, the slide video with its camera area
// (a video's metadata as a stream would give them), or the lesson-end panel.
QWidget* showLearnStep(ParlinoView& home, const QString& what) {
    const QString media = QFileInfo(QStringLiteral(PARLINO_SCREENS_ASSETS) +
                                    QStringLiteral("/../media/newClass/267/slideShow/image/"))
                              .absoluteFilePath();
    ArrayPtr pv = Array::create();
    // Two lists run side by side: pv holds one picture for a slide, and ms at the same place holds
    // the list of that slide's lines.
    ArrayPtr ms = Array::create();
    // French and Chinese take turns in a slide's list, so the first slide has two lines and the
    // second has three.
    const QList<QStringList> slides = {
        {"Bonjour, madame !", "您好，女士！", "Bonjour, monsieur !", "您好，先生！"},
        {"Comment allez-vous ?", "您好吗？", "Très bien, merci. Et vous ?", "很好，谢谢。您呢？",
         "Bien, merci.", "挺好的，谢谢。"},
    };
    const QStringList pictures = {"l1-bonjour.png", "l1-allez-vous.png"};
    // Gathers the lines of all slides in one flat list, five in total, for the pop-up with the
    // full subtitles.
    ArrayPtr all = Array::create();
    for (int i = 0; i < slides.size(); ++i) {
        SlidePicture pic = SlidePicture::create();
        // Into private storage, where the loader would have put it.
        QFile file(media + pictures.at(i));
        const QString rel = QLatin1String(MediaAddress::storageFolder) +
                            QStringLiteral("/267/slideShow/image/") + pictures.at(i);
        if (file.open(QIODevice::ReadOnly)) Platform::mediaFiles().write(rel, file.readAll());
        pic.setPicture(rel);
        pic.setVideo(QStringLiteral("grammer/level3/claire-1.mp4"));
        pv->append(pic.value());
        ArrayPtr lines = Array::create();
        // Steps through the texts two at a time; the bound makes sure that a text without its
        // partner is not read past the end.
        for (int j = 0; j + 1 < slides.at(i).size(); j += 2) {
            LessonLine line = LessonLine::create();
            line.setESub(slides.at(i).at(j));
            line.setCSub(slides.at(i).at(j + 1));
            lines->append(line.value());
            all->append(line.value());
        }
        ms->append(Value(lines));
    }
    ThreeStep::SlidePlayerView* player = nullptr;
    if (what == QLatin1String("video"))
        player = new ThreeStep::PhoneticLearnClassView(&home);
    else
        player = new ThreeStep::LearnClassView(&home);
    player->setGeometry(home.rect());
    player->show();
    player->start(pv, ms);
    // A swipe of -1 goes forward to the second slide. The move is then finished by hand, so that
    // the line is chosen on a slide at rest.
    player->core().swipe(-1);
    player->movePictureGroup()->finishMove();
    player->core().subItemClick(1);
    // "sub2" passes mode 2, the number that follows the three letters.
    if (what.startsWith(QLatin1String("sub"))) player->core().changeSub(what.mid(3).toUInt());
    if (what == QLatin1String("keypoints") || what == QLatin1String("fullsubs")) {
        const QString important =
            what == QLatin1String("keypoints")
                ? QStringLiteral(
                      "字母 A a 读作 "
                      "[a]，嘴巴张大，舌头平放。\n\n例词：ami（朋友）、papa（爸爸）、table（桌子）。")
                : QString();
        // The texts are put into the pop-up before it is asked to open. The full subtitles then
        // need one more tap, on the second row.
        player->messageGroup()->setSubMessageArray(important, all);
        player->showMessageEvent();
        if (what == QLatin1String("fullsubs")) player->messageGroup()->core().rowTap(1);
    }
    if (what == QLatin1String("video")) {
        // Switching to the video comes first, because it makes the stream that the metadata is
        // sent to. Length and size are what the view needs to place its camera area; no frame is
        // played.
        player->core().control(QStringLiteral("video"));
        if (FakeVideoStream* stream = videoStreams ? videoStreams->last() : nullptr)
            stream->metaData(12000, 640, 360);
    }
    // The lesson has two slides and the second is on show, so one more swipe forward goes past the
    // end and brings up the closing panel.
    if (what == QLatin1String("end")) player->core().swipe(-1);
    QApplication::processEvents();
    return player;
}

/// The record step of letter lesson 372 (the first chart card) as the record tab shows it,
/// below the lesson screen's bars: "" the first line as it opens (its model sound playing),
/// "recording" the button held, "kept" the second slide's first line with a recording kept
/// and played back, "message" the panel that tells how the step works.
QWidget* showRecordStep(ParlinoView& home, const QString& state) {
    // The lesson's pictures, as the loader leaves them in private storage.
    const QString media =
        QFileInfo(QStringLiteral(PARLINO_SCREENS_ASSETS) + "/../media/newClass/372").absoluteFilePath();
    const QString folder = Platform::dataDir() + "/" + MediaAddress::storageFolder + "/372/slideShow/image";
    QDir().mkpath(folder);
    const ArrayPtr pictures = Array::create();
    for (const char* name : {"a-bouche.png", "a-phrase.png"}) {
        // The pictures and sounds are copied into the folder that storageAddress points to, so the
        // step finds them just as after a download.
        QFile::copy(media + "/slideShow/image/" + name, folder + "/" + name);
        SlidePicture pv = SlidePicture::create();
        pv.setPicture(MediaAddress::storageAddress(QStringLiteral("/372/slideShow/image/") + name));
        pictures->append(pv.value());
    }
    struct Line {
        const char* fr;
        const char* cn;
        const char* mp3;
    };
    // The outer list follows the pictures: one line for the first slide and two for the second.
    // "kept" relies on this, as a single step forward from the first line reaches the second
    // slide.
    const QList<QList<Line>> texts{{{"a", "[a]：嘴巴张大，舌面放平", "a.mp3"}},
                                   {{"Ça va, Anna ?", "安娜，你好吗？", "ca-va.mp3"},
                                    {"Madame Martin a un chat.", "马丁女士有一只猫。", "chat.mp3"}}};
    const QString sounds = Platform::dataDir() + "/" + MediaAddress::storageFolder + "/372/slideShow/sound";
    QDir().mkpath(sounds);
    const ArrayPtr lines = Array::create();
    for (const auto& slide : texts) {
        const ArrayPtr list = Array::create();
        for (const Line& t : slide) {
            QFile::copy(media + "/slideShow/sound/" + t.mp3, sounds + "/" + t.mp3);
            LessonLine line = LessonLine::create();
            line.setESub(QString::fromUtf8(t.fr));
            line.setCSub(QString::fromUtf8(t.cn));
            line.setMp3(MediaAddress::storageAddress(QStringLiteral("/372/slideShow/sound/") + t.mp3));
            list->append(line.value());
        }
        lines->append(Value(list));
    }
    static std::shared_ptr<FakeSound> sound;
    if (!s_live) sound = FakeSound::install(); // a person hears the real sounds
    auto* host = new QWidget(&home);
    host->setGeometry(home.rect());
    host->setAutoFillBackground(true);
    host->setPalette(QPalette(Style::background));
    // The lesson screen's top bar and tab bar stand above the tab.
    const int bars = Style::topBarHeight(home.width()) + qRound(0.1 * home.width());
    auto* view = new ThreeStep::RecordView(host);
    view->setGeometry(0, bars, home.width(), home.height() - bars);
    host->show();
    view->start(pictures, lines, QStringLiteral("372"));
    if (s_live) return host;
    auto& clock = static_cast<FakeScheduler&>(Platform::scheduler());
    FakeSoundOutput* model = sound->lastSound();
    // Opening the step starts its model sound. It is given a length of 1600 ms and a place at 700,
    // so the progress is caught a little before the middle.
    if (model) model->completeLoad(1600);
    if (model) model->setPosition(700);
    // A short turn of the clock lets the view take up the new place of the sound.
    clock.advance(20);
    RecordStep& step = view->step();
    auto* mic = static_cast<FakeMicrophone*>(&Platform::microphone());
    // Presses the button, feeds the sound and lets the same time pass on the clock, so both agree
    // on the length. The button is not let go, so a caller that wants the recording to end must
    // release it.
    auto hold = [&](int ms) {
        step.onRecordControl(step.control().press());
        // 441 / 10 samples per ms is 44100 per second: 1300 ms makes 57330 samples. They hold a
        // tone of 220 Hz, so the level display has something to show.
        std::vector<float> tone(size_t(ms) * 441 / 10);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.3f * float(std::sin(2 * M_PI * 220 * double(i) / 44100));
        mic->feed(tone);
        clock.advance(ms);
    };
    if (state == QLatin1String("recording")) hold(1300);
    if (state == QLatin1String("kept")) {
        // Moves on to the second slide's line. Its model sound is then loaded and ended, so that
        // the recording does not start over it.
        step.onRecordControl(step.control().tapNext());
        if (FakeSoundOutput* next = sound->lastSound()) {
            next->completeLoad(1600);
            next->finish();
        }
        hold(1200);
        // Letting go ends the 1200 ms recording and its playback begins; 700 ms later it is a
        // little more than half done.
        step.onRecordControl(step.control().release());
        clock.advance(700); // the playback more than half way
    }
    if (state == QLatin1String("message")) {
        step.fristCome();
        step.toggleOver();
    }
    QApplication::processEvents();
    return host;
}

// Pictures are made in this order. A name is at once the value for --only and --show and the start
// of the file name, so two rows with the same name would write to the same file.
const Screen kScreens[] = {
    WORD_QUIZ("practise"),
    WORD_QUIZ("choice"),
    WORD_QUIZ("choice-wrong"),
    WORD_QUIZ("end"),
    WORD_QUIZ("order-start"),
    WORD_QUIZ("order"),
    WORD_QUIZ("order-right"),
    WORD_QUIZ("order-wrong"),
    EXAM_PAGE("choose", "choose"),
    EXAM_PAGE("word", "wordPractise"),
    EXAM_PAGE("wordorder", "wordArray"),
    EXAM_PAGE("order", "array"),
    EXAM_PAGE("pairs", "wordMatch"),
    EXAM_PAGE("verbpairs", "match"),
    EXAM_PAGE("soundpairs", "matchSound"),
    {"exam-fillverbs",
     [](ViewNavigator&, ParlinoView& home) { return showFillOrChat(home, QStringLiteral("fillverbs")); }},
    {"exam-fillword",
     [](ViewNavigator&, ParlinoView& home) { return showFillOrChat(home, QStringLiteral("fillword")); }},
    {"exam-chat",
     [](ViewNavigator&, ParlinoView& home) { return showFillOrChat(home, QStringLiteral("chat")); }},
    EXAM_PART("bar-disable"),
    EXAM_PART("bar-select"),
    EXAM_PART("bar-right"),
    EXAM_PART("bar-wrong"),
    EXAM_PART("streak-5"),
    EXAM_PART("streak-10"),
    EXAM_PART("streak-20"),
    EXAM_PART("end-practice-1"),
    EXAM_PART("end-practice-0"),
    EXAM_PART("end-chat-0"),
    EXAM_PART("end-test-1"),
    EXAM_PART("end-test-2"),
    EXAM_PART("end-test-3"),
    EXAM_PART("end-test-4"),
    EXAM_PART("end-test-0"),
    {"wrongbook", [](ViewNavigator&, ParlinoView& home) { return showWrongBook(home); }},
    PHONETIC_PART("bar-disable"),
    PHONETIC_PART("bar-select"),
    PHONETIC_PART("bar-right"),
    PHONETIC_PART("bar-wrong"),
    PHONETIC_PART("bar-wrong-marked"),
    PHONETIC_PART("bar-wrong-picture"),
    PHONETIC_PART("bar-write"),
    PHONETIC_PART("end-test-1"),
    PHONETIC_PART("end-test-2"),
    PHONETIC_PART("end-test-3"),
    PHONETIC_PART("end-test-0"),
    PHONETIC_PART("end-break-1"),
    PHONETIC_PART("end-practice-0"),
    PHONETIC_PART("end-practice-3"),
    PHONETIC_RUN("chapter"),
    PHONETIC_RUN("chapter-leave"),
    PHONETIC_RUN("break"),
    PHONETIC_RUN("select-wrong"),
    PHONETIC_RUN("select-right"),
    {"game", [](ViewNavigator&, ParlinoView& home) { return showGame(home, false); }},
    {"soundlesson", [](ViewNavigator&, ParlinoView& home) { return showSoundLesson(home, "372", ""); }},
    {"soundlesson-recording",
     [](ViewNavigator&, ParlinoView& home) { return showSoundLesson(home, "372", "recording"); }},
    {"soundlesson-kept",
     [](ViewNavigator&, ParlinoView& home) { return showSoundLesson(home, "372", "kept"); }},
    {"soundlesson-contrast",
     [](ViewNavigator&, ParlinoView& home) { return showSoundLesson(home, "402", ""); }},
    {"game-end", [](ViewNavigator&, ParlinoView& home) { return showGame(home, true); }},
    {"record", [](ViewNavigator&, ParlinoView& home) { return showRecordStep(home, ""); }},
    {"record-recording", [](ViewNavigator&, ParlinoView& home) { return showRecordStep(home, "recording"); }},
    {"record-kept", [](ViewNavigator&, ParlinoView& home) { return showRecordStep(home, "kept"); }},
    {"record-message", [](ViewNavigator&, ParlinoView& home) { return showRecordStep(home, "message"); }},
    {"home", [](ViewNavigator&, ParlinoView& home) -> QWidget* { return &home; }},
    {"consent",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         // As on a first start, before the learner answers.
         Config::per().deleteProperty(QStringLiteral("hasSure"));
         // The store has carried a given consent since useALittle, which is why the mark is taken
         // out first. The dialog is then made by hand, as the home view was built while the mark
         // was still there.
         auto* dialog = new PrivateGroup(&home);
         dialog->setGeometry(home.rect());
         dialog->show();
         return dialog;
     }},
    {"sidemenu",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         auto* menu = dynamic_cast<SlideBar*>(home.slideBar());
         if (!menu) return nullptr;
         menu->clickMove();
         // Makes sure that the menu did come out; a menu still closed counts as not opened.
         return menu->hasMove() ? menu : nullptr;
     }},
    {"privacypage",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         auto* menu = dynamic_cast<SlideBar*>(home.slideBar());
         if (!menu) return nullptr;
         menu->openPrivate(QStringLiteral("private"));
         return menu;
     }},
    {"feedback",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         auto* menu = dynamic_cast<SlideBar*>(home.slideBar());
         if (!menu || !menu->feeBack) return nullptr;
         // The form belongs to the side menu, so the menu is moved out first and the form shown on
         // it.
         menu->clickMove();
         menu->feeBack->show();
         return menu;
     }},
    {"feedback-failed",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         // No credential in this tool: the report cannot go out, and the form says so.
         auto* menu = dynamic_cast<SlideBar*>(home.slideBar());
         auto* form = menu ? dynamic_cast<FeedBackGroup*>(menu->feeBack) : nullptr;
         if (!form) return nullptr;
         menu->clickMove();
         form->show();
         form->questionStr->setPlainText(QStringLiteral("第三课的录音按钮点了没有反应。"));
         form->submit();
         return menu;
     }},
    {"exit",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         home.androidBack(); // nothing open: Back shows the exit dialog
         return home.exitGroup() && home.exitGroup()->isVisible() ? home.exitGroup() : nullptr;
     }},
    {"update",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         CustomAdvertise::setIsUpdate(true);
         return home.updateGroup() && home.updateGroup()->isVisible() ? home.updateGroup() : nullptr;
     }},
    {"mustupdate",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         // Set before setIsUpdate, because that call brings up the dialog and the dialog must
         // already know that the update cannot be put off.
         CustomAdvertise::isMustUpdate = true;
         CustomAdvertise::setIsUpdate(true);
         return home.updateGroup() && home.updateGroup()->isVisible() ? home.updateGroup() : nullptr;
     }},
    {"phonetics-page-select",
     [](ViewNavigator&, ParlinoView& home) { return showPhoneticPage(home, QStringLiteral("select")); }},
    {"phonetics-page-pairs",
     [](ViewNavigator&, ParlinoView& home) { return showPhoneticPage(home, QStringLiteral("pairs")); }},
    {"phonetics-page-chat",
     [](ViewNavigator&, ParlinoView& home) { return showPhoneticPage(home, QStringLiteral("chat")); }},
    {"phonetics-page-write",
     [](ViewNavigator&, ParlinoView& home) { return showPhoneticPage(home, QStringLiteral("write")); }},
    {"road", [](ViewNavigator& nav, ParlinoView& home) { return showRoad(nav, home, false, false); }},
    {"road-balloon", [](ViewNavigator& nav, ParlinoView& home) { return showRoad(nav, home, true, false); }},
    {"road-learned", [](ViewNavigator& nav, ParlinoView& home) { return showRoad(nav, home, false, true); }},
    {"classlist", [](ViewNavigator& nav, ParlinoView& home) -> QWidget* { return openFirstBook(nav, home); }},
    {"rating",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* {
         // The record button of a lesson asks the list's rating prompt first.
         auto* list = openFirstBook(nav, home);
         if (!list) return nullptr;
         BookControlData::getInstance().openRecordGroup();
         // Opening the record group leads to the prompt, so the test for a visible one tells
         // whether the request went through.
         QWidget* prompt = list->estimateGroup();
         return prompt && prompt->isVisible() ? prompt : nullptr;
     }},
    {"rating-phonetics",
     [](ViewNavigator&, ParlinoView& home) -> QWidget* {
         auto* prompt = new ThreeStep::EstimateView(&home);
         prompt->setGeometry(home.rect());
         // The prompt decides for itself whether it may open, and a refusal is reported as a
         // screen that did not open.
         return prompt->isCanOpen() ? prompt : nullptr;
     }},
    {"download",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* {
         DownLoadGroup* popUp = showPopUp(nav, home);
         if (popUp) popUp->setProgressLength(0.4);
         return popUp;
     }},
    {"download-error",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* {
         DownLoadGroup* popUp = showPopUp(nav, home);
         if (popUp) popUp->showNetError(DownLoadGroup::DOWN);
         return popUp;
     }},
    {"getbook",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* {
         auto* list = openFirstBook(nav, home);
         if (!list) return nullptr;
         BookControlData::getInstance().addBook();
         // Returns what was placed in the play area, and just when the area is open, so a page
         // left in a closed area is not taken for a success.
         return list->playGroup->isOpen() ? list->playGroup->firstChild() : nullptr;
     }},
    {"phoneticpage",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonPage(nav, QStringLiteral("BookXML/abc/902.xml"), QStringLiteral("902"),
                               LoaderKind::PHONETIC_LEARN, EntryType::PHONETIC_UI);
     }},
    {"phoneticpage-table",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonPage(nav, QStringLiteral("BookXML/abc/902.xml"), QStringLiteral("902"),
                               LoaderKind::PHONETIC_LEARN, EntryType::PHONETIC_UI, "CustomTitleGroup");
     }},
    {"phoneticpage-words",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonPage(nav, QStringLiteral("BookXML/abc/902.xml"), QStringLiteral("902"),
                               LoaderKind::PHONETIC_LEARN, EntryType::PHONETIC_UI, "wordNoSound");
     }},
    {"verbspage",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonPage(nav, QStringLiteral("BookXML/verbs/v101.xml"), QStringLiteral("v101"),
                               LoaderKind::VERBS_LEARN, EntryType::VERBS, "VerbsTableGroup");
     }},
    {"getbookpage",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonPage(nav, QStringLiteral("BookXML/GetBook/101.xml"), QStringLiteral("101"),
                               LoaderKind::GET_BOOK, EntryType::PDF);
     }},
    {"dialogue",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* {
         return showPlayer(nav, home, QStringLiteral("BookXML/book/267.xml"), QStringLiteral("267"),
                           LoaderKind::BOOK_LEARN, EntryType::BOOK, 2);
     }},
    {"wordlist",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* {
         return showPlayer(nav, home, QStringLiteral("BookXML/word/1001.xml"), QStringLiteral("n1001"),
                           LoaderKind::WORD_LEARN, EntryType::WORD, 3);
     }},
    {"learn-sub0",
     [](ViewNavigator&, ParlinoView& home) { return showLearnStep(home, QStringLiteral("sub0")); }},
    {"learn-sub1",
     [](ViewNavigator&, ParlinoView& home) { return showLearnStep(home, QStringLiteral("sub1")); }},
    {"learn-sub2",
     [](ViewNavigator&, ParlinoView& home) { return showLearnStep(home, QStringLiteral("sub2")); }},
    {"learn-keypoints",
     [](ViewNavigator&, ParlinoView& home) { return showLearnStep(home, QStringLiteral("keypoints")); }},
    {"learn-fullsubs",
     [](ViewNavigator&, ParlinoView& home) { return showLearnStep(home, QStringLiteral("fullsubs")); }},
    {"learn-video",
     [](ViewNavigator&, ParlinoView& home) { return showLearnStep(home, QStringLiteral("video")); }},
    {"learn-end",
     [](ViewNavigator&, ParlinoView& home) { return showLearnStep(home, QStringLiteral("end")); }},
    {"grammarpage",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* { return showGrammarPage(nav, home, false); }},
    {"grammarpage-video",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* { return showGrammarPage(nav, home, true); }},
    {"grammarvideos",
     [](ViewNavigator& nav, ParlinoView& home) -> QWidget* {
         HomePageRender* row = firstRowOfType(home, HomeSection::GRAMMAR_VIDEOS);
         if (!row) return nullptr;
         row->open(); // as a tap does
         // With the home view alone the depth is 1, so a greater depth shows that the tap pushed
         // the video list.
         return nav.depth() > 1 ? nav.activeView() : nullptr;
     }},
    {"stepclass",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonScreen(nav, ScreenRegistry::kClassView, 1, 0, "learn");
     }},
    {"stepclass-rating",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonScreen(nav, ScreenRegistry::kClassView, 1, 0, "record");
     }},
    {"stepclass-nolist",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonScreen(nav, ScreenRegistry::kClassView, 2, 0, "learn");
     }},
    {"letterlesson",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonScreen(nav, ScreenRegistry::kPlayPhoneticView, 0, 0, "learn");
     }},
    {"letterlesson-rating",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         return showLessonScreen(nav, ScreenRegistry::kPlayPhoneticView, 0, 0, "record");
     }},
    {"wordorder-board", [](ViewNavigator& nav, ParlinoView&) { return showWordOrder(nav, false); }},
    {"wordorder-result", [](ViewNavigator& nav, ParlinoView&) { return showWordOrder(nav, true); }},
    {"letterchart", [](ViewNavigator& nav, ParlinoView& home) { return showLetterChart(nav, home, false); }},
    {"letterchart-videos",
     [](ViewNavigator& nav, ParlinoView& home) { return showLetterChart(nav, home, true); }},
    {"stepwords",
     [](ViewNavigator& nav, ParlinoView&) -> QWidget* {
         ThreeStepScreens::registerAll();
         // Group 2 at position 1 must be published first, since its lines are then taken from the
         // loader and handed to the view.
         if (!publishStepLesson(2, 1)) return nullptr;
         nav.pushView(ScreenRegistry::create(ScreenRegistry::kNewWordView),
                      Value(DownLoad::getInstance().allSubArray()));
         return nav.activeView();
     }},
    {"phoneticplay", [](ViewNavigator& nav, ParlinoView&) { return showPhoneticPlay(nav, false); }},
    {"phoneticplay-tip", [](ViewNavigator& nav, ParlinoView&) { return showPhoneticPlay(nav, true); }},
};

QByteArray descriptorOf(const QString& assets) {
    QFile f(assets + QStringLiteral("/Parlino-app.xml"));
    // The asset folder's own descriptor is used when it can be read. The short one below stands in
    // otherwise, so the app still finds an id, a version and a file name.
    if (f.open(QIODevice::ReadOnly)) return f.readAll();
    return QByteArrayLiteral(
        "<application xmlns=\"urn:app\"><id>com.parlino.french</id>"
        "<versionNumber>1.0.0</versionNumber><filename>Parlino</filename></application>");
}

/// One start of the app over dataDir.
void start(const QString& assets, const QString& dataDir, const Size& size) {
    // Old state goes first, then the platform it ran on. Fakes and a store put in place before
    // these resets would be lost again.
    Singletons::resetAll();
    Platform::reset();
    FakePlatform fakes = FakePlatform::install(assets, dataDir);
    // Kept beyond this function because showLearnStep has to reach the stream that a view makes
    // later on.
    videoStreams = fakes.videos;
    // The device is described before the store is opened and before any view exists, as the screen
    // metrics come from these values.
    fakes.device->os = QString::fromLatin1(size.os);
    fakes.device->resolution = size.screen;
    fakes.device->descriptor = descriptorOf(assets);
    Config::openStore(dataDir);
}

/// What a learner who has used the app a little has in the store.
void useALittle() {
    Store& per = Config::per();
    // Three wrong answers are enough for the badge; the items hold nothing but their kind and the
    // wrong mark.
    ArrayPtr wrong = Array::create();
    for (int i = 0; i < 3; ++i) {
        ExerciseItem item = ExerciseItem::create(QStringLiteral("choose"));
        item.setIsWrong(true);
        wrong->append(item.value());
    }
    per.setProperty(QStringLiteral("wrongArray"), Value(wrong));
    per.setProperty(QStringLiteral("hasSure"), true); // consent given
    // The home list is stored under the version number by the first home view, so this function
    // must run after one has been made.
    const ArrayPtr list = per.getProperty(APPData::versionNum + QStringLiteral("Ac")).toArray();
    for (const HomeSection& s : recordsOf<HomeSection>(list)) {
        // Skips to the first book, marks up to three of its lessons as seen and then leaves the
        // loop, so later books stay untouched.
        if (s.type() != HomeSection::BOOK) continue;
        const QList<LessonEntry> entries = recordsOf<LessonEntry>(s.ac());
        for (int i = 0; i < qMin(3, int(entries.size())); ++i)
            entries.at(i).setHasSee(true);
        break;
    }
    // Written to disk because the second start opens the store afresh from the same folder.
    per.save();
}

bool render(const QString& assets, const QString& out, const Size& size, const Screen& screen) {
    // A folder of its own for each picture, removed at the end of the function, so no screen sees
    // what an earlier one stored.
    QTemporaryDir data;
    qputenv("PARLINO_DATA_DIR", data.path().toLocal8Bit());
    start(assets, data.path(), size);
    { ParlinoView first; } // the first start builds and stores the home list
    useALittle();
    // The second start drops the objects of the first and reads the store again, so the home view
    // below meets the prepared data as on a later launch.
    start(assets, data.path(), size);

    ViewNavigator nav;
    nav.resize(size.screen);
    auto* home = new ParlinoView;
    nav.pushView(home);
    nav.show();
    // Gives the home view its layout before the show function runs, since many of those take their
    // size from it.
    QApplication::processEvents();
    QWidget* shown = screen.show(nav, *home);
    QApplication::processEvents();
    bool ok = false;
    if (shown) {
        const QString file = QStringLiteral("%1/%2-%3.png")
                                 .arg(out, QString::fromLatin1(screen.name), QString::fromLatin1(size.name));
        // Grabs the navigator with all that stands on it, so dialogs and panels appear over the
        // view behind them. A failed save counts just like a screen that did not open.
        ok = nav.grab().save(file);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    } else {
        std::printf("%s-%s: the screen did not open\n", screen.name, size.name);
    }
    nav.hide();
    // The store is saved and closed while its folder still exists; the folder goes when data is
    // destroyed.
    Config::per().save();
    Config::closeStore();
    return ok;
}

/// Opens one screen in a window and runs until the window closes.
int showLive(const QString& assets, const QString& name, const QString& sizeName) {
    // An unknown size falls back to the phone, while an unknown screen name below ends with exit
    // code 2.
    const Size* size = &kSizes[0];
    for (const Size& s : kSizes)
        if (sizeName == QLatin1String(s.name)) size = &s;
    const Screen* screen = nullptr;
    for (const Screen& s : kScreens)
        if (name == QLatin1String(s.name)) screen = &s;
    if (!screen) {
        std::fprintf(stderr, "screens: no screen named %s\n", qPrintable(name));
        return 2;
    }
    // Static, so that the folder lasts until the program ends and the store of the open window
    // keeps its place.
    static QTemporaryDir data;
    qputenv("PARLINO_DATA_DIR", data.path().toLocal8Bit());
    start(assets, data.path(), *size);
    { ParlinoView first; }
    useALittle();
    start(assets, data.path(), *size);
    s_live = true;
    // main has turned motion off for the pictures; a person should see the screens move.
    MoveEffect::setInstant(false);
    // The real services come after the second start, because start resets the platform and
    // installs the fakes.
    Platform::Services real;
    real.scheduler = std::make_shared<QtScheduler>();
    real.soundOutputFactory = [] {
        return std::unique_ptr<SoundOutput>(std::make_unique<QtSoundOutput>(&Platform::http));
    };
    real.videoStreamFactory = [] { return std::unique_ptr<VideoStream>(std::make_unique<QtVideoStream>()); };
    Platform::install(real);
    useRealMicrophone(); // every screen that records hears the real microphone
    ViewNavigator nav;
    nav.resize(size->screen);
    auto* home = new ParlinoView;
    nav.pushView(home);
    nav.show();
    QWidget* shown = screen->show(nav, *home);
    // Exit code 1 tells a screen that did not open from a name that does not exist, which gives 2.
    if (!shown) {
        std::fprintf(stderr, "screens: %s did not open\n", qPrintable(name));
        return 1;
    }
    // The screen's close notice closes the window.
    if (auto* d = dynamic_cast<EventDispatcher*>(shown))
        d->addEventListener(QStringLiteral("closeEvent"), [&nav](Event&) { nav.close(); });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    // The raw arguments are searched by hand because the choice of display must be made before
    // QApplication exists, and its argument list comes too late for that.
    const bool live = [&] {
        for (int i = 1; i < argc; ++i)
            if (qstrcmp(argv[i], "--show") == 0) return true;
        return false;
    }();
    // Pictures need no display, so Qt's offscreen platform is used unless the environment already
    // names one.
    if (!live && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    qputenv("PARLINO_SWITCH_URL", "");    // no remote switch fetch
    qunsetenv("PARLINO_FORM_CREDENTIAL"); // no reports
    QApplication app(argc, argv);
    QString out = QStringLiteral(PARLINO_SCREENS_OUT);
    QString assets = QStringLiteral(PARLINO_SCREENS_ASSETS);
    QString only, show, sizeName = QStringLiteral("phone");
    const QStringList args = app.arguments();
    // An option takes the argument after it, and the inner ++i steps over that value. The bound
    // leaves out an option at the very end without a value, and unknown words are passed over.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--out"))
            out = args.at(++i);
        else if (args.at(i) == QLatin1String("--assets"))
            assets = args.at(++i);
        else if (args.at(i) == QLatin1String("--only"))
            only = args.at(++i);
        else if (args.at(i) == QLatin1String("--show"))
            show = args.at(++i);
        else if (args.at(i) == QLatin1String("--size"))
            sizeName = args.at(++i);
    }
    QDir().mkpath(out);
    // Registrations follow QApplication, because fonts need it, and come before the first view.
    // They are made once and serve all the starts that follow.
    Parlino::registerFonts();
    LessonLibrary::registerPanels();
    KanaView::registerScreen();
    ChromeSet::install();
    Exam::TextbookPages::install();
    // With moves that end at once, a picture shows the final layout and no panel half way in.
    MoveEffect::setInstant(true);

    if (!show.isEmpty()) return showLive(assets, show, sizeName);

    // Counts failed pictures without stopping, so one broken screen does not hold back the rest; a
    // single failure still makes the exit code 1.
    int failed = 0;
    for (const Screen& screen : kScreens) {
        if (!only.isEmpty() && only != QLatin1String(screen.name)) continue;
        for (const Size& size : kSizes)
            if (!render(assets, out, size, screen)) ++failed;
    }
    Singletons::resetAll(); // the last made first, as between two starts
    return failed == 0 ? 0 : 1;
}
