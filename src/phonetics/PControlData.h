#pragma once
// The phonetics course controller. The road screen registers with it when it is created and
// gets the course type "dj"; each chapter stretch hands it the level buttons it builds, by
// their running number, and names the one that carries the last-studied mark. A level's
// balloon action comes back here through decideData(): the controller stops what was playing
// or loading and opens what the level stands for (a sound lesson, a chapter exam, a video),
// lights the level and moves the last-studied mark to it.
//
// The road screen and its buttons are guarded pointers: once the screen has gone they read as
// null, and a late call (a permission answer, a download's progress, the end of a slide) does
// nothing. A running number outside the button table, or a record that names no button,
// opens nothing and leaves the road usable.
//
// A sound level's "learn" asks the sound lesson loader (PDownLoad) for its lesson: a packaged
// or stored lesson opens at once, one with media to fetch puts the road screen's progress
// overlay up until it is in; the sound lesson screen (LearnKana) then slides up over the road.
// A request that names no lesson, or a lesson that opens nothing, leaves the road usable. The
// learner's last recording of a sound is kept with its level; a recording with no sample
// never replaces it.
//
// A culture level loads its chapter list: "learn" opens it as a lesson page (CustomUI, type
// "culture"), another action opens its culture exam. A sound level's other actions, the
// break-through and the sound exam gather the first line of every slide group of the sound
// lessons up to the level, one lesson at a time, and keep what they gathered in the store; a
// sound lesson that keeps its lines only among its example words gives them nothing, and
// when nothing at all is gathered, nothing opens and nothing is stored.
//
// The play areas and the progress overlay of the road screen are driven by the course
// controllers' common panel host (PanelHost).
#include "core/records/LessonLine.h"
#include "core/records/RoadLevel.h"
#include "core/records/SoundLesson.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class Event;
class QWidget;
class DispatcherWidget;
class HomeButton;
class KanaGame;
class KanaView;
class LearnKana;
class PDownLoad;
class PanelHost;

class PControlData {
    struct Token {
    private:
        Token() = default;
        friend class PControlData;
    };

public:
    /// The only course type the app opens.
    static inline const QString COURSE_TYPE = QStringLiteral("dj");
    /// Action kinds of the balloon's buttons.
    static inline const QString LEARN = QStringLiteral("learn");
    static inline const QString PRACTISE = QStringLiteral("practise");
    /// Kinds of action besides the level types ("bookVideo", "book", "exam").
    static inline const QString CREATE_KANA_GAME = QStringLiteral("createKanaGame");
    static inline const QString NORMAL_CULTURE = QStringLiteral("normalCulture");
    static inline const QString LEARN_CULTURE = QStringLiteral("learnCulture");
    static inline const QString CULTURE_EXAM = QStringLiteral("cultureExam");
    static inline const QString BREAK_KANA_EXAM = QStringLiteral("breakKanaExam");
    /// Store key suffix of the road's scroll position (after the course type).
    static inline const QString V_POSITION = QStringLiteral("vPosition");

    explicit PControlData(Token);
    ~PControlData();
    static PControlData& getInstance();
    /// Forgets the controller and its state (tests; the next getInstance() makes a new one).
    static void resetForTests();

    /// Registers the road screen: a screen pushed without data gets {type: "dj"}; the course
    /// type is taken from the screen's data.
    void setHomeView(KanaView* view);
    /// Puts a level button into the table at its running number (`btnNum`).
    void addBtn(HomeButton* button);
    /// The button whose level carries the last-studied mark as the road is laid out.
    void setLasetBtn(HomeButton* button);
    /// The button registered under a running number, or null (none there, or gone).
    HomeButton* buttonAt(int btnNum) const;

    /// A balloon action: `button` is the level button whose balloon is open, `level` its
    /// record and `action` the action kind. With `skip` the break-through of the level
    /// before the tapped one opens. A sound level's action other than "learn" opens its
    /// matching game; a culture level's "learn" its lesson page, another action its exam
    /// (the first chapter's culture level opens its page for "learn" and nothing else).
    void decideData(HomeButton* button, const RoadLevel& level, const QString& action, bool skip = false);
    /// The level's sound, played when its balloon has opened (sound levels only).
    void playLoopKana(const RoadLevel& level);
    /// The loader's progress (0 to 1) while the overlay shows.
    void setRate(double rate);
    /// Cancels a running load (the overlay's cross, Back while it shows).
    void progresscloseEvent();
    /// Keeps the learner's recording (or none) with the current level and saves the store.
    void saveRecordData(const BytesPtr& buffer);
    /// Shows or hides the road screen's microphone notice.
    void setRecordPrivateSee(bool visible);
    /// The road screen is left: stops what plays and loads, forgets the last-studied button
    /// and the course type.
    void cleanAll();

    /// The store key of the road's scroll position: course type + "vPosition".
    QString positionKey() const { return _type + V_POSITION; }

    QPointer<KanaView> homeView;
    /// The course type ("dj" while a road screen is registered; "" after cleanAll()).
    QString _type;
    /// The road's buttons at the index of their running number.
    QList<QPointer<HomeButton>> btnArray;
    /// The button and the level of the current action.
    QPointer<HomeButton> homeBtn;
    RoadLevel localObj;
    /// The kind of the current action: "bookVideo", "book", "createKanaGame", "exam",
    /// "normalCulture", "learnCulture", "cultureExam", "breakKanaExam".
    QString nowType;
    /// The action the learner chose ("learn", "practise" or "").
    QString btnType;
    quint32 bookNum = 0;
    quint32 kanaNum = 0;
    /// The button that shows the last-studied mark.
    QPointer<HomeButton> lastBtn;
    /// An action is being opened: further actions are ignored until it is cleared.
    bool hasClick = false;
    /// The current action's load put the progress overlay up.
    bool isStart = false;
    /// The road's task lists, handed over when the road is built from its file; kept only.
    Value allTask;

    /// The road screen's play area, overlay and kept runs.
    PanelHost& host() { return *m_host; }
    /// The sound lesson loader (the PDownLoad singleton), its progress coming here.
    PDownLoad& download();
    /// The sound lesson screen in the play area, or null.
    LearnKana* learnKana() const;
    /// The matching game in the play area, or null.
    KanaGame* kanaGame() const;

    // Exercise runs. The practice run and the listen-and-record run of the open sound lesson
    // sit in areas of their own beside it: closed before their end they stay, out of view,
    // and go on where they were at the next opening; closed with their confirm button at
    // "完成" they are disposed. Both go when the sound lesson goes. The chapter exam and the
    // other full-screen runs open in the play area and are disposed at every close.

    /// Opens or resumes the practice run (letter selection) of a sound lesson.
    void openPractiseGroup(const SoundLesson& lesson);
    /// Opens or resumes the listen-and-record run of a sound lesson's example words.
    void openTest(const ArrayPtr& words);
    /// The end call of every phonetics run: a chapter exam (or culture exam) that reached its
    /// end without a wrong answer lights its level, marks its chapter passed, shows the
    /// trophy and moves the last-studied mark to it.
    void newControlBtn();
    /// The store key of a chapter exam's assembled sounds: language code + "phoneticExam" + n.
    static QString chapterExamKey(int examNum);
    /// Store keys of what the sound lesson assemblies gather, by sound lesson index: language
    /// code + "breakKana" / "kanaGame" / "kanaExam" / "kanaExamMp3" + index.
    static QString breakKanaKey(quint32 lessonIndex);
    static QString kanaGameKey(quint32 lessonIndex);
    static QString kanaExamKey(quint32 lessonIndex);
    static QString kanaExamMp3Key(quint32 lessonIndex);
    /// The store key of a sound's best game time: "kanaGame" + index + "score".
    static QString kanaGameScoreKey(quint32 lessonIndex);
    /// The sound exam of the current level: the first lines of the slide groups of the sound
    /// lessons from the level's `startNum` to the one before its own, gathered (or taken
    /// from the store) and stored; it then opens the chapter exam run. No road action
    /// reaches it.
    void creatKanaExam();

    QPointer<QWidget> practiseExamGroup;
    QPointer<QWidget> testGroup;
    /// A practice or listen-and-record run is sliding in: more requests for it are ignored.
    bool hasClickPractise = false;
    bool hasClickRecord = false;
    /// The sounds of the chapter exam being assembled or opened.
    ArrayPtr examPhoneticAc;
    /// The next chapter sound list to load for the assembly.
    quint32 phoneticStartNum = 0;
    /// The lines of a break-through.
    ArrayPtr breakKanaAc;
    /// The lines of the sound exam.
    ArrayPtr examKanaAc;
    ArrayPtr examKanaMp3Array;
    /// The lines of the matching game: {pre: lines of earlier lessons, now: of the level's}.
    ObjectPtr gameKanaObj;
    /// The items handed to the matching game.
    QList<LessonLine> kanaGameAc;
    /// The next sound lesson to load for the break-through, the game or the sound exam.
    quint32 nowKanaBreakNum = 0;

private:
    // Road actions.
    void playVideo();
    /// Asks the loader for a lesson of a kind, listening to it; false when the request
    /// names no lesson (then nothing is listened to and the road takes taps).
    bool requestLesson(quint32 index, unsigned kind);
    void openSoundLesson();
    void openKanaGame();
    void openChapterExam();
    void openCulture();
    void openBreakThrough(HomeButton* button);
    /// Nothing opens for the current action: an overlay and an area raised for it go away
    /// again, and the road takes taps.
    void openNothing();
    /// Lights the current level when it is not learned yet (and closes the balloon).
    void illuminateNoBtn();
    /// Moves the last-studied mark to the current button, keeps the scroll position and saves.
    void addLastBtn();
    void onCloseEvent(Event& e);

    // The sound lesson loader: its handshake and what its lesson opens.
    void listenToLoader();
    void stopListeningToLoader();
    void onDecideDown();
    void onStartLoad();
    void onNetDisconnect();
    void onLoadFinish();
    /// Stops the loader, stops listening to it and silences the shared player.
    void nowClean();
    /// The sound lesson screen for the lesson the loader published, in the play area.
    void openLearnKana();
    /// The culture lesson page of the list the loader published, in the play area.
    void openCulturePage();
    /// The panel just put into the play area for the current level: the level lights, the
    /// mark moves to it and the panel shows.
    void showLevelPanel();

    // Exercise runs.
    struct KeptRun;
    void openKeptRun(const KeptRun& run);
    void keptRunClosed(const KeptRun& run);
    /// Copies the screen metrics and the text table into the phonetics engine.
    static void engineSettings();
    /// Lessons of one kind loaded in turn, from `*index` up to `last`, each handed to
    /// `take` with its slide groups once published; `done` follows the last one.
    /// A lesson the chain cannot name opens nothing.
    struct LessonChain {
        unsigned kind;
        quint32* index;
        qint64 last;
        std::function<void(quint32 index, const ArrayPtr& slideGroups)> take;
        std::function<void()> done;
    };
    void loadChain(const std::shared_ptr<const LessonChain>& chain);
    /// The sound lessons from `first` to `last` (none when first > last), loaded in turn
    /// from nowKanaBreakNum on; the first line of every slide group of lesson i goes to
    /// take(i, line).
    void loadSoundLessons(quint32 first, qint64 last, std::function<void(quint32, const Value&)> take,
                          std::function<void()> done);
    void openPlayRun();
    /// What the sound lessons gave: nothing at all opens nothing and stores nothing.
    bool gathered(bool found, const char* what);
    void openGame();

    std::unique_ptr<PanelHost> m_host;
    QPointer<LearnKana> m_learnKana;
    QPointer<KanaGame> m_kanaGame;
    /// The loader took up the current request (it named a lesson: a load started or finished).
    bool m_loaderAnswered = false;
};
