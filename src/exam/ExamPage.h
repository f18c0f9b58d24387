#pragma once
// The base of every exercise page: the engine it serves (through IExamEngine, so one page class
// serves either course), its kind, the item it shows, and the release that every page shares:
// backClean() makes the engine forget the page, lets the page drop what it holds
// (releasePage()), then removes all of the page's children. Labels made here show their text
// as plain text: lesson files are data, never markup.
#include "core/records/ExerciseItem.h"
#include "exam/ExamSeams.h"
#include "exam/IExamEngine.h"
#include "shell/DispatcherWidget.h"

class QLabel;

namespace Exam {

class PageBase : public DispatcherWidget {
public:
    PageBase(IExamEngine& engine, QWidget* parent);

    IExamEngine& engine() const { return m_engine; }
    SettingValues& settings() const { return m_engine.settings(); }
    /// A text of the section "exam" of the engine's text table.
    QString examText(const char* key) const;
    /// Practice runs (not a graded test).
    bool isPractice() const { return !settings().isExam; }

    /// A label that shows its text as it is (no markup), word-wrapped.
    static QLabel* plainLabel(QWidget* parent, const QString& text = QString());
    /// Deletes every child widget and effect of the page.
    void removeChildren();

    /// The length that the page's type and touch targets scale with (Style::phoneUnit of the
    /// engine's screen, or of the page while the engine has no screen metrics).
    double unit() const;
    /// A font size of the page: a share of unit().
    double fontSize(double share = 0.045) const { return share * unit(); }

private:
    IExamEngine& m_engine;
};

/// A page with its interface to the engine (`Face`: ExercisePage or one of its kinds).
template <class Face = ExercisePage> class ExamPage : public PageBase, public Face {
public:
    ExamPage(IExamEngine& engine, PageKind kind, QWidget* parent) : PageBase(engine, parent), m_kind(kind) {}

    PageKind pageKind() const override { return m_kind; }
    ExerciseItem examAc() const override { return m_examAc; }
    void backClean() override {
        engine().cleanAll(this);
        releasePage();
        removeChildren();
    }

protected:
    /// What the page lets go of before its children are removed.
    virtual void releasePage() {}
    void setExamAc(const ExerciseItem& item) { m_examAc = item; }

private:
    PageKind m_kind;
    ExerciseItem m_examAc;
};

} // namespace Exam
