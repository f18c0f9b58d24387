#include "textbook/BookControlData.h"

#include "core/Config.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/DialogueData.h"
#include "core/records/EntryType.h"
#include "exam/RunType.h"
#include "shell/CustomPlayMp3.h"
#include "shell/RecordMic.h"
#include "textbook/BookDownLoad.h"
#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/LessonPanel.h"
#include "textbook/LoaderKind.h"
#include "textbook/PanelHost.h"
#include "textbook/ParlinoView.h"
#include "textbook/PlayGroup.h"
#include "textbook/ScreenChrome.h"

#include <QDebug>

namespace {

const QString kLearn = QStringLiteral("learn");

/// The screen and its play area, as a panel host drives them; nothing without a screen.
template <class View> PanelHost::Stage playAreaOf(View* view) {
    PanelHost::Stage s;
    if (!view) return s;
    s.screen = view;
    s.area = view->playGroup;
    return s;
}

unsigned positionOf(const Value& v) {
    return unsigned(qMax(0, v.toInt()));
}

} // namespace

BookControlData::BookControlData(Token) {
    download();
    PanelHost::Hooks list;
    list.stage = [this] {
        PanelHost::Stage s = playAreaOf<ClassListView>(homeView);
        if (ClassListView* view = homeView) {
            s.progress = view->progress;
            s.fadeProgress = view->fadeProgress;
            s.kept = {{view->recordPlayGroup, &recordExamGroup}, {view->practiseGroup, &practiseExamGroup}};
        }
        return s;
    };
    list.overlayClosed = [this] { progresscloseEvent(); };
    list.closeAsked = [this](Event& e) { onCloseEvent(e); };
    list.beforeRelease = [this] { download().cleanAll(); };
    list.afterRelease = [this] { refreshBadge(); };
    m_list = std::make_unique<PanelHost>(std::move(list));

    PanelHost::Hooks home;
    home.stage = [this] {
        PanelHost::Stage s = playAreaOf<ParlinoView>(fHomeView);
        s.releaseAll = false;
        return s;
    };
    home.closeAsked = [this](Event& e) { onCloseEvent(e); };
    m_home = std::make_unique<PanelHost>(std::move(home));

    // The recorder shows the list screen's notice while the system asks for the microphone.
    RecordMic::setNotice(RecordMic::EXAM, [this](bool visible) {
        if (!homeView) return false;
        setRecordPrivateSee(visible);
        return true;
    });
}

BookControlData::~BookControlData() {
    RecordMic::setNotice(RecordMic::EXAM, {});
}

BookControlData& BookControlData::getInstance() {
    return Singleton<BookControlData>::get(Token());
}

void BookControlData::resetForTests() {
    if (!Singleton<BookControlData>::exists()) return;
    getInstance().removeLoaderHandlers();
    Singleton<BookControlData>::reset();
}

BookDownLoad& BookControlData::download() {
    BookDownLoad& loader = BookDownLoad::getInstance();
    loader.setRateHandler([](double rate) { BookControlData::getInstance().setRate(rate); });
    return loader;
}

const QStringList& BookControlData::grammerList() {
    static const QStringList ids = BookDownLoad::classJsonObj().value(QStringLiteral("grammer"));
    return ids;
}

double BookControlData::volumeFor(const QString& type, quint32 book) {
    if (book == 1 && type == EntryType::WORD) return 4;
    if (book == 1 && type == EntryType::PRE_WORD) return 0.7;
    return 1;
}

void BookControlData::setHomeView(ClassListView* view) {
    homeView = view;
}

void BookControlData::setFHomeView(ParlinoView* view) {
    fHomeView = view;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void BookControlData::decideData(const LessonEntry& entry, const QString& mode, CustomIconItemRenderer* row) {
    // While the play area slides up with what the last tap opened, further taps are ignored:
    // each would open one more panel.
    if (m_list->isRaising()) return;
    // A close still sliding is ended first, so that its release cannot take the new panel.
    m_list->finishPendingClose();
    m_home->finishPendingClose();
    isStart = false;
    download().cleanAll();

    iRender = row;
    localObj = entry;
    nowType = entry.type();
    btnType = mode;
    bookNum = quint32(qMax(0, entry.bookNum()));
    const QString& type = nowType;

    int kind = -1;
    unsigned number = 0;
    if (type == EntryType::BOOK_VIDEO || type == EntryType::ALPHABET_VIDEO) {
        playListVideo();
    } else if (type == EntryType::GRAMMER_VIDEO && bookNum >= 21) {
        // The grammar videos of these books have no grammar page: the video plays alone.
        playListVideo();
        return;
    } else if (type == EntryType::GRAMMER_VIDEO) {
        grammerNum = quint32(qMax(0, entry.grammerNum()));
        btnType = kLearn;
        kind = LoaderKind::GRAMMER;
        number = grammerNum;
    } else if (type == EntryType::EXAM) {
        openUnitTest();
        return;
    } else if (type == EntryType::BREAK_EXAM) {
        openBreakExam();
    } else if (type == EntryType::WORD) {
        kind = LoaderKind::WORD_LEARN;
        number = positionOf(entry.num());
    } else if (type == EntryType::BOOK) {
        kind = LoaderKind::BOOK_LEARN;
        number = positionOf(entry.num());
    } else if (type == EntryType::PRE_WORD) {
        kind = LoaderKind::PRE_WORD_LEARN;
        number = positionOf(entry.num());
    } else if (type == EntryType::PHONETIC_UI) {
        kind = btnType == kLearn ? LoaderKind::PHONETIC_LEARN : LoaderKind::PHONETIC_PRACTISE;
        number = positionOf(entry.num());
    } else if (type == EntryType::VERBS) {
        kind = btnType == kLearn ? LoaderKind::VERBS_LEARN : LoaderKind::VERBS_PRACTISE;
        number = positionOf(entry.num());
    } else if (type == EntryType::QUESTION) {
        openAskTeacher();
        return;
    } else if (type == EntryType::PDF) {
        kind = LoaderKind::GET_BOOK;
        number = positionOf(entry.num()); // these entries carry none: the only companion-books page
    } else {
        qDebug() << "lesson row" << entry.title() << "of type" << type << "opens nothing";
    }

    addLoaderHandlers();
    if (kind >= 0) download().startDownLoad(number, unsigned(kind), unsigned(qMax(0, entry.classNum())));
}

void BookControlData::playListVideo() {
    ClassListView* view = homeView;
    auto* player = view ? ScreenChrome::as<ScreenChrome::VideoPlayer>(view->videoUi) : nullptr;
    // The short local name; an entry without one plays its cloud path rather than nothing.
    const QString url = localObj.redUrl().isEmpty() ? localObj.videoUrl() : localObj.redUrl();
    if (!player) {
        qDebug() << "no video player in this build: the video" << url << "does not open";
        return;
    }
    view->videoUi->show();
    addLastBtn();
    m_list->listenForClose(view->videoUi);
    player->PlayVideo(url);
}

void BookControlData::openAskTeacher() {
    openPanelPiece(ScreenChrome::kAskTeacherGroup);
}

void BookControlData::addBook() {
    openPanelPiece(ScreenChrome::kGetBookGroup);
}

void BookControlData::openPanelPiece(const QString& name) {
    ClassListView* view = homeView;
    if (!view) return;
    DispatcherWidget* panel = ScreenChrome::create(name, view->playGroup);
    if (!panel) {
        qDebug() << "no" << name << "in this build: it does not open";
        return;
    }
    m_list->addPanel(panel);
    m_list->raiseArea();
}

void BookControlData::openUnitTest() {
    // The unit test (its data assembly over three lessons and its full-screen run) is opened
    // here; until the exercise runs are part of the build the row opens nothing.
    qDebug() << "unit tests are not available in this build yet: the row" << localObj.title()
             << "opens nothing";
}

void BookControlData::openBreakExam() {
    // No step fills the break-through data, and the engine cannot run without it.
    qDebug() << "break-through rows open nothing";
}

void BookControlData::addLoaderHandlers() {
    BookDownLoad& loader = download();
    loader.addEventListener(BookDownLoad::START_LOAD, this, &BookControlData::onStartLoad);
    loader.addEventListener(BookDownLoad::LOAD_FINISH, this, &BookControlData::onLoadFinish);
    loader.addEventListener(BookDownLoad::NET_DISCONNECT, this, &BookControlData::onNetDisconnect);
    loader.addEventListener(BookDownLoad::STOP_DOWN_LOAD, this, &BookControlData::onStopDownLoad);
    loader.addEventListener(BookDownLoad::DECIDE_DOWN, this, &BookControlData::onDecideDown);
}

void BookControlData::removeLoaderHandlers() {
    BookDownLoad& loader = BookDownLoad::getInstance();
    loader.removeEventListener(BookDownLoad::START_LOAD, this, &BookControlData::onStartLoad);
    loader.removeEventListener(BookDownLoad::LOAD_FINISH, this, &BookControlData::onLoadFinish);
    loader.removeEventListener(BookDownLoad::NET_DISCONNECT, this, &BookControlData::onNetDisconnect);
    loader.removeEventListener(BookDownLoad::STOP_DOWN_LOAD, this, &BookControlData::onStopDownLoad);
    loader.removeEventListener(BookDownLoad::DECIDE_DOWN, this, &BookControlData::onDecideDown);
}

void BookControlData::cleanAll() {
    download().cleanAll();
    removeLoaderHandlers();
}

// ---------------------------------------------------------------------------------------------
// Loader handshake and progress

void BookControlData::onDecideDown() {
    download().loadClass();
}

void BookControlData::onStartLoad() {
    BookDownLoad& loader = download();
    loader.removeEventListener(BookDownLoad::START_LOAD, this, &BookControlData::onStartLoad);
    // A lesson with nothing to fetch finishes in a moment and its panel slides up by itself.
    if (loader.isFinishPending()) return;
    isStart = true;
    if (homeView) m_list->loadStarted(loader);
}

void BookControlData::onNetDisconnect() {
    m_list->loadFailed();
}

void BookControlData::setRate(double rate) {
    m_list->setRate(rate);
}

void BookControlData::progresscloseEvent() {
    m_list->hideOverlay();
    isStart = false;
    removeLoaderHandlers();
    download().cleanAll();
    m_list->closeArea();
}

void BookControlData::setRecordPrivateSee(bool visible) {
    if (homeView && homeView->recordPrivate) homeView->recordPrivate->setVisible(visible);
}

// ---------------------------------------------------------------------------------------------
// Completion

void BookControlData::onLoadFinish() {
    BookDownLoad& loader = download();
    loader.loadFinish();
    cleanAll();
    CustomPlayMp3::getStance().controlVolume(volumeFor(nowType, bookNum));

    if (btnType != kLearn) {
        gotoExam();
        return;
    }
    if (!homeView) return;
    LessonPanel* panel = createPanel();
    if (!panel) {
        // Nothing opens: an overlay and an area raised for this load go away again.
        m_list->hideOverlay();
        if (isStart || m_list->isAreaOpen()) m_list->closeArea();
        isStart = false;
        return;
    }
    m_list->addPanel(panel);
    addLastBtn();
    m_list->revealPanel(isStart);
}

LessonPanel* BookControlData::createPanel() {
    BookDownLoad& loader = download();
    LessonPanelRequest request;
    request.type = nowType;
    request.size = homeView->size();
    if (nowType == EntryType::BOOK) {
        DialogueData data = DialogueData::create();
        data.setPv(loader.pvArray());
        data.setMv(loader.msArray());
        data.setTitle(loader.title());
        request.data = data.value();
    } else if (nowType == EntryType::WORD || nowType == EntryType::PRE_WORD) {
        request.data = Value(loader.allSubArray());
        request.title = loader.title();
    } else if (nowType == EntryType::PHONETIC_UI || nowType == EntryType::VERBS ||
               nowType == EntryType::PDF || nowType == EntryType::GRAMMER_VIDEO) {
        request.uiType = nowType;
        request.uiArray = loader.uiArray();
        request.msArray = Value(loader.msArray());
        // The short name of the grammar video; an entry without one plays its video path,
        // as the list's own video rows do.
        if (nowType == EntryType::GRAMMER_VIDEO)
            request.videoUrl = localObj.redUrl().isEmpty() ? localObj.videoUrl() : localObj.redUrl();
    } else {
        qDebug() << "no lesson panel for entry type" << nowType;
        return nullptr;
    }
    return LessonPanels::create(request, homeView->playGroup);
}

void BookControlData::gotoExam() {
    // The full-screen runs (the mode "practise", unit tests, the wrong-answer test) open here
    // once the exercise runner is part of the build.
    qDebug() << "full-screen exercise runs are not available in this build yet";
}

void BookControlData::addLastBtn() {
    if (nowType == EntryType::EXAM || nowType == EntryType::PDF) return;
    if (localObj.isNull() || localObj.hasSee()) return;
    if (iRender && iRender->data() == localObj) iRender->setHasSee(); // the flag and the star
    localObj.setHasSee(true);
    Config::per().save();
}

// ---------------------------------------------------------------------------------------------
// Close

void BookControlData::onCloseEvent(Event&) {
    isStart = false;
    download().cleanAll();
    if (nowType == Exam::RunType::WRONG_TEST)
        m_home->closeArea();
    else
        m_list->closeArea();
}

void BookControlData::refreshBadge() {
    if (fHomeView) fHomeView->refreshBadge();
}

void BookControlData::closeFWrongView() {
    ParlinoView* home = fHomeView;
    if (!home) return;
    if (home->wrongGroup) home->wrongGroup->hide();
    home->refreshBadge(); // with an empty book the badge stays as it is
}

// ---------------------------------------------------------------------------------------------
// Exercise runs: their entry points, called by the lesson panels, the wrong-answer panel and
// the runner. The runs open here once the exercise runner is part of the build.

void BookControlData::openPractiseGroup() {
    qDebug() << "practice runs are not available in this build yet";
}

void BookControlData::openRecordGroup() {
    // The list screen's rating prompt decides first: while it shows itself, no run opens.
    if (ClassListView* view = homeView; view && !ScreenChrome::ratingGateOpen(view->estimateGroup)) return;
    qDebug() << "listen-and-record runs are not available in this build yet";
}

void BookControlData::startWrongExamTest() {
    qDebug() << "the wrong-answer test is not available in this build yet";
}

void BookControlData::controlExamState() {
    qDebug() << "unit-test results are not available in this build yet";
}
