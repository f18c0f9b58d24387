#include "phonetics/PControlData.h"

#include "core/Config.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/RoadChapter.h"
#include "exam/ExamStateGroup.h"
#include "exam/ListBuilder.h"
#include "exam/SureButton.h"
#include "lesson/CustomUI.h"
#include "phonetics/ControlGame.h"
#include "phonetics/HomeButton.h"
#include "phonetics/KanaGame.h"
#include "phonetics/KanaView.h"
#include "phonetics/LearnKana.h"
#include "phonetics/PDownLoad.h"
#include "phonetics/PhoneticExamAs.h"
#include "phonetics/PhoneticLists.h"
#include "phonetics/PhoneticRunner.h"
#include "shell/AndroidMethod.h"
#include "shell/CustomPlayMp3.h"
#include "shell/MoveEffect.h"
#include "shell/RecordMic.h"
#include "textbook/LessonPanelRequest.h"
#include "textbook/PanelHost.h"
#include "textbook/PlayGroup.h"
#include "textbook/ScreenChrome.h"

#include <QDebug>

PControlData::PControlData(Token) {
    PanelHost::Hooks hooks;
    hooks.stage = [this] {
        PanelHost::Stage s;
        KanaView* view = homeView;
        if (!view) return s;
        s.screen = view;
        s.area = view->playGroup;
        s.progress = view->progress;
        s.fadeProgress = view->fadeProgress;
        s.kept = {{view->practiseGroup, &practiseExamGroup}, {view->testPlayGroup, &testGroup}};
        return s;
    };
    hooks.overlayClosed = [this] { progresscloseEvent(); };
    hooks.closeAsked = [this](Event& e) { onCloseEvent(e); };
    m_host = std::make_unique<PanelHost>(std::move(hooks));

    // The recorder shows the road screen's notice while the system asks for the microphone.
    RecordMic::setNotice(RecordMic::P_EXAM, [this](bool visible) {
        if (!homeView) return false;
        setRecordPrivateSee(visible);
        return true;
    });
}

PControlData::~PControlData() {
    RecordMic::setNotice(RecordMic::P_EXAM, {});
    if (Singleton<PDownLoad>::exists()) {
        stopListeningToLoader();
        PDownLoad::getInstance().setRateHandler({});
    }
}

PDownLoad& PControlData::download() {
    PDownLoad& loader = PDownLoad::getInstance();
    // Progress comes as direct calls; the loader may have been made afresh (tests).
    loader.setRateHandler([this](double rate) { setRate(rate); });
    return loader;
}

LearnKana* PControlData::learnKana() const {
    return m_learnKana;
}

KanaGame* PControlData::kanaGame() const {
    return m_kanaGame;
}

PControlData& PControlData::getInstance() {
    return Singleton<PControlData>::get(Token());
}

void PControlData::resetForTests() {
    Singleton<PControlData>::reset();
}

// ---------------------------------------------------------------------------------------------
// Registration

void PControlData::setHomeView(KanaView* view) {
    homeView = view;
    if (!view) return;
    if (view->data().isNull()) {
        ObjectPtr data = Object::create();
        data->set(QStringLiteral("type"), COURSE_TYPE);
        view->setData(Value(data));
    }
    _type = view->data().toObject() ? view->data().toObject()->text(QStringLiteral("type")) : QString();
    PDownLoad::phoneticType = _type;
}

void PControlData::addBtn(HomeButton* button) {
    if (!button || button->btnData.isNull()) return;
    const int n = button->btnData.btnNum();
    // A running number past anything a road holds is a damaged record: it gets no slot.
    if (n < 0 || n > 100000) return;
    while (btnArray.size() <= n)
        btnArray.append(QPointer<HomeButton>());
    btnArray[n] = button;
}

void PControlData::setLasetBtn(HomeButton* button) {
    lastBtn = button;
}

HomeButton* PControlData::buttonAt(int btnNum) const {
    if (btnNum < 0 || btnNum >= btnArray.size()) return nullptr;
    return btnArray.at(btnNum);
}

// ---------------------------------------------------------------------------------------------
// Actions

void PControlData::decideData(HomeButton* button, const RoadLevel& level, const QString& action, bool skip) {
    isStart = false;
    PDownLoad::getInstance().cleanAll();
    CustomPlayMp3::getStance().cleanMp3();
    if (hasClick) return;
    hasClick = true;

    if (skip) {
        openBreakThrough(button);
        return;
    }
    homeBtn = button;
    localObj = level;
    nowType = level.type();
    btnType = action;
    bookNum = quint32(qMax(0, level.bookNum()));
    kanaNum = quint32(qMax(0, level.kanaNum()));

    if (level.isNull() || !button) {
        hasClick = false;
        return;
    }
    if (nowType == RoadLevel::BOOK_VIDEO) {
        playVideo();
    } else if (nowType == RoadLevel::BOOK) {
        if (action == LEARN) {
            openSoundLesson();
        } else {
            nowType = CREATE_KANA_GAME;
            openKanaGame();
        }
    } else if (nowType == RoadLevel::EXAM) {
        openChapterExam();
    } else if (nowType == RoadLevel::CULTURE) {
        if (level.classNum() == 0)
            nowType = NORMAL_CULTURE;
        else if (action == LEARN)
            nowType = LEARN_CULTURE;
        else
            nowType = CULTURE_EXAM;
        openCulture();
    } else {
        qDebug() << "road level" << level.btnNum() << "of type" << nowType << "opens nothing";
        hasClick = false;
    }
}

void PControlData::playVideo() {
    KanaView* view = homeView;
    auto* player = view ? ScreenChrome::as<ScreenChrome::VideoPlayer>(view->videoUi) : nullptr;
    illuminateNoBtn();
    addLastBtn();
    hasClick = false;
    if (!player) {
        qDebug() << "no video player in this build: the video" << localObj.redUrl() << "does not open";
        return;
    }
    view->videoUi->show();
    view->videoUi->raise();
    m_host->listenForClose(view->videoUi);
    player->PlayVideo(localObj.redUrl());
}

bool PControlData::requestLesson(quint32 index, unsigned kind) {
    listenToLoader();
    m_loaderAnswered = false;
    download().startDownLoad(index, kind, quint32(qMax(0, localObj.classNum())));
    if (m_loaderAnswered) return true;
    // A level whose number names no lesson (a road of another version): nothing loads, and
    // the road stays usable.
    stopListeningToLoader();
    hasClick = false;
    return false;
}

void PControlData::openSoundLesson() {
    if (!requestLesson(kanaNum, PDownLoad::KANNA_LEARN))
        qDebug() << "road level" << localObj.btnNum() << "names no sound lesson";
}

void PControlData::openCulture() {
    // A culture level's `num` is its position in the chapter lists.
    if (!requestLesson(quint32(qMax(0, localObj.num())), PDownLoad::KANA_BASIC))
        qDebug() << "road level" << localObj.btnNum() << "names no culture lesson";
}

// ---------------------------------------------------------------------------------------------
// The sound lesson loader

void PControlData::listenToLoader() {
    PDownLoad& loader = download();
    loader.addEventListener(PDownLoad::DECIDE_DOWN, this, &PControlData::onDecideDown);
    loader.addEventListener(PDownLoad::START_LOAD, this, &PControlData::onStartLoad);
    loader.addEventListener(PDownLoad::LOAD_FINISH, this, &PControlData::onLoadFinish);
    loader.addEventListener(PDownLoad::NET_DISCONNECT, this, &PControlData::onNetDisconnect);
}

void PControlData::stopListeningToLoader() {
    PDownLoad::getInstance().removeListenersOf(this);
}

void PControlData::onDecideDown() {
    download().loadClass();
}

void PControlData::onStartLoad() {
    m_loaderAnswered = true;
    PDownLoad& loader = download();
    loader.removeEventListener(PDownLoad::START_LOAD, this, &PControlData::onStartLoad);
    // A lesson with nothing to fetch opens in a moment and its panel slides up by itself: no
    // overlay flashes in between, and taps stay ignored until the panel is up.
    if (loader.isFinishPending()) return;
    isStart = true;
    m_host->loadStarted(loader);
    hasClick = false;
}

void PControlData::onNetDisconnect() {
    // The overlay says so and keeps its cross; the next tap resumes at the first missing file.
    m_host->loadFailed();
}

void PControlData::nowClean() {
    PDownLoad::getInstance().cleanAll();
    stopListeningToLoader();
    CustomPlayMp3::getStance().cleanMp3();
}

void PControlData::onLoadFinish() {
    m_loaderAnswered = true;
    download().loadFinish();
    nowClean();
    if (homeView && btnType == LEARN && nowType == RoadLevel::BOOK) {
        openLearnKana();
    } else if (homeView && btnType == LEARN && (nowType == LEARN_CULTURE || nowType == NORMAL_CULTURE)) {
        openCulturePage();
    } else if (homeView && btnType == PRACTISE && nowType == CULTURE_EXAM) {
        openPlayRun();
    } else {
        openNothing();
    }
}

void PControlData::openNothing() {
    hasClick = false;
    m_host->hideOverlay();
    if (isStart || m_host->isAreaOpen()) m_host->closeArea();
    isStart = false;
}

void PControlData::openLearnKana() {
    LearnKana::Hooks hooks;
    hooks.keep = [this](const BytesPtr& recording) { saveRecordData(recording); };
    hooks.recorder = {[](const BytesPtr& buffer) { RecordMic::getInstance().startRecord(buffer); },
                      []() { RecordMic::getInstance().stopRecord(); }};
    hooks.permitted = [] { return RecordMic::getInstance().permissionGranted(); };
    hooks.requestPermission = [] {
        RecordMic& mic = RecordMic::getInstance();
        if (!mic.hasMicrophone()) {
            // Nothing can be asked or recorded: the learner is told instead of a silent tap.
            AndroidMethod::getInstance().showAndroidTips(QStringLiteral("没有找到麦克风，暂时无法录音"));
            return;
        }
        mic.getMicRequese(RecordMic::P_EXAM);
    };
    hooks.releaseRecorder = [] {
        if (RecordMic::exists()) RecordMic::getInstance().cleanAll();
    };
    hooks.openPractise = [this](const SoundLesson& lesson) { openPractiseGroup(lesson); };
    hooks.openTest = [this](const ArrayPtr& words) { openTest(words); };
    auto* panel = new LearnKana(std::move(hooks));
    panel->phoneticData = PDownLoad::getInstance().phoneticData();
    m_learnKana = panel;
    m_host->addPanel(panel);
    panel->creationComplete();
    showLevelPanel();
}

void PControlData::openCulturePage() {
    const PDownLoad& loader = PDownLoad::getInstance();
    LessonPanelRequest request;
    request.type = CustomUI::CULTURE;
    request.uiType = CustomUI::CULTURE;
    request.uiArray = loader.uiArray();
    // The page's rows draw on the list's slides.
    request.msArray = Value(loader.msArray());
    request.size = homeView->size();
    m_host->addPanel(CustomUI::create(request, nullptr));
    showLevelPanel();
}

void PControlData::showLevelPanel() {
    illuminateNoBtn();
    addLastBtn();
    m_host->revealPanel(isStart, [this]() { hasClick = false; });
}

void PControlData::openChapterExam() {
    const int n = localObj.examNum();
    const Value stored = Config::per().getProperty(chapterExamKey(n));
    if (stored.isArray() && !stored.toArray()->isEmpty()) {
        examPhoneticAc = stored.toArray();
        openPlayRun();
        return;
    }
    // An exam whose number names no chapter sound list (a road of another version) opens
    // nothing, and the road takes taps.
    if (n < 0 || localObj.startNum() < 0 || localObj.startNum() > n ||
        PDownLoad::lessonIdAt(PDownLoad::KANA_BASIC, unsigned(n), _type).isEmpty()) {
        qDebug() << "road level" << localObj.btnNum() << "names no chapter sound list";
        hasClick = false;
        return;
    }
    examPhoneticAc = Array::create();
    phoneticStartNum = quint32(localObj.startNum());
    loadChain(std::make_shared<const LessonChain>(
        LessonChain{PDownLoad::KANA_BASIC, &phoneticStartNum, n,
                    // The first line of every slide group of the list, in file order; the audio group
                    // that closes a list with an audio element, and empty groups, give nothing.
                    [this](quint32, const ArrayPtr& groups) {
                        PhoneticExam::PhoneticLists::addChapterSounds(groups, examPhoneticAc);
                    },
                    [this, n] {
                        Config::per().setProperty(chapterExamKey(n), Value(examPhoneticAc));
                        Config::per().save();
                        openPlayRun();
                    }}));
}

// ---------------------------------------------------------------------------------------------
// The sound lesson assemblies: the break-through, the matching game and the sound exam

namespace {
/// A list kept in the store under a key, or null.
ArrayPtr storedList(const QString& key) {
    const ArrayPtr list = Config::per().getProperty(key).toArray();
    return list && !list->isEmpty() ? list : nullptr;
}
/// A list of a record, made empty when the record lacks it.
ArrayPtr listOf(const ObjectPtr& record, const QString& name) {
    ArrayPtr list = record->get(name).toArray();
    if (!list) {
        list = Array::create();
        record->set(name, Value(list));
    }
    return list;
}
const QString kPre = QStringLiteral("pre");
const QString kNow = QStringLiteral("now");
} // namespace

QString PControlData::breakKanaKey(quint32 lessonIndex) {
    return Config::localLanguage + PhoneticExam::RunType::BREAK_KANA + QString::number(lessonIndex);
}

QString PControlData::kanaGameKey(quint32 lessonIndex) {
    return Config::localLanguage + QStringLiteral("kanaGame") + QString::number(lessonIndex);
}

QString PControlData::kanaExamKey(quint32 lessonIndex) {
    return Config::localLanguage + PhoneticExam::RunType::KANA_EXAM + QString::number(lessonIndex);
}

QString PControlData::kanaExamMp3Key(quint32 lessonIndex) {
    return Config::localLanguage + QStringLiteral("kanaExamMp3") + QString::number(lessonIndex);
}

QString PControlData::kanaGameScoreKey(quint32 lessonIndex) {
    return QStringLiteral("kanaGame") + QString::number(lessonIndex) + QStringLiteral("score");
}

void PControlData::loadSoundLessons(quint32 first, qint64 last,
                                    std::function<void(quint32, const Value&)> take,
                                    std::function<void()> done) {
    nowKanaBreakNum = first;
    loadChain(std::make_shared<const LessonChain>(
        LessonChain{PDownLoad::KANNA_LEARN, &nowKanaBreakNum, last,
                    [take = std::move(take)](quint32 index, const ArrayPtr& groups) {
                        // The first line of every slide group (the same choice as a chapter list's).
                        const ArrayPtr lines = Array::create();
                        PhoneticExam::PhoneticLists::addChapterSounds(groups, lines);
                        for (const Value& line : lines->items())
                            take(index, line);
                    },
                    std::move(done)}));
}

bool PControlData::gathered(bool found, const char* what) {
    if (found) return true;
    // The sound lessons keep their lines among their example words, not in their slide
    // groups: there is nothing to show, and nothing is kept as if it had been gathered.
    qDebug() << "the sound lessons up to" << bookNum << "give the" << what << "no line";
    openNothing();
    return false;
}

void PControlData::openBreakThrough(HomeButton* tapped) {
    HomeButton* before =
        tapped && !tapped->btnData.isNull() ? buttonAt(tapped->btnData.btnNum() - 1) : nullptr;
    if (!before || before->btnData.isNull()) {
        qDebug() << "no level before the tapped one: no break-through opens";
        hasClick = false;
        return;
    }
    homeBtn = before;
    localObj = before->btnData;
    nowType = BREAK_KANA_EXAM;
    bookNum = kanaNum = quint32(qMax(0, localObj.kanaNum()));
    if (const ArrayPtr stored = storedList(breakKanaKey(bookNum))) {
        breakKanaAc = stored;
        openPlayRun();
        return;
    }
    breakKanaAc = Array::create();
    loadSoundLessons(
        0, qint64(bookNum) - 1, [this](quint32, const Value& line) { breakKanaAc->append(line); },
        [this] {
            if (!gathered(!breakKanaAc->isEmpty(), "break-through")) return;
            Config::per().setProperty(breakKanaKey(bookNum), Value(breakKanaAc));
            Config::per().save();
            openPlayRun();
        });
}

void PControlData::openKanaGame() {
    bookNum = kanaNum;
    ControlGame::getInstance().localRecordStr = kanaGameScoreKey(bookNum);
    if (const ObjectPtr stored = Config::per().getProperty(kanaGameKey(bookNum)).toObject()) {
        gameKanaObj = stored;
        openGame();
        return;
    }
    gameKanaObj = Object::create();
    const ArrayPtr pre = listOf(gameKanaObj, kPre);
    listOf(gameKanaObj, kNow);
    quint32 first = 0;
    if (bookNum >= 1) {
        // The game of the lesson before holds the lines of every lesson up to it.
        if (const ObjectPtr previous = Config::per().getProperty(kanaGameKey(bookNum - 1)).toObject()) {
            for (const QString& name : {kPre, kNow})
                for (const Value& line : listOf(previous, name)->items())
                    pre->append(line);
            first = bookNum;
        }
    }
    loadSoundLessons(
        first, bookNum,
        [this](quint32 index, const Value& line) {
            listOf(gameKanaObj, index == bookNum ? kNow : kPre)->append(line);
        },
        [this] {
            const bool found = !listOf(gameKanaObj, kPre)->isEmpty() || !listOf(gameKanaObj, kNow)->isEmpty();
            if (!gathered(found, "matching game")) return;
            Config::per().setProperty(kanaGameKey(bookNum), Value(gameKanaObj));
            Config::per().save();
            openGame();
        });
}

void PControlData::openGame() {
    nowClean();
    KanaView* view = homeView;
    if (!view) {
        hasClick = false;
        return;
    }
    // The lines of the level's own lesson, copied, topped up to a game's worth from the
    // earlier lessons in a new order (kept in the record too).
    kanaGameAc.clear();
    for (const ObjectPtr& line : Exam::ListBuilder::objectsOf(
             Exam::ListBuilder::copyData(Value(listOf(gameKanaObj, kNow))).toArray()))
        kanaGameAc.append(LessonLine(line));
    const ArrayPtr pre = listOf(gameKanaObj, kPre);
    if (!pre->isEmpty()) {
        Exam::ListBuilder::randomArrayAc(pre);
        for (const ObjectPtr& line : Exam::ListBuilder::objectsOf(pre)) {
            if (kanaGameAc.size() >= ControlGame::kMaxItems) break;
            kanaGameAc.append(LessonLine(line));
        }
    }
    // The rules take the items before the screen is made: it may start a game at once.
    ControlGame::getInstance().localAc = kanaGameAc;
    auto* game = new KanaGame();
    m_kanaGame = game;
    m_host->addPanel(game);
    if (isStart) hasClick = false;
    m_host->revealPanel(isStart);
}

void PControlData::creatKanaExam() {
    bookNum = quint32(qMax(0, localObj.kanaNum()));
    const ArrayPtr stored = storedList(kanaExamKey(bookNum));
    const ArrayPtr storedMp3 = storedList(kanaExamMp3Key(bookNum));
    const auto open = [this] {
        // The sound exam opens as the chapter exam does, over the chapter exam's sounds.
        nowType = RoadLevel::EXAM;
        openPlayRun();
    };
    if (stored && storedMp3) {
        examKanaAc = stored;
        examKanaMp3Array = storedMp3;
        open();
        return;
    }
    examKanaAc = Array::create();
    examKanaMp3Array = Array::create();
    loadSoundLessons(
        quint32(qMax(0, localObj.startNum())), qint64(bookNum) - 1,
        [this](quint32, const Value& line) {
            examKanaAc->append(line);
            examKanaMp3Array->append(line);
        },
        [this, open] {
            if (!gathered(!examKanaAc->isEmpty(), "sound exam")) return;
            Config::per().setProperty(kanaExamKey(bookNum), Value(examKanaAc));
            Config::per().setProperty(kanaExamMp3Key(bookNum), Value(examKanaMp3Array));
            Config::per().save();
            open();
        });
}

void PControlData::playLoopKana(const RoadLevel& level) {
    if (level.type() != RoadLevel::BOOK) return;
    PDownLoad::getInstance().cleanAll();
    const QString folder = QStringLiteral("Asset/kana/sound/");
    CustomPlayMp3& player = CustomPlayMp3::getStance();
    if (!level.mp3().isEmpty()) {
        // A contrast level: its sounds one after another.
        ArrayPtr sounds = Array::create();
        for (const QString& id : level.mp3().split(QLatin1Char('*'), Qt::SkipEmptyParts))
            sounds->append(folder + id.trimmed() + QStringLiteral(".mp3"));
        player.playMp3(Value(sounds));
        return;
    }
    // The sound of the level's lesson; a number past the id list (a road of another version)
    // plays nothing.
    const QString id =
        PDownLoad::lessonIdAt(PDownLoad::KANNA_LEARN, unsigned(qMax(0, level.kanaNum())), _type);
    if (!id.isEmpty()) player.playMp3(folder + id + QStringLiteral(".mp3"));
}

void PControlData::illuminateNoBtn() {
    HomeButton* button = homeBtn ? buttonAt(homeBtn->btnData.btnNum()) : nullptr;
    if (!button) return;
    const RoadLevel level = button->btnData;
    if (level.btnState() != RoadLevel::NO_LEARN) return;
    if (nowType == QLatin1String("learnCulture") && _type == COURSE_TYPE) return;
    if (KanaView* view = homeView) view->hideTipNow();
    level.setBtnState(RoadLevel::HAD_LEARN);
    button->controlBtn();
}

void PControlData::addLastBtn() {
    HomeButton* button = homeBtn;
    if (!button) return;
    if (lastBtn == button) return;
    if (HomeButton* old = lastBtn) old->setUpDownTip(QStringLiteral("remove"));
    lastBtn = button;
    button->setUpDownTip(QStringLiteral("add"));
    if (KanaView* view = homeView) Config::per().setProperty(positionKey(), view->scrollPosition());
    Config::per().save();
}

// ---------------------------------------------------------------------------------------------
// Progress and closing

void PControlData::setRate(double rate) {
    m_host->setRate(rate);
}

void PControlData::progresscloseEvent() {
    m_host->hideOverlay();
    isStart = false;
    stopListeningToLoader();
    PDownLoad::getInstance().cleanAll();
    m_host->closeArea();
}

void PControlData::onCloseEvent(Event&) {
    hasClick = false;
    m_host->hideOverlay();
    if (nowType == RoadLevel::BOOK_VIDEO) return; // the player has closed itself
    isStart = false;
    PDownLoad::getInstance().cleanAll();
    m_host->closeArea();
}

void PControlData::saveRecordData(const BytesPtr& buffer) {
    // A kept recording is replaced by a recording, never by nothing.
    if (!buffer || buffer->size() == 0 || localObj.isNull()) return;
    localObj.setRecord(buffer);
    Config::per().save();
}

void PControlData::setRecordPrivateSee(bool visible) {
    if (KanaView* view = homeView; view && view->recordPrivate) view->recordPrivate->setVisible(visible);
}

void PControlData::cleanAll() {
    nowClean();
    lastBtn = nullptr;
    _type.clear();
}

// ---------------------------------------------------------------------------------------------
// Exercise runs

/// A run kept beside the sound lesson: its area, the area's slides, the controller's slot and
/// flag for it, its request and how it goes on when reopened.
struct PControlData::KeptRun {
    PlayGroup* area;
    MoveEffect* up;
    MoveEffect* down;
    QPointer<QWidget>* slot;
    bool* sliding;
    QString runType;
    Value source;
    /// The item type the engine takes up again when the run is reopened.
    QString reopenType;
    /// The listen-and-record run: the microphone stops with the close and is taken again.
    bool record;
};

namespace {
PhoneticExam::ExamGroup* runnerIn(const QPointer<QWidget>& slot) {
    return dynamic_cast<PhoneticExam::ExamGroup*>(slot.data());
}
/// The run's confirm button reads "完成": it has reached its end.
bool runEnded(PhoneticExam::ExamGroup* runner) {
    const QString finish = PhoneticExam::ExamAs::language.text(QStringLiteral("exam"), QStringLiteral("gg"));
    return runner && !finish.isEmpty() && runner->stateGroup()->sureBtn()->showStr == finish;
}
void dropRunner(QWidget* runner) {
    if (!runner) return;
    runner->hide();
    runner->setParent(nullptr);
    runner->deleteLater();
}
} // namespace

QString PControlData::chapterExamKey(int examNum) {
    return Config::localLanguage + PhoneticExam::RunType::CHAPTER_EXAM + QString::number(examNum);
}

void PControlData::engineSettings() {
    PhoneticExam::ExamAs::screenHeight = Config::screenHeight();
    PhoneticExam::ExamAs::screenWidth = Config::screenWidth();
    PhoneticExam::ExamAs::isPhonType = Config::isPhonType();
    PhoneticExam::ExamAs::language = Config::language();
    PhoneticExam::runEndCall() = [] { PControlData::getInstance().newControlBtn(); };
}

void PControlData::openPractiseGroup(const SoundLesson& lesson) {
    KanaView* view = homeView;
    if (!view) return;
    openKeptRun({view->practiseGroup, view->yPractiseUp, view->yPractiseDown, &practiseExamGroup,
                 &hasClickPractise, PhoneticExam::RunType::SELECT, lesson.value(),
                 PhoneticExam::SELECT_PHONETIC, false});
}

void PControlData::openTest(const ArrayPtr& words) {
    KanaView* view = homeView;
    if (!view) return;
    openKeptRun({view->testPlayGroup, view->yRecordUp, view->yRecordDown, &testGroup, &hasClickRecord,
                 PhoneticExam::RunType::RECORD, Value(words), QStringLiteral("listenRecord"), true});
}

void PControlData::openKeptRun(const KeptRun& run) {
    KanaView* view = homeView;
    if (!view || !run.area || *run.sliding) return;
    *run.sliding = true;
    QPointer<PhoneticExam::ExamGroup> runner = runnerIn(*run.slot);
    engineSettings();
    const bool reopened = runner;
    if (!reopened) {
        runner = new PhoneticExam::ExamGroup();
        run.area->addAt0(runner);
        *run.slot = runner.data();
    }
    runner->removeListenersOf(this);
    runner->addEventListener(
        PhoneticExam::ExamGroup::CLOSE_EVENT, [this, run](Event&) { keptRunClosed(run); }, this);
    if (reopened) {
        PhoneticExam::ExamAs::getInstance().reopenExam(runner, run.reopenType);
        if (run.record) runner->controlRecordUi(QStringLiteral("record"));
    } else {
        // The level's type and running number key the engine's list of this level.
        const ExamRequest request =
            ExamRequest::create(run.runType, nowType + QString::number(localObj.btnNum()));
        runner->initExam(request, run.source);
    }
    if (!runner || !*run.sliding) return; // the run closed inside its start
    MoveEffect* up = run.up;
    up->removeListenersOf(this);
    bool* sliding = run.sliding;
    up->addEventListener(
        MoveEffect::EFFECT_END,
        [this, up, sliding](Event&) {
            up->removeListenersOf(this);
            *sliding = false;
        },
        this);
    up->play();
}

void PControlData::keptRunClosed(const KeptRun& run) {
    QPointer<PhoneticExam::ExamGroup> runner = runnerIn(*run.slot);
    if (runner) runner->removeListenersOf(this);
    run.up->removeListenersOf(this);
    *run.sliding = false;
    if (run.record && runner) runner->controlRecordUi(QStringLiteral("stop"));
    const bool ended = runEnded(runner);
    MoveEffect* down = run.down;
    down->removeListenersOf(this);
    if (ended && run.record) {
        // The listen-and-record run shows "完成" while its last item is on screen: it goes at
        // once.
        runner->backClean();
        *run.slot = nullptr;
        dropRunner(runner);
    } else if (ended) {
        QPointer<QWidget>* slot = run.slot;
        down->addEventListener(
            MoveEffect::EFFECT_END,
            [this, down, runner, slot](Event&) {
                down->removeListenersOf(this);
                if (!runner) return;
                runner->backClean();
                if (*slot == runner.data()) *slot = nullptr;
                dropRunner(runner);
            },
            this);
    }
    down->play();
}

void PControlData::loadChain(const std::shared_ptr<const LessonChain>& chain) {
    PDownLoad& loader = download();
    loader.removeListenersOf(this);
    if (qint64(*chain->index) > chain->last) {
        chain->done();
        return;
    }
    if (PDownLoad::lessonIdAt(chain->kind, *chain->index, _type).isEmpty()) {
        // A lesson past the list (a road of another version): nothing is gathered or opened.
        qDebug() << "no lesson" << *chain->index << "of kind" << chain->kind << "to gather";
        openNothing();
        return;
    }
    loader.addEventListener(
        PDownLoad::START_LOAD,
        [this](Event&) {
            PDownLoad& l = PDownLoad::getInstance();
            if (l.isFinishPending() || isStart) return;
            isStart = m_host->loadStarted(l);
        },
        this);
    loader.addEventListener(
        PDownLoad::NET_DISCONNECT, [this](Event&) { m_host->loadFailed(); }, this);
    loader.addEventListener(
        PDownLoad::LOAD_FINISH,
        [this, chain](Event&) {
            PDownLoad& l = PDownLoad::getInstance();
            l.removeListenersOf(this);
            l.loadFinish();
            chain->take(*chain->index, l.msArray());
            ++*chain->index;
            loadChain(chain);
        },
        this);
    loader.startDownLoad(*chain->index, chain->kind, 1);
    loader.loadClass(); // this road does not wait for "decideDown"
}

void PControlData::openPlayRun() {
    KanaView* view = homeView;
    if (!view) {
        hasClick = false;
        return;
    }
    engineSettings();
    auto* runner = new PhoneticExam::ExamGroup();
    m_host->addPanel(runner);
    const QString level = QString::number(localObj.btnNum());
    // The chapter exam is built anew from its source every time; the engine keeps the list
    // of a culture exam and of a break-through by level.
    if (nowType == RoadLevel::EXAM) {
        runner->initExam(
            ExamRequest::create(PhoneticExam::RunType::CHAPTER_EXAM, PhoneticExam::RunType::FULL_SCREEN),
            Value(examPhoneticAc));
    } else if (nowType == CULTURE_EXAM) {
        runner->initExam(ExamRequest::create(PhoneticExam::RunType::CULTURE, CULTURE_EXAM + level),
                         Value(PDownLoad::getInstance().msArray()));
    } else if (nowType == BREAK_KANA_EXAM) {
        runner->addBreakThroughGroup();
        runner->initExam(ExamRequest::create(PhoneticExam::RunType::BREAK_KANA, BREAK_KANA_EXAM + level),
                         Value(breakKanaAc));
    }
    // Under the overlay the runner is made before it shows; the road takes taps again once
    // the overlay fades. Otherwise taps stay ignored until the run is closed.
    if (isStart) hasClick = false;
    m_host->revealPanel(isStart);
}

void PControlData::newControlBtn() {
    HomeButton* button = homeBtn ? buttonAt(homeBtn->btnData.btnNum()) : nullptr;
    if (!button) return;
    const RoadLevel level = button->btnData;
    if (level.btnState() != RoadLevel::NO_LEARN) return;
    if (nowType != RoadLevel::EXAM && nowType != QLatin1String("cultureExam")) return;
    const PhoneticExam::ExamAs& engine = PhoneticExam::ExamAs::getInstance();
    if (!engine.isFinishExam || engine.getExamRate() != 1) return;
    if (nowType == RoadLevel::EXAM) {
        // The chapter whose levels hold this one is passed.
        if (KanaView* view = homeView; view && view->array())
            for (const RoadChapter& chapter : recordsOf<RoadChapter>(view->array()))
                for (const RoadLevel& l : chapter.levels())
                    if (l == level) chapter.setExamFinish(true);
    }
    illuminateNoBtn();
    addLastBtn();
}
