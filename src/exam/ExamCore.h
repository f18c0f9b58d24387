#pragma once
// What the two exam engines (textbook and phonetics) have in common: the class-wide
// settings, the run state and its counters, the bindings to the runner and to the pages, the
// per-page answer state, and the entry of every run, generateExamAc, which takes a run's
// list from the store when it is cached there or builds it and caches it. An engine says
// through the policy hooks how its runs are keyed, built and stored. It implements the
// interface its pages talk to (IExamEngine); the engine gives it its sound player.
#include "core/Config.h"
#include "core/Random.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/ExamRequest.h"
#include "core/records/ExamResult.h"
#include "core/records/ExerciseItem.h"
#include "core/records/LessonLine.h"
#include "core/records/MatchTile.h"
#include "exam/EngineSettings.h"
#include "exam/ExamSeams.h"
#include "exam/IExamEngine.h"
#include "exam/ListBuilder.h"
#include "exam/OrderJudge.h"
#include "exam/RunType.h"
#include "exam/RunnerCore.h"
#include "exam/WrongBook.h"
#include "shell/RecordMic.h"
#include "shell/SoundPlayerCore.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace Exam {

/// Releases the microphone recorder when a chat page is forgotten (tests replace it).
inline std::function<void()>& recorderRelease() {
    static std::function<void()> hook = [] {
        if (RecordMic::exists()) RecordMic::getInstance().cleanAll();
    };
    return hook;
}

template <class Engine>
class ExamCore : public EngineSettings<Engine>, public IExamEngine, public IRunEngine, public ListCache {
public:
    /// The engine, created on first use.
    static Engine& getInstance() { return Singleton<Engine>::get(Token{}); }
    /// Forgets the engine and its class-wide settings (tests: every case has a fresh store).
    static void resetForTests() {
        Singleton<Engine>::reset();
        EngineSettings<Engine>::resetSettings();
    }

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
    /// Ordering: the text of the tile tapped last.
    QString lastTileText;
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
    /// run, its counters and the page state go on as they were. When another runner was
    /// bound in between, the run state that runner took over is its own: the reopened one
    /// gets back the state it kept when it lost the engine.
    void reopenExam(IExamRunner* runner, const QString& type) {
        std::shared_ptr<void> kept = runner ? runner->takeKeptRun() : nullptr;
        bindRunner(runner);
        if (kept) restoreRun(*std::static_pointer_cast<RunState>(kept));
        Engine::setLocalExamType(type);
        showCounts();
    }
    // IRunEngine: what the runner panel asks of its engine.
    bool generate(const ExamRequest& request, const ExamSource& source,
                  std::function<void()> ready) override {
        return generateExamAc(request, source, std::move(ready));
    }
    void confirm(const QString& label) override { estimateExam(label); }
    IExamEngine& pageEngine() override { return *this; }
    unsigned runRate() const override { return getExamRate(); }
    ArrayPtr runList() const override { return examData; }
    void showPage(ExercisePage* page, const QString& type) override {
        getPresentExam(page);
        Engine::setLocalExamType(type);
    }
    void showType(const QString& type) override { Engine::setLocalExamType(type); }
    QString displayDirection() const override { return Engine::localPractise; }
    bool runIsTest() const override { return Engine::isExam; }
    bool runBreakFailed() const override { return isBreakFail; }
    unsigned streak() const override { return continueRight; }
    QString runText(const char* key) const override { return examText(key); }
    void playSound(const Value& what) override { player().playMp3(what); }

    /// A runner that goes away: the engine stops calling it.
    void releaseRunner(IExamRunner* runner) override {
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

    // Judging. The runner binds each page as it becomes current; the pages report answers;
    // the confirm button sends its label to estimateExam.

    /// Texts of the text table's section "exam".
    static QString examText(const char* key) {
        return Engine::language.text(QStringLiteral("exam"), QString::fromLatin1(key));
    }

    /// Binds the page that is now current and sets up its answer state.
    void getPresentExam(ExercisePage* page) {
        if (!page) return;
        bindPage(page);
        switch (page->pageKind()) {
        case PageKind::Ordering:
            arrayNum = 0;
            lastTileText.clear();
            if (auto* p = dynamic_cast<IOrderingPage*>(page)) {
                arrayAc = p->rightAc();
                allArrayNum = arrayAc ? unsigned(arrayAc->size()) : 0;
                lastAnswer = allArrayNum ? arrayAc->at(int(allArrayNum) - 1).toText() : QString();
            }
            examAc = page->examAc();
            break;
        case PageKind::WordMeaning:
        case PageKind::Choice:
            if (auto* p = dynamic_cast<IChoicePage*>(page)) p->setOptionsTakeTaps(true);
            examAc = page->examAc();
            break;
        case PageKind::Chat:
            break;
        case PageKind::Pairing:
        case PageKind::SoundPairing:
            continueMatchTrue = true;
            matchNum = 0;
            isMatchOver = false;
            preMatchBtn = nullptr;
            examAc = page->examAc();
            matchAllNum = unsigned(qMax(0, examAc.allNum()));
            break;
        case PageKind::VerbFill:
            hasTypeNum = 0;
            preTypeBtn = typeBtnArray.isEmpty() ? nullptr : typeBtnArray.first();
            if (preTypeBtn) preTypeBtn->setFieldState(QStringLiteral("select"));
            examAc = page->examAc();
            break;
        case PageKind::WordFill:
            preTypeWordBtn = nullptr;
            if (auto* p = dynamic_cast<IWordFillPage*>(page)) preTypeWordBtn = p->fillBtn();
            if (preTypeWordBtn) preTypeWordBtn->setFieldState(QStringLiteral("select"));
            examAc = page->examAc();
            break;
        case PageKind::HandWriting:
            examAc = page->examAc();
            break;
        }
        pagePresented(page);
    }

    /// An option chosen, a recording, or "noRecord" (silent reading).
    void upAnswer(const Value& answer) override {
        const QString type = Engine::localExamType();
        if (type == QLatin1String("wordPractise") || type == QLatin1String("choose")) {
            answerData = answer;
        } else if (isChatType(type)) {
            if (auto* chat = dynamic_cast<IChatPage*>(boundPage(PageKind::Chat))) {
                if (answer.isBytes())
                    chat->addSound(answer.toBytes());
                else
                    chat->addPartenSound();
            }
        } else if (isPairType(type)) {
            return;
        }
        setBar(QStringLiteral("select"));
    }

    /// A tile of an ordering page's pool: a copy of it goes into the answer rows.
    void upAnswer(IOrderTile* tile) override {
        const QString type = Engine::localExamType();
        if (!tile || (type != QLatin1String("array") && type != QLatin1String("wordArray"))) return;
        auto* page = dynamic_cast<IOrderingPage*>(boundPage(PageKind::Ordering));
        if (!page) return;
        lastTileText = tile->buttonText();
        answerData = tile->acObj();
        page->decideAddElement(PlacedTile{tile->buttonText(), tile->acObj(), tile});
        ++arrayNum;
        setBar(QStringLiteral("select"));
    }

    /// A placed copy tapped: it goes back to its tile in the pool.
    void resetArrayAnswer(IOrderTile* tile) override {
        auto* page = dynamic_cast<IOrderingPage*>(boundPage(PageKind::Ordering));
        if (!tile || !page || arrayNum == 0) return;
        --arrayNum;
        page->resetArryAnswer(tile);
        tile->setTileState(QStringLiteral("noSelect"));
        if (arrayNum == 0) setBar(QStringLiteral("disable"));
    }

    /// The pairing step: a tile tapped on a pairing page.
    void upAnswer(IPairTile* tile) override {
        if (!tile || !isPairType(Engine::localExamType()) || isMatchOver) return;
        const bool soundPage = Engine::localExamType() == QLatin1String("matchSound");
        IPairTile* pending = preMatchBtn;
        if (tile == pending) {
            tile->setTileState(QStringLiteral("normal"));
            preMatchBtn = nullptr;
            return;
        }
        if (!pending) {
            preMatchBtn = tile;
            tile->setTileState(QStringLiteral("select"));
        } else if (pending->column() == tile->column()) {
            pending->setTileState(QStringLiteral("normal"));
            tile->setTileState(QStringLiteral("select"));
            preMatchBtn = tile;
        } else if (tile->btnData().rightStr() == pending->btnData().rightStr()) {
            tile->showEffect(QStringLiteral("rightSelect"));
            pending->showEffect(QStringLiteral("rightSelect"));
            player().playMp3(QStringLiteral("Asset/music/clean.mp3"));
            const MatchTile d = tile->btnData();
            if (pairFoundPlaysLine() && d.data() && d.rightStr() != LessonLine(d.data()).eSub())
                player().playMp3(d.data());
            ++matchNum;
            preMatchBtn = nullptr;
            pairingOver();
        } else {
            tile->showEffect(QStringLiteral("wrongSelect"));
            pending->showEffect(QStringLiteral("wrongSelect"));
            if (mismatchBlocks(soundPage)) {
                if (examGroup) examGroup->setNoClickRectVisible(true);
                recordWrong();
                return;
            }
            setWrongNum(m_wrongNum + 1);
            continueMatchTrue = false;
            preMatchBtn = nullptr;
            pairingOver();
        }
        playTap(tile, soundPage);
    }

    /// A verb field tapped before its item is judged.
    void setTypebtn(IVerbField* field) override {
        if (!field || field == preTypeBtn) return;
        if (preTypeBtn) preTypeBtn->setFieldState(QStringLiteral("normal"));
        preTypeBtn = field;
        field->setFieldState(QStringLiteral("select"));
    }
    void showTypeTips(bool show) override {
        if (preTypeBtn) preTypeBtn->controlTips(show);
    }
    /// A key of the letter keyboard.
    void typeIn(const QString& key) override {
        const bool wordPage = Engine::localExamType() == QLatin1String("fillWord");
        IFillField* field = wordPage ? static_cast<IFillField*>(preTypeWordBtn) : preTypeBtn;
        if (!field || (!wordPage && Engine::localExamType() != QLatin1String("fillVerbs"))) return;
        const QString before = field->resultTxt();
        QString text = before;
        if (key == QLatin1String("del")) {
            text.chop(1);
        } else if (key == examText("h")) {
        } else if (key == QLatin1String(" ")) {
            if (text.isEmpty() || text.endsWith(u' ')) return;
            text += key;
        } else if (key == QStringLiteral("←┘")) {
            if (!wordPage) selectNextField();
            return;
        } else {
            text += key;
        }
        if (!wordPage) {
            if (before.isEmpty() && !text.isEmpty()) ++hasTypeNum;
            if (!before.isEmpty() && text.isEmpty() && hasTypeNum > 0) --hasTypeNum;
        }
        field->setResultTxt(text);
        // Confirm waits for every field of the group, however many it has.
        const bool ready =
            wordPage ? !text.isEmpty() : hasTypeNum >= unsigned(typeBtnArray.size()) && hasTypeNum > 0;
        setBar(ready ? QStringLiteral("select") : QStringLiteral("disable"));
    }

    /// The confirm button's label: judge, go on, finish or take the streak card away.
    void estimateExam(const QString& label) {
        const QString type = Engine::localExamType();
        if (label == examText("b")) {
            judge(type);
            if (examGroup) examGroup->creatOtherExam();
        } else if (label == examText("e") || label == examText("f")) {
            player().stopMp3Sound();
            setBar(QStringLiteral("disable"));
            if (isPairType(type) && !isMatchOver) {
                if (examGroup) examGroup->setNoClickRectVisible(false);
                return;
            }
            if (isChatType(type)) {
                if (examGroup) examGroup->addNextSound();
                return;
            }
            if (examGroup) examGroup->gotoNextExam();
        } else if (label == examText("gg")) {
            recordFinish();
            if (examGroup) examGroup->closeExam();
        } else if (label == examText("k")) {
            if (examGroup) examGroup->removeCelebrate();
        }
    }

    /// The rate of the run so far (the engine's own scale).
    virtual unsigned getExamRate() const = 0;

protected:
    // Judging hooks (the two engines differ here).
    /// A found pair also plays its line when its key is not the line's French text.
    virtual bool pairFoundPlaysLine() const { return true; }
    /// A mismatch blocks the page and is recorded as a wrong result (else it is counted and
    /// pairing goes on).
    virtual bool mismatchBlocks(bool soundPage) const { return !soundPage; }
    /// Every mismatch of a pairing item counts (else only its first).
    virtual bool countsEveryMismatch() const { return isBreakExam; }
    /// The run has failed after a wrong answer.
    virtual bool breakFailed() const = 0;
    /// "完成" pressed: what the result record keeps.
    virtual void recordFinish() {}
    /// Judges an item type of the engine's own; false when the type is not one of them.
    virtual bool judgeOther(const QString& type) { return false; }
    /// A page became current and its answer state is set up.
    virtual void pagePresented(ExercisePage* page) {}
    /// A wrong item: put it into the wrong-answer book (when the engine keeps one).
    virtual void addWrongItem(const ExerciseItem& item) = 0;

    static bool isChatType(const QString& t) {
        return t == QLatin1String("listenRecord") || t == QLatin1String("recordListen");
    }
    static bool isPairType(const QString& t) {
        return t == QLatin1String("match") || t == QLatin1String("matchSound");
    }
    static bool isPairItem(const QString& t) {
        return t == QLatin1String("match") || t == QLatin1String("matchSound") ||
               t == QLatin1String("wordMatch");
    }

    void setBar(const QString& state) {
        if (resultGroup) resultGroup->setCurrentState(state);
    }

    void judge(const QString& type) {
        if (judgeOther(type)) return;
        if (type == QLatin1String("array")) {
            checkArray();
        } else if (type == QLatin1String("wordPractise") || type == QLatin1String("choose")) {
            if (auto* p = dynamic_cast<IChoicePage*>(boundChoice(type))) p->setOptionsTakeTaps(false);
            const ObjectPtr chosen = answerData.toObject();
            recordResult(chosen && chosen == examAc.rightAc());
        } else if (type == QLatin1String("wordArray")) {
            checkWordArray();
        } else if (type == QLatin1String("fillVerbs")) {
            checkVerbs();
        } else if (type == QLatin1String("fillWord")) {
            recordResult(preTypeWordBtn && preTypeWordBtn->check());
        }
    }

    void recordResult(bool right) {
        if (right)
            recordRight();
        else
            recordWrong();
    }

    void recordRight() {
        setBar(QStringLiteral("right"));
        setRightNum(m_rightNum + 1);
        player().playMp3(QStringLiteral("Asset/Exam/right.mp3"));
        ++continueRight;
        if (continueRight > maxContinueRight) {
            maxContinueRight = continueRight;
            if (!examAcData.isNull()) examAcData.setContinueRight(maxContinueRight);
        }
        if (Engine::startExamType == RunType::WRONG_TEST && examAc.isWrong()) {
            if (!isPairItem(examAc.type()) || continueMatchTrue) examAc.setIsWrong(false);
        }
    }

    void recordWrong(unsigned fields = 1) {
        setBar(QStringLiteral("wrong"));
        if (isPairItem(examAc.type())) {
            QString explain;
            if (preMatchBtn) {
                const MatchTile d = preMatchBtn->btnData();
                if (d.data()) player().playMp3(d.data());
                explain = d.right();
            }
            if (resultGroup) resultGroup->setExplain(explain);
            preMatchBtn = nullptr;
            if (countsEveryMismatch() || continueMatchTrue) setWrongNum(m_wrongNum + 1);
            continueMatchTrue = false;
        } else {
            setWrongNum(m_wrongNum + (isBreakExam ? fields : 1));
            if (resultGroup)
                resultGroup->setExplain(
                    Engine::localExamType() == QLatin1String("fillVerbs") ? QString() : examAc.right());
        }
        continueRight = 0;
        if (isBreakExam && breakFailed()) isBreakFail = true;
        if (!isBreakExam && !examAc.isNull() && !examAc.isWrong()) addWrongItem(examAc);
    }

private:
    ExercisePage* boundChoice(const QString& type) const {
        return boundPage(type == QLatin1String("choose") ? PageKind::Choice : PageKind::WordMeaning);
    }
    /// After a pair step: when every pair is found, the next page is built and the item
    /// counts right.
    void pairingOver() {
        if (matchNum < matchAllNum) return;
        isMatchOver = true;
        if (examGroup) examGroup->creatOtherExam();
        recordRight();
    }
    void playTap(IPairTile* tile, bool soundPage) {
        const MatchTile d = tile->btnData();
        if (soundPage) {
            if (tile->isSound() && d.data()) player().playMp3(LessonLine(d.data()).mp3());
        } else if (d.data() && d.text() == LessonLine(d.data()).eSub()) {
            player().playMp3(d.data());
        }
    }
    void selectNextField() {
        if (!preTypeBtn || typeBtnArray.isEmpty()) return;
        IVerbField* next = nullptr;
        for (IVerbField* f : typeBtnArray) // the field after the selected one by btnNum
            if (f->btnNum() > preTypeBtn->btnNum() && (!next || f->btnNum() < next->btnNum())) next = f;
        if (!next)
            for (IVerbField* f : typeBtnArray)
                if (!next || f->btnNum() < next->btnNum()) next = f;
        if (!next || next == preTypeBtn) return;
        preTypeBtn->setFieldState(QStringLiteral("normal"));
        preTypeBtn = next;
        next->setFieldState(QStringLiteral("select"));
    }
    static QList<PlacedTile> placedInOrder(IOrderingPage* page) {
        return Exam::placedInOrder(page->answerRows());
    }
    void checkArray() {
        auto* page = dynamic_cast<IOrderingPage*>(boundPage(PageKind::Ordering));
        if (!page) return recordWrong();
        page->setTakesTaps(false);
        QStringList solution;
        if (arrayAc)
            for (const Value& v : arrayAc->items())
                solution.append(v.toText());
        if (!orderIsRight(OrderAnswer{lastTileText, arrayNum, page->answerRows()}, solution))
            return recordWrong();
        recordRight();
    }
    void checkWordArray() {
        auto* page = dynamic_cast<IOrderingPage*>(boundPage(PageKind::Ordering));
        if (!page) return recordWrong();
        page->setTakesTaps(false);
        const bool toCn = Engine::localPractise == QLatin1String("wordToCn");
        QString joined;
        for (const PlacedTile& t : placedInOrder(page)) {
            const LessonLine word(t.acObj.toObject());
            joined += (toCn ? word.eSub() : word.cSub()) + u',';
        }
        const QString prompt = page->promptText();
        recordResult(!prompt.isEmpty() && joined.contains(prompt));
    }
    void checkVerbs() {
        if (auto* p = dynamic_cast<IVerbPage*>(boundPage(PageKind::VerbFill))) p->collapseKeyboard();
        unsigned wrongFields = 0;
        for (IVerbField* f : typeBtnArray)
            if (!f->check()) ++wrongFields;
        if (wrongFields == 0)
            recordRight();
        else
            recordWrong(wrongFields);
    }

public:
    /// Starts a run: resets the run state, then takes the run's list from the store when
    /// it is cached there (unchanged, with whatever earlier runs changed in it), or builds
    /// it from the source and caches it. `ready` is called once, before this returns, when
    /// `examData` holds the list. A request that no builder takes, or a source without
    /// the parts its run type needs, is refused: false, an empty list, no call of `ready`.
    bool generateExamAc(const ExamRequest& request, const ExamSource& source, std::function<void()> ready) {
        keepBoundRun(); // the runner bound now keeps its run before this one replaces it
        continueRight = 0;
        partentObj = request;
        const QString type = request.type();
        Engine::startExamType = type;
        isBreakFail = false;
        isMatchOver = true;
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
        drawInto(RunType::BOOK + n, 2);
        drawInto(RunType::WORD + n, 18 - (chooseItems ? chooseItems->size() : 0));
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
    /// Only getInstance() makes an engine.
    struct Token {
        explicit Token() = default;
    };
    explicit ExamCore(ListBuilder::Options options) : builder(options) {}

    /// A new empty result record, and both counters 0.
    void newResult() {
        examAcData = ExamResult::create();
        setRightNum(0);
        setWrongNum(0);
    }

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
    /// The word list of a "word" or "preWord" run is shuffled before its items are made.
    virtual bool shuffleWordsFirst(const ExamRequest& request) const { return false; }

    /// The builders both engines run alike: sentence ordering ("book"), word items ("word",
    /// "preWord"), verb groups ("verbs"), the phonetics page chat ("phoneticUi"), the unit
    /// test ("exam"), the break-through run ("breakExam") and the wrong-answer test. Null
    /// when the source lacks what the run type needs; nullopt for any other run type.
    std::optional<ArrayPtr> buildShared(const QString& type, const ExamRequest& request,
                                        const ExamSource& source) {
        auto out = Array::create();
        if (type == RunType::WRONG_TEST) {
            removeWrongArray = Array::create();
            return wrongAc.list(); // the live book, not a copy
        }
        if (type == RunType::EXAM) {
            if (!ListBuilder::isUnitTestSource(source)) return ArrayPtr();
            builder.generateTestExamAc(out, source, *this);
            return out;
        }
        if (type == RunType::BREAK_EXAM) {
            // The controller may open the run before its break-through record is assembled.
            if (!ListBuilder::isBreakSource(source)) return ArrayPtr();
            builder.hasPractiseWordArray->clear();
            builder.generateSkipAc(out, source);
            return out;
        }
        const bool lineRun = type == RunType::BOOK || type == RunType::WORD || type == RunType::PRE_WORD ||
                             type == RunType::VERBS || type == RunType::PHONETIC_UI;
        if (!lineRun) return std::nullopt;
        if (!source.isArray()) return ArrayPtr();
        if (type == RunType::BOOK) {
            const ArrayPtr lines = ListBuilder::copyData(source).toArray();
            builder.generateArrayPractiseAc(lines);
            return lines;
        }
        if (type == RunType::VERBS) {
            builder.generateMatchAc(out, source.toArray()); // changes no line: no copy
            return out;
        }
        if (type == RunType::PHONETIC_UI) {
            builder.generateSoundAc(ListBuilder::copyData(source).toArray(), out, type);
            return out;
        }
        builder.hasPractiseWordArray->clear();
        const ArrayPtr words = ListBuilder::copyData(source).toArray();
        if (shuffleWordsFirst(request)) ListBuilder::randomArrayAc(words);
        builder.generateWordractiseAc(words, out);
        return out;
    }

    /// Binds a runner; the runner bound before keeps its run unless it kept it already
    /// (a new run began), and the runner bound now drops what it kept.
    void bindRunner(IExamRunner* runner) {
        if (examGroup != runner) keepBoundRun();
        if (runner) runner->takeKeptRun();
        examGroup = runner;
        resultGroup = runner ? runner->resultGroup() : nullptr;
    }

private:
    /// What a runner keeps of its run while another runner has the engine.
    struct RunState {
        ArrayPtr examData;
        unsigned allExamNum = 0;
        ExamRequest partentObj;
        unsigned continueRight = 0;
        bool isBreakExam = false, isBreakFail = false, isExam = false;
        QString startExamType, saveType;
        ExamResult examAcData;
        QList<IVerbField*> typeBtnArray;
        ExerciseItem examAc;
        Value answerData;
        unsigned arrayNum = 0, allArrayNum = 0, matchNum = 0, matchAllNum = 0, hasTypeNum = 0;
        ArrayPtr arrayAc;
        QString lastAnswer, lastTileText;
        IPairTile* preMatchBtn = nullptr;
        bool isMatchOver = true, continueMatchTrue = true;
        IVerbField* preTypeBtn = nullptr;
        IWordField* preTypeWordBtn = nullptr;
        unsigned rightNum = 0, wrongNum = 0;
        std::array<ExercisePage*, kPageKinds> bound{};
    };
    void keepBoundRun() {
        if (examGroup && !examGroup->hasKeptRun()) examGroup->keepRun(std::make_shared<RunState>(saveRun()));
    }
    RunState saveRun() const {
        RunState r;
        r.examData = examData, r.allExamNum = allExamNum, r.partentObj = partentObj;
        r.continueRight = continueRight, r.isBreakExam = isBreakExam, r.isBreakFail = isBreakFail;
        r.isExam = Engine::isExam, r.startExamType = Engine::startExamType, r.saveType = saveType;
        r.examAcData = examAcData, r.typeBtnArray = typeBtnArray, r.examAc = examAc;
        r.answerData = answerData, r.arrayNum = arrayNum, r.allArrayNum = allArrayNum;
        r.matchNum = matchNum, r.matchAllNum = matchAllNum, r.hasTypeNum = hasTypeNum;
        r.arrayAc = arrayAc, r.lastAnswer = lastAnswer, r.lastTileText = lastTileText;
        r.preMatchBtn = preMatchBtn, r.isMatchOver = isMatchOver, r.continueMatchTrue = continueMatchTrue;
        r.preTypeBtn = preTypeBtn, r.preTypeWordBtn = preTypeWordBtn;
        r.rightNum = m_rightNum, r.wrongNum = m_wrongNum;
        std::copy(std::begin(m_bound), std::end(m_bound), r.bound.begin());
        return r;
    }
    void restoreRun(const RunState& r) {
        examData = r.examData, allExamNum = r.allExamNum, partentObj = r.partentObj;
        continueRight = r.continueRight, isBreakExam = r.isBreakExam, isBreakFail = r.isBreakFail;
        Engine::isExam = r.isExam, Engine::startExamType = r.startExamType, saveType = r.saveType;
        examAcData = r.examAcData, typeBtnArray = r.typeBtnArray, examAc = r.examAc;
        answerData = r.answerData, arrayNum = r.arrayNum, allArrayNum = r.allArrayNum;
        matchNum = r.matchNum, matchAllNum = r.matchAllNum, hasTypeNum = r.hasTypeNum;
        arrayAc = r.arrayAc, lastAnswer = r.lastAnswer, lastTileText = r.lastTileText;
        preMatchBtn = r.preMatchBtn, isMatchOver = r.isMatchOver, continueMatchTrue = r.continueMatchTrue;
        preTypeBtn = r.preTypeBtn, preTypeWordBtn = r.preTypeWordBtn;
        m_rightNum = r.rightNum, m_wrongNum = r.wrongNum;
        std::copy(r.bound.begin(), r.bound.end(), std::begin(m_bound));
    }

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
