#include "textbook/BookControlData.h"

#include "core/Config.h"
#include "core/Random.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/DialogueData.h"
#include "core/records/EntryType.h"
#include "exam/ExamAs.h"
#include "exam/ExamGroup.h"
#include "exam/ExamStateGroup.h"
#include "exam/RunType.h"
#include "exam/SureButton.h"
#include "platform/Platform.h"
#include "shell/CustomPlayMp3.h"
#include "shell/MoveEffect.h"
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

#include <pugixml.hpp>
#include <sstream>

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

/// A run has ended when its confirm button carries the finish label.
bool runEnded(Exam::ExamGroup* runner) {
    return runner && runner->stateGroup()->sureBtn()->showStr ==
                         Exam::ExamAs::language.text(QStringLiteral("exam"), QStringLiteral("gg"));
}

/// A run that ended inside its start (a list without items): it has closed already.
bool closedAtOnce(const QPointer<Exam::ExamGroup>& runner) {
    return !runner || runner->core().isDisposed() || runner->core().isLast();
}

/// Takes a runner out of its area; it is destroyed from the event loop.
void dropRunner(QWidget* runner) {
    if (!runner) return;
    runner->hide();
    runner->setParent(nullptr);
    runner->deleteLater();
}

/// A packaged exercise file as an XML document value, or null when it cannot be read.
Value packagedXml(const QString& path) {
    const std::optional<QByteArray> bytes = Platform::package().read(path);
    if (!bytes || bytes->trimmed().isEmpty()) return {};
    return Value::xml(QString::fromUtf8(*bytes));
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
    // The wrong-answer test has dropped the entries answered right: the panel follows the book.
    home.afterRelease = [this] {
        if (ParlinoView* view = fHomeView)
            if (auto* panel = ScreenChrome::as<ScreenChrome::WrongBook>(view->madeWrongGroup()))
                panel->refreshList();
    };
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
    // The list screen's slides of the kept runs call back into this controller.
    if (ClassListView* view = homeView)
        for (MoveEffect* move : {view->yPractiseUp, view->yPractiseDown, view->yRecordUp, view->yRecordDown})
            if (move) move->removeListenersOf(this);
}

BookControlData& BookControlData::getInstance() {
    return Singleton<BookControlData>::get(Token());
}

void BookControlData::resetForTests() {
    if (!Singleton<BookControlData>::exists()) return;
    getInstance().removeLoaderHandlers();
    getInstance().stopAssembly();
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
    stopAssembly();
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
    DispatcherWidget* piece = view ? view->videoUi() : nullptr;
    auto* player = ScreenChrome::as<ScreenChrome::VideoPlayer>(piece);
    // The short local name; an entry without one plays its cloud path rather than nothing.
    const QString url = localObj.redUrl().isEmpty() ? localObj.videoUrl() : localObj.redUrl();
    if (!player) {
        qDebug() << "no video player in this build: the video" << url << "does not open";
        return;
    }
    piece->show();
    addLastBtn();
    m_list->listenForClose(piece);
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
    stopAssembly();
    const Value stored = Config::per().getProperty(examDataKey(bookNum));
    if (Exam::ListBuilder::isUnitTestSource(stored)) {
        // Gathered before: the test opens at once, without the overlay.
        examData = UnitTestSource(stored);
        gotoExam();
        return;
    }
    if (!homeView) return;
    examData = UnitTestSource::create();
    m_breakAssembly = false;
    isStart = true;
    m_list->raiseWithOverlay(0);
    examType = {UnitTestSource::EXAM_PART, UnitTestSource::WORD_PART, UnitTestSource::VERBS_PART,
                UnitTestSource::BOOK_PART};
    examStep();
}

void BookControlData::openBreakExam() {
    // The engine cannot build a break-through run without its record: until something
    // assembles it, the row opens nothing.
    if (!Exam::ListBuilder::isBreakSource(breakData)) {
        qDebug() << "the break-through data is not assembled: the row" << localObj.title() << "opens nothing";
        return;
    }
    gotoExam();
}

QString BookControlData::examDataKey(quint32 book) {
    return QStringLiteral("examData") + QString::number(book);
}

unsigned BookControlData::examVerbsNumber(quint32 book) {
    if (book <= 20) return book;
    return unsigned(Random::next() * 10) + 10;
}

QString BookControlData::grammerExamFile(quint32 number) {
    const QString id = grammerList().value(int(number));
    return id.isEmpty() ? QString() : QStringLiteral("BookXML/GrammerExam/") + id + QStringLiteral(".xml");
}

ExamRequest BookControlData::recordRequest(const QString& type, quint32 book, int earlier) {
    QString key = type + QString::number(book);
    if (earlier > 0) key += QStringLiteral("_") + QString::number(earlier + 1);
    return ExamRequest::create(Exam::RunType::RECORD_UI, key);
}

int BookControlData::sameTypeBefore() const {
    int before = 0;
    if (ClassListView* view = homeView)
        for (const LessonEntry& e : view->entries()) {
            if (e == localObj) break;
            if (e.type() == localObj.type()) ++before;
        }
    return before;
}

ExamRequest BookControlData::practiseRequest() const {
    // The engine keeps a practice list under its type and book number. A book with two
    // lessons of one type (two word lists) would give the second the first one's items: a
    // lesson after the first of its type in its book keys its list by its place as well.
    const int before = sameTypeBefore();
    if (before == 0) return ExamRequest(localObj.value());
    ExamRequest request = ExamRequest::create(
        localObj.type(), QString::number(bookNum) + QStringLiteral("_") + QString::number(before + 1));
    request.set(QStringLiteral("title"), localObj.title());
    request.set(QStringLiteral("num"), localObj.num());
    return request;
}

void BookControlData::creatBreakData() {
    stopAssembly();
    // The exercise files from the book number down, their questions gathered into the first
    // document while it holds 25 or fewer.
    pugi::xml_document gathered;
    pugi::xml_node root = gathered.append_child("xml");
    int count = 0;
    for (int n = int(bookNum); n > 0 && count <= 25; --n) {
        const std::optional<QByteArray> bytes = Platform::package().read(
            QStringLiteral("XML/Exam/") + QString::number(n) + QStringLiteral(".xml"));
        pugi::xml_document doc;
        if (!bytes || !doc.load_buffer(bytes->constData(), size_t(bytes->size()))) continue;
        for (pugi::xml_node e : doc.document_element().children("exam")) {
            root.append_copy(e);
            ++count;
        }
    }
    std::ostringstream text;
    gathered.save(text, "", pugi::format_raw);
    auto record = Object::create();
    record->set(UnitTestSource::EXAM_PART, Value::xml(QString::fromStdString(text.str())));
    breakData = Value(record);
    examData = UnitTestSource(record);
    m_breakAssembly = true;
    examType = {UnitTestSource::WORD_PART, UnitTestSource::VERBS_PART, UnitTestSource::BOOK_PART};
    examStep();
}

// ---------------------------------------------------------------------------------------------
// The unit test's data assembly: the exercise file, then the word list, the verbs practice page
// and the text lesson, one at a time through the loader, each folded into its third of the bar.

void BookControlData::examStep() {
    // The loads of the assembly open no lesson panel.
    removeLoaderHandlers();
    BookDownLoad& loader = download();
    if (examType.isEmpty()) {
        nowExamType.clear();
        loader.cleanAll();
        if (m_breakAssembly) {
            m_breakAssembly = false;
            examData = UnitTestSource();
            return;
        }
        Config::per().setProperty(examDataKey(bookNum), examData.value());
        Config::per().save();
        setRate(1);
        gotoExam();
        return;
    }
    nowExamType = examType.takeFirst();
    const unsigned book = bookNum;
    if (nowExamType == UnitTestSource::EXAM_PART) {
        const Value document =
            packagedXml(QStringLiteral("BookXML/Exam/") + QString::number(book) + QStringLiteral(".xml"));
        if (document.isNull()) {
            // The overlay stays with its cross: closing it cancels.
            examType.clear();
            nowExamType.clear();
            m_list->showFailure(QStringLiteral("测试打开失败"), QStringLiteral("无法读取这一单元的测试题"));
            return;
        }
        examData.setPart(UnitTestSource::EXAM_PART, document, book);
        examStep();
    } else if (nowExamType == UnitTestSource::WORD_PART) {
        // Break-through data takes the lessons at the book number itself, without offsets.
        loadExamPart(m_breakAssembly ? book : book - 1, LoaderKind::WORD_LEARN, m_breakAssembly ? 0 : 0.001);
    } else if (nowExamType == UnitTestSource::VERBS_PART) {
        examVerbNum = examVerbsNumber(book);
        loadExamPart(examVerbNum, LoaderKind::VERBS_PRACTISE, m_breakAssembly ? 0 : 1.0 / 3);
    } else {
        loadExamPart(m_breakAssembly ? book : book - 1, LoaderKind::BOOK_LEARN,
                     m_breakAssembly ? 0 : 2.0 / 3);
    }
}

void BookControlData::loadExamPart(unsigned number, unsigned kind, double rateOffset) {
    BookDownLoad& loader = download();
    loader.addEventListener(BookDownLoad::LOAD_FINISH, this, &BookControlData::onExamLoadFinish);
    loader.addEventListener(BookDownLoad::START_LOAD, this, &BookControlData::onExamStartLoad);
    loader.addEventListener(BookDownLoad::NET_DISCONNECT, this, &BookControlData::onExamLoadFailed);
    loader.setExamRate(rateOffset);
    // "decideDown" has no listener now: the assembly asks for the lesson itself.
    loader.startDownLoad(number, kind);
    loader.loadClass();
}

void BookControlData::onExamStartLoad() {
    BookDownLoad& loader = download();
    loader.removeEventListener(BookDownLoad::START_LOAD, this, &BookControlData::onExamStartLoad);
    // A lesson file that cannot be read gives nothing more: the overlay says so.
    if (!loader.isFinishPending() && !loader.queue().hasLesson())
        m_list->showFailure(QStringLiteral("测试打开失败"), QStringLiteral("无法读取这一单元的课程内容"));
}

void BookControlData::onExamLoadFailed() {
    // The overlay stays until the learner closes it; the next tap resumes the lesson.
    m_list->loadFailed();
}

void BookControlData::onExamLoadFinish() {
    BookDownLoad& loader = download();
    loader.removeListenersOf(this);
    loader.loadFinish();
    const bool breakRun = m_breakAssembly;
    if (nowExamType == UnitTestSource::VERBS_PART) {
        if (breakRun)
            examData.set(UnitTestSource::VERBS_PART, Value(loader.msArray()));
        else
            examData.setPart(UnitTestSource::VERBS_PART, Value(loader.msArray()), examVerbNum);
    } else if (breakRun) {
        examData.set(nowExamType, Value(loader.allSubArray()));
    } else {
        examData.setPart(nowExamType, Value(loader.allSubArray()), bookNum);
    }
    examStep();
}

void BookControlData::stopAssembly() {
    BookDownLoad& loader = BookDownLoad::getInstance();
    loader.removeEventListener(BookDownLoad::LOAD_FINISH, this, &BookControlData::onExamLoadFinish);
    loader.removeEventListener(BookDownLoad::START_LOAD, this, &BookControlData::onExamStartLoad);
    loader.removeEventListener(BookDownLoad::NET_DISCONNECT, this, &BookControlData::onExamLoadFailed);
    if (m_breakAssembly) breakData = {};
    m_breakAssembly = false;
    examType.clear();
    nowExamType.clear();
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
    stopAssembly();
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
    const bool wrongTest = nowType == Exam::RunType::WRONG_TEST;
    QWidget* screen = wrongTest ? static_cast<QWidget*>(fHomeView.data()) : homeView.data();
    if (!screen) return;
    PanelHost& host = wrongTest ? *m_home : *m_list;
    PlayGroup* area = wrongTest ? fHomeView->playGroup : homeView->playGroup;
    QPointer<Exam::ExamGroup> runner = makeRunner(area, screen);
    host.addPanel(runner); // listened to before it starts: a run without items closes at once

    BookDownLoad& loader = download();
    ExamRequest request(localObj.value());
    Value source;
    if (wrongTest) {
        request = ExamRequest::create(Exam::RunType::WRONG_TEST);
        source = Value(QString());
    } else if (nowType == EntryType::EXAM) {
        source = examData.value();
    } else if (nowType == EntryType::BREAK_EXAM) {
        runner->addBreakThroughGroup();
        m_list->hideOverlay();
        request = ExamRequest::create(Exam::RunType::BREAK_EXAM, QStringLiteral("100"));
        source = breakData;
    } else if (nowType == EntryType::PHONETIC_UI || nowType == EntryType::VERBS) {
        source = Value(loader.msArray());
    } else {
        source = Value(loader.allSubArray());
    }
    if (wrongTest) host.raiseArea();
    runner->initExam(request, source);
    if (closedAtOnce(runner)) {
        // Nothing to run: the run has closed already, and no overlay stays over its area.
        m_list->hideOverlay();
        isStart = false;
        return;
    }
    if (wrongTest) return;
    addLastBtn();
    m_list->revealPanel(isStart);
}

void BookControlData::prepareEngine() {
    Exam::ExamAs::screenHeight = Config::screenHeight();
    Exam::ExamAs::screenWidth = Config::screenWidth();
    Exam::ExamAs::isPhonType = Config::isPhonType();
    Exam::ExamAs::language = Config::language();
}

Exam::ExamGroup* BookControlData::makeRunner(QWidget* area, QWidget* screen) {
    prepareEngine();
    auto* runner = new Exam::ExamGroup(area);
    runner->resize(screen->size());
    runner->core().onRunEnd = [] { BookControlData::getInstance().controlExamState(); };
    return runner;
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
    if (DispatcherWidget* panel = home->madeWrongGroup()) panel->hide();
    home->refreshBadge(); // with an empty book the badge stays as it is
}

// ---------------------------------------------------------------------------------------------
// Exercise runs kept beside the lesson panel: the practice run and the listen-and-record run.
// Closed before their end they stay in their areas and come back where they stood; closed at
// their end ("完成") they are released, and the next opening builds a new runner.

void BookControlData::openPractiseGroup() {
    ClassListView* view = homeView;
    if (!view || hasClickPractise) return;
    hasClickPractise = true;
    QPointer<Exam::ExamGroup> runner = dynamic_cast<Exam::ExamGroup*>(practiseExamGroup.data());
    const bool reopened = runner;
    if (reopened) {
        Exam::ExamAs::getInstance().reopenExam(runner, preClosePractiseType);
    } else {
        runner = makeRunner(view->practiseGroup, view);
        view->practiseGroup->addAt0(runner);
        practiseExamGroup = runner.data();
    }
    runner->removeListenersOf(this);
    runner->addEventListener(
        Exam::ExamGroup::CLOSE_EVENT, [this, runner](Event&) { onPractiseClose(runner); }, this);
    if (!reopened) startPractise(runner);
    if (!reopened && closedAtOnce(runner)) {
        // A lesson without items for the run: it ended at once, and nothing slides up.
        hasClickPractise = false;
        return;
    }
    slideKeptUp(view->yPractiseUp, hasClickPractise);
}

void BookControlData::slideKeptUp(MoveEffect* up, bool& sliding) {
    // Taps on the button are ignored until the area is up.
    up->removeListenersOf(this);
    up->addEventListener(
        MoveEffect::EFFECT_END,
        [this, up, &sliding](Event&) {
            up->removeListenersOf(this);
            sliding = false;
        },
        this);
    up->play();
}

void BookControlData::startPractise(Exam::ExamGroup* runner) {
    BookDownLoad& loader = download();
    const QString& type = nowType;
    if (type == EntryType::WORD || type == EntryType::BOOK || type == EntryType::PRE_WORD) {
        runner->initExam(practiseRequest(), Value(loader.allSubArray()));
    } else if (type == EntryType::VERBS) {
        runner->initExam(practiseRequest(), Value(loader.msArray()));
    } else if (type == EntryType::GRAMMER_VIDEO) {
        const Value document = packagedXml(grammerExamFile(grammerNum));
        if (document.isNull()) {
            // The runner stays empty until the learner closes it.
            qDebug() << "no grammar exercise file" << grammerExamFile(grammerNum);
            return;
        }
        auto part = Object::create();
        part->set(QStringLiteral("ac"), document);
        part->set(QStringLiteral("num"), grammerNum);
        auto record = Object::create();
        record->set(QStringLiteral("grammerExam"), Value(part));
        grammerExamData = Value(record);
        runner->initExam(ExamRequest(localObj.value()), grammerExamData);
    }
    // Any other type has no practice source: the runner stays empty.
}

void BookControlData::onPractiseClose(Exam::ExamGroup* runner) {
    ClassListView* view = homeView;
    if (runner) runner->removeListenersOf(this);
    preClosePractiseType = Exam::ExamAs::localExamType();
    if (!view) return;
    MoveEffect* down = view->yPractiseDown;
    down->removeListenersOf(this);
    if (runEnded(runner)) {
        QPointer<Exam::ExamGroup> ended = runner;
        down->addEventListener(
            MoveEffect::EFFECT_END,
            [this, down, ended](Event&) {
                down->removeListenersOf(this);
                if (!ended) return;
                ended->backClean();
                if (practiseExamGroup == ended.data()) practiseExamGroup = nullptr;
                dropRunner(ended);
            },
            this);
    }
    down->play();
}

void BookControlData::openRecordGroup() {
    ClassListView* view = homeView;
    if (!view || hasClickRecord) return;
    hasClickRecord = true;
    // The list screen's rating prompt decides first: while it shows itself, no run opens.
    if (!ScreenChrome::ratingGateOpen(view->estimateGroup())) {
        hasClickRecord = false;
        return;
    }
    QPointer<Exam::ExamGroup> runner = dynamic_cast<Exam::ExamGroup*>(recordExamGroup.data());
    const bool reopened = runner;
    if (!runner) {
        runner = makeRunner(view->recordPlayGroup, view);
        view->recordPlayGroup->addAt0(runner);
        recordExamGroup = runner.data();
    }
    runner->removeListenersOf(this);
    runner->addEventListener(
        Exam::ExamGroup::CLOSE_EVENT, [this, runner](Event&) { onRecordClose(runner); }, this);
    if (reopened) {
        Exam::ExamAs::getInstance().reopenExam(runner, QStringLiteral("listenRecord"));
        runner->controlRecordUi(QStringLiteral("record"));
    } else {
        runner->initExam(recordRequest(nowType, bookNum, sameTypeBefore()), Value(download().msArray()));
    }
    if (!reopened && closedAtOnce(runner)) {
        hasClickRecord = false; // a lesson without lines: the run ended at once
        return;
    }
    slideKeptUp(view->yRecordUp, hasClickRecord);
}

void BookControlData::onRecordClose(Exam::ExamGroup* runner) {
    if (!runner) return;
    runner->removeListenersOf(this);
    runner->controlRecordUi(QStringLiteral("stop"));
    if (runEnded(runner)) {
        runner->backClean();
        if (recordExamGroup == runner) recordExamGroup = nullptr;
        dropRunner(runner);
    }
    if (ClassListView* view = homeView) view->yRecordDown->play();
}

void BookControlData::startWrongExamTest() {
    if (Exam::ExamAs::getInstance().wrongAc.isEmpty() || !fHomeView) return;
    if (m_home->isRaising()) return;
    m_home->finishPendingClose();
    nowType = Exam::RunType::WRONG_TEST;
    gotoExam();
}

void BookControlData::controlExamState() {
    if (localObj.isNull() || localObj.hasSee()) return;
    const ExamResult result = Exam::ExamAs::getInstance().examAcData;
    if (result.isNull() || !result.hasLevel()) return;
    // The engine has written the test's level into the entry: it is kept at once, with the
    // star of a passed test, so that a test closed and an app left now lose neither.
    if (result.level() >= 1) {
        if (iRender && iRender->data() == localObj) iRender->setHasSee();
        localObj.setHasSee(true);
    }
    Config::per().save();
}
