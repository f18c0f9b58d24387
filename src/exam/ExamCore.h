#pragma once
// What the two exam engines (textbook and phonetics) have in common: the class-wide
// settings, the run state and its counters, the bindings to the runner and to the pages, the
// per-page answer state, and the entry of every run, generateExamAc, which takes a run's
// list from the store when it is cached there or builds it and caches it. An engine says
// through the policy hooks how its runs are keyed, built and stored. It implements the
// interface its pages talk to (IExamEngine); the engine gives it its sound player.
#include "core/Config.h"
#include "core/Random.h"
#include "core/Store.h"
#include "core/records/ExamRequest.h"
#include "core/records/ExamResult.h"
#include "core/records/ExerciseItem.h"
#include "exam/EngineSettings.h"
#include "exam/ExamSeams.h"
#include "exam/IExamEngine.h"
#include "exam/ListBuilder.h"
#include "exam/WrongBook.h"

#include <functional>

namespace Exam {

/// Releases the microphone recorder when a chat page is forgotten; set by the code that
/// owns the recorder.
inline std::function<void()>& recorderRelease() {
    static std::function<void()> hook;
    return hook;
}

template <class Engine> class ExamCore : public EngineSettings<Engine>, public IExamEngine, public ListCache {
public:
    ExamCore(const ExamCore&) = delete;
    ExamCore& operator=(const ExamCore&) = delete;
    ~ExamCore() override = default;

    // Run state.
    /// The item list of the run in progress (for a wrong-answer test, the book itself).
    ArrayPtr examData = Array::create();
    unsigned allExamNum = 0;
    /// The request of the run in progress.
    ExamRequest partentObj;
    /// The current streak of right answers, and the best since the engine was created.
    unsigned continueRight = 0;
    unsigned maxContinueRight = 0;
    bool isBreakExam = false;
    bool isBreakFail = false;
    /// The result record; null until the first run starts.
    ExamResult examAcData;
    WrongBook wrongAc;
    /// The verb page's fields, in row order.
    QList<IVerbField*> typeBtnArray;
    IExamRunner* examGroup = nullptr;
    IExamResultBar* resultGroup = nullptr;
    /// The item of the page bound for judging.
    ExerciseItem examAc;

    // The list builder's state.
    QString saveType;
    std::function<void()> startExamFunction;
    ArrayPtr removeWrongArray = Array::create();
    ListBuilder builder;
    ArrayPtr hasPractiseWordArray() const { return builder.hasPractiseWordArray; }

    // Per-page answer state, kept for the judge.
    Value answerData;
    unsigned arrayNum = 0;
    ArrayPtr arrayAc;
    unsigned allArrayNum = 0;
    QString lastAnswer;
    IPairTile* preMatchBtn = nullptr;
    unsigned matchNum = 0;
    unsigned matchAllNum = 0;
    bool isMatchOver = true;
    bool continueMatchTrue = true;
    IVerbField* preTypeBtn = nullptr;
    unsigned hasTypeNum = 0;
    IWordField* preTypeWordBtn = nullptr;

    SettingValues& settings() override { return EngineSettings<Engine>::s_values; }

    /// The counters; every store shows both in the bound runner's progress bar.
    unsigned rightNum() const override { return m_rightNum; }
    void setRightNum(unsigned n) {
        m_rightNum = n;
        showCounts();
    }
    unsigned wrongNum() const override { return m_wrongNum; }
    void setWrongNum(unsigned n) {
        m_wrongNum = n;
        showCounts();
    }

    /// Binds a runner and its result bar again after it was closed before its end; the
    /// run, its counters and the page state go on as they were.
    void reopenExam(IExamRunner* runner, const QString& type) {
        bindRunner(runner);
        Engine::setLocalExamType(type);
    }
    /// A runner that goes away: the engine stops calling it.
    void releaseRunner(IExamRunner* runner) {
        if (runner && runner == examGroup) {
            examGroup = nullptr;
            resultGroup = nullptr;
        }
    }

    /// The page of a kind that is bound now, or null.
    ExercisePage* boundPage(PageKind kind) const override { return m_bound[int(kind)]; }
    void bindPage(ExercisePage* page) override {
        if (page) m_bound[int(page->pageKind())] = page;
    }

    void clearTypeBtns() override { typeBtnArray.clear(); }
    void addTypeBtn(IVerbField* field) override {
        if (field) typeBtnArray.append(field);
    }

    /// Forgets the engine's hold on a page that is being cleaned, by its kind.
    void cleanAll(ExercisePage* page) override {
        if (!page) return;
        switch (page->pageKind()) {
        case PageKind::Choice:
        case PageKind::WordMeaning:
        case PageKind::SoundPairing:
        case PageKind::HandWriting:
            break;
        case PageKind::Pairing:
            preMatchBtn = nullptr;
            break;
        case PageKind::VerbFill:
            preTypeBtn = nullptr;
            break;
        case PageKind::WordFill:
            preTypeWordBtn = nullptr;
            break;
        case PageKind::Ordering:
            arrayNum = 0;
            lastAnswer.clear();
            allArrayNum = 0;
            break;
        case PageKind::Chat:
            // The last bubble keeps its recording; every other recording is let go.
            if (auto* chat = dynamic_cast<IChatPage*>(page)) {
                const QList<IChatBubble*> bubbles = chat->soundGroupBubbles();
                for (int i = 0; i + 1 < bubbles.size(); ++i) {
                    IChatBubble* b = bubbles.at(i);
                    if (!b || !b->recordBtype()) continue;
                    b->recordBtype()->clear();
                    b->setRecordBtype(nullptr);
                }
            }
            break;
        }
        // A binding is dropped only when it is this page: a page of the same kind may
        // already be bound in its place.
        if (m_bound[int(page->pageKind())] == page) m_bound[int(page->pageKind())] = nullptr;
        if (page->pageKind() == PageKind::Chat && recorderRelease()) recorderRelease()();
    }

    /// Starts a run: resets the run state, then takes the run's list from the store when
    /// it is cached there (unchanged, with whatever earlier runs changed in it), or builds
    /// it from the source and caches it. `ready` is called once, before this returns, when
    /// `examData` holds the list. A request that no builder takes, or a source without
    /// the parts its run type needs, is refused: false, an empty list, no call of `ready`.
    bool generateExamAc(const ExamRequest& request, const ExamSource& source, std::function<void()> ready) {
        continueRight = 0;
        partentObj = request;
        const QString type = request.type();
        Engine::startExamType = type;
        isBreakFail = false;
        beginRun(type);
        startExamFunction = std::move(ready);

        saveType = cacheKey(request);
        if (!saveType.isEmpty()) {
            if (ArrayPtr stored = cachedList(saveType)) {
                reuseList(type, stored);
                startWith(stored);
                return true;
            }
        }
        ArrayPtr list = buildList(type, request, source);
        if (!list) {
            examData = Array::create();
            allExamNum = 0;
            saveType.clear();
            return false;
        }
        if (!saveType.isEmpty()) storeList(saveType, list);
        startWith(list);
        return true;
    }

    /// A quick test from a loaded exercise file: its questions, cached under the current
    /// key, then topped up from the cached practice lists of the book.
    void completeEvent(const Value& document) {
        auto items = Array::create();
        builder.createExamAc(document, items);
        if (!saveType.isEmpty()) storeList(saveType, items);
        generateExamTestAc(items);
    }

    /// Two sentences and (18 - questions) items of the word list, drawn at random from
    /// copies of the cached lists of the request's book, with a copy of the questions; the
    /// whole list is shuffled.
    void generateExamTestAc(const ArrayPtr& chooseItems) {
        ArrayPtr list = ListBuilder::copyData(Value(chooseItems)).toArray();
        if (!list) list = Array::create();
        const QString n = partentObj.bookNum();
        auto drawInto = [&](const QString& key, int count) {
            const ArrayPtr cached = cachedList(key);
            if (!cached) return;
            const ArrayPtr copy = ListBuilder::copyData(Value(cached)).toArray();
            for (; count > 0 && !copy->isEmpty(); --count)
                list->append(copy->takeAt(Random::below(copy->size())));
        };
        drawInto(QStringLiteral("book") + n, 2);
        drawInto(QStringLiteral("word") + n, 18 - (chooseItems ? chooseItems->size() : 0));
        ListBuilder::randomArrayAc(list);
        startWith(list);
    }

    // ListCache: a stored value that is not a list of items counts as absent.
    ArrayPtr cachedList(const QString& key) override {
        const Value stored = Config::per().getProperty(key);
        return isItemList(stored) ? stored.toArray() : nullptr;
    }
    void putList(const QString& key, const ArrayPtr& list) override { storeList(key, list); }

protected:
    explicit ExamCore(ListBuilder::Options options) : builder(options) {}

    // Policy hooks.
    /// Sets the run flags (the class-wide `isExam`, and `isBreakExam`) for a new run.
    virtual void beginRun(const QString& type) = 0;
    /// The cache key of a run, or "" when the run is neither looked up nor stored.
    virtual QString cacheKey(const ExamRequest& request) const = 0;
    /// Builds the list of a run, or null when the request is refused.
    virtual ArrayPtr buildList(const QString& type, const ExamRequest& request, const ExamSource& source) = 0;
    /// Puts a list into the store (and saves, when the engine saves after every change).
    virtual void storeList(const QString& key, const ArrayPtr& list) = 0;
    /// A cached list is about to be reused.
    virtual void reuseList(const QString& type, const ArrayPtr& list) {}

    void bindRunner(IExamRunner* runner) {
        examGroup = runner;
        resultGroup = runner ? runner->resultGroup() : nullptr;
    }

private:
    void startWith(const ArrayPtr& list) {
        examData = list;
        allExamNum = unsigned(list->size());
        if (auto ready = startExamFunction) ready(); // a copy: the call may start another run
    }
    void showCounts() {
        if (examGroup) examGroup->setAnswerState(m_rightNum, m_wrongNum);
    }

    unsigned m_rightNum = 0;
    unsigned m_wrongNum = 0;
    ExercisePage* m_bound[kPageKinds] = {};
};

} // namespace Exam
