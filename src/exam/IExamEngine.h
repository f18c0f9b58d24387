#pragma once
// What exercise pages ask of their exam engine. The textbook and the phonetics engine both
// offer it (ExamCore implements it), so one page class serves either engine: a page holds an
// IExamEngine and never names the engine's class.
#include "exam/EngineSettings.h"
#include "exam/ExamSeams.h"

class SoundPlayerCore;

namespace Exam {

class IExamEngine {
public:
    virtual ~IExamEngine() = default;

    /// The settings of the engine's class: pages read the screen metrics, the layout class,
    /// the text table, the test flag and the run type, and write the display direction.
    virtual SettingValues& settings() = 0;

    /// The page of a kind now bound for judging, or null; the runner binds each page as it
    /// becomes current.
    virtual void bindPage(ExercisePage* page) = 0;
    virtual ExercisePage* boundPage(PageKind kind) const = 0;
    /// Forgets the engine's hold on a page that is being cleaned; every page's backClean()
    /// calls it first.
    virtual void cleanAll(ExercisePage* page) = 0;

    /// The verb page's fields, in row order: a new verb page empties the list, then adds
    /// each field as it makes it.
    virtual void clearTypeBtns() = 0;
    virtual void addTypeBtn(IVerbField* field) = 0;

    /// Right and wrong answers counted so far.
    virtual unsigned rightNum() const = 0;
    virtual unsigned wrongNum() const = 0;

    /// The engine's own sound player (one per engine, apart from the app's shared player).
    virtual SoundPlayerCore& player() = 0;

    // Answers reported by the pages' widgets.
    /// An option chosen, a recording, or "noRecord" (silent reading).
    virtual void upAnswer(const Value& answer) = 0;
    /// A tile of an ordering page's pool tapped: a copy of it goes into the answer rows.
    virtual void upAnswer(IOrderTile* tile) = 0;
    /// The placed copy of a tile tapped: it goes back to its tile in the pool.
    virtual void resetArrayAnswer(IOrderTile* tile) = 0;
    /// A pairing tile tapped.
    virtual void upAnswer(IPairTile* tile) = 0;
    /// A verb field tapped before its item is judged.
    virtual void setTypebtn(IVerbField* field) = 0;
    /// The hint key held (true) or let go (false).
    virtual void showTypeTips(bool show) = 0;
    /// A key of the letter keyboard.
    virtual void typeIn(const QString& key) = 0;
};

} // namespace Exam
