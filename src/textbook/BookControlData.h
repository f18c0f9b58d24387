#pragma once
// The textbook course controller. The home view and the lesson list screens register with it,
// and a tapped lesson row hands it its entry. It turns the entry into what the row stands for:
// a video played in the list screen's player, a lesson that the loader restores or downloads
// and that then opens as its panel in the list screen's play area, the ask-a-teacher form, or
// (through the runs' own entry points) a unit test or an exercise run.
//
// Opening a lesson: the dispatch cancels whatever the loader was fetching, attaches the
// controller's five loader handlers and calls startDownLoad(); the loader answers inside that
// call with "decideDown", which the controller answers with loadClass(). A lesson the store
// holds complete reaches "loadFinish" still inside the tap, so it opens without the progress
// overlay; one that must be read or still misses files sends "startLoad" first, and the play
// area slides up with the overlay, whose bar follows setRate() until the panel is there.
//
// Closing: whatever the controller opened sends "closeEvent"; the play area slides down, and at
// the end of the slide its panel gets backClean() and is removed, the lesson's practice and
// record runs are released and the home view's wrong-answer badge is refreshed. Closing the
// progress overlay (its cross or Back) cancels the load the same way; the lesson keeps what it
// has fetched and resumes at its first missing file at the next tap. The steps on the play
// areas and the overlay are the course controllers' common panel host (PanelHost): one over
// the list screen, one over the home view's area of the wrong-answer test.
#include "core/records/ExamRequest.h"
#include "core/records/LessonEntry.h"
#include "core/records/UnitTestSource.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class BookDownLoad;
class ClassListView;
namespace Exam {
class ExamGroup;
}
class CustomIconItemRenderer;
class Event;
class LessonPanel;
class MoveEffect;
class PanelHost;
class ParlinoView;
class PlayGroup;
class QWidget;

class BookControlData {
    struct Token {
    private:
        Token() = default;
        friend class BookControlData;
    };

public:
    explicit BookControlData(Token);
    ~BookControlData();
    static BookControlData& getInstance();
    /// Forgets the controller and its state (tests; the next getInstance() makes a new one).
    static void resetForTests();

    /// The lesson list screen registered last; every list screen registers at its creation.
    void setHomeView(ClassListView* view);
    /// The home view, registered once at its creation.
    void setFHomeView(ParlinoView* view);

    /// A lesson row was tapped (mode "learn" from the row): cancels the running load,
    /// remembers the row and its entry, and opens what the entry's type stands for.
    void decideData(const LessonEntry& entry, const QString& mode, CustomIconItemRenderer* row);
    /// The loader's progress (0 to 1): moves the bar of the list screen's progress overlay
    /// while the overlay shows; otherwise nothing.
    void setRate(double rate);
    /// Cancels the current load (the progress overlay's cross and the list screen's Back):
    /// hides the overlay, stops the loader and slides the play area down.
    void progresscloseEvent();
    /// Shows or hides the list screen's microphone notice (the recorder, around the
    /// system's permission question).
    void setRecordPrivateSee(bool visible);
    /// The loader's cleanAll() plus the removal of the five loader handlers.
    void cleanAll();
    /// The wrong-answer panel has closed: hides it and shows the badge by the book's size.
    void closeFWrongView();

    /// Opens or brings back the practice run / the listen-and-record run of the open lesson
    /// (the lesson panels' caption buttons call them after stopping their own sound).
    void openPractiseGroup();
    void openRecordGroup();
    /// Opens the wrong-answer test on the home view (the wrong-answer panel's button).
    void startWrongExamTest();
    /// The runner's call at the end of every run.
    void controlExamState();
    /// Slides the get-the-book panel into the list screen's play area (no step calls it).
    void addBook();

    /// The shared player's volume for a lesson that has loaded: 4 for the word list of book
    /// 1, 0.7 for its pre-course words, 1 for every other lesson.
    static double volumeFor(const QString& type, quint32 bookNum);
    /// The grammar lesson ids, in the loader's order; they name the grammar exercise files.
    static const QStringList& grammerList();

    // A popped list screen stays registered until the next one replaces it; the guarded
    // pointers read as null once it is gone.
    QPointer<ClassListView> homeView;
    QPointer<ParlinoView> fHomeView;
    /// The entry of the last tapped row (a record of the stored home list).
    LessonEntry localObj;
    /// The row that was tapped; its star shows when the entry becomes seen.
    QPointer<CustomIconItemRenderer> iRender;
    /// The entry's type while something it opened is open; "wrongTest" during that test.
    QString nowType;
    /// The mode of the tap: "learn" or "practise".
    QString btnType;
    /// The entry's book position (1-based); the grammar page reads it.
    quint32 bookNum = 0;
    quint32 grammerNum = 0;
    /// Set while the play area went up together with the progress overlay for this load.
    bool isStart = false;
    /// The practice and listen-and-record runs kept for the open lesson (set by the runs;
    /// released when the lesson panel closes).
    QPointer<QWidget> practiseExamGroup;
    QPointer<QWidget> recordExamGroup;
    /// Set while the practice or record area slides up: further taps are ignored.
    bool hasClickPractise = false;
    bool hasClickRecord = false;
    /// The engine's item type when the practice run was last closed.
    QString preClosePractiseType;
    /// The source of a grammar practice run: {grammerExam: {ac: the exercise file, num}}.
    Value grammerExamData;

    // The unit test's data, gathered once per book (kept in the store under "examData" and
    // the book number).
    UnitTestSource examData;
    /// The parts still to gather, in order, and the part being gathered.
    QStringList examType;
    QString nowExamType;
    /// The verbs practice page the test takes its verb items from.
    unsigned examVerbNum = 0;
    /// The break-through record {exam, word, book, verbs}; null until it is assembled.
    Value breakData;
    /// Gathers the break-through record: the exercise files "XML/Exam/" + n + ".xml" from the
    /// book number down, then the word list, the text lesson and a verbs page (no step
    /// calls it).
    void creatBreakData();

    /// The store key of a book's unit-test data.
    static QString examDataKey(quint32 book);
    /// The verbs practice page of a book's unit test: the book number up to book 20, else a
    /// page drawn from 10 to 19.
    static unsigned examVerbsNumber(quint32 book);
    /// The grammar exercise file of a grammar entry ("" past the grammar id list).
    static QString grammerExamFile(quint32 grammerNum);
    /// The request of a listen-and-record run: type "recordUi", the lesson type followed by
    /// its book number (and, for a lesson after the first of its type in its book, "_" and
    /// its place among them, from 2).
    static ExamRequest recordRequest(const QString& type, quint32 book, int earlier = 0);
    /// The request of a practice run of the open lesson: its entry; for a lesson after the
    /// first of its type in its book, a request whose book number carries its place ("1_2").
    ExamRequest practiseRequest() const;
    /// How many lessons of the open lesson's type come before it in its book's list.
    int sameTypeBefore() const;

    /// The loader singleton, with its progress handed to setRate().
    BookDownLoad& download();

private:
    // Dispatch.
    void playListVideo();
    void openAskTeacher();
    /// Puts a panel piece (a form) into the list screen's play area and slides it in; it
    /// closes on its "closeEvent".
    void openPanelPiece(const QString& name);
    void openUnitTest();
    void openBreakExam();

    // Runs.
    /// Copies the screen metrics, the layout class and the text table into the engine.
    static void prepareEngine();
    /// A new runner in an area, sized to its screen, that calls controlExamState() at its end.
    Exam::ExamGroup* makeRunner(QWidget* area, QWidget* screen);
    void onPractiseClose(Exam::ExamGroup* runner);
    /// Slides a kept run's area up; `sliding` is cleared when it is up.
    void slideKeptUp(MoveEffect* up, bool& sliding);
    void onRecordClose(Exam::ExamGroup* runner);
    /// Starts the practice run of the open lesson by its type (false: it stays empty).
    void startPractise(Exam::ExamGroup* runner);

    // The unit test's and the break-through data assembly.
    void examStep();
    void onExamLoadFinish();
    void onExamStartLoad();
    void onExamLoadFailed();
    /// Stops a running assembly: its part stops listening, nothing is stored.
    void stopAssembly();
    /// Loads one lesson for the assembly; its "loadFinish" fills the part.
    void loadExamPart(unsigned number, unsigned kind, double rateOffset);
    bool m_breakAssembly = false;
    void addLoaderHandlers();
    void removeLoaderHandlers();

    // Loader handlers.
    void onDecideDown();
    void onStartLoad();
    void onLoadFinish();
    void onNetDisconnect();
    void onStopDownLoad() {}

    // Completion and close.
    LessonPanel* createPanel();
    void gotoExam();
    void addLastBtn();
    void onCloseEvent(Event& e);
    void refreshBadge();

    /// The list screen's play area (with the kept runs' areas) and overlay, and the home
    /// view's play area.
    std::unique_ptr<PanelHost> m_list;
    std::unique_ptr<PanelHost> m_home;
};
