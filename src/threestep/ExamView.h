#pragma once
// The full-screen word quiz, pushed by the word list screen with a list of word-choice items
// (the builder's current list, which grows by a repeat item after each wrong choice answer).
// It builds the page of the item at the centre only, slides the next one in when the judge
// moves on, and after the last word-practise item shows that page's strip with "再来一次".
// The back picture closes it at any time. A list without items shows an empty quiz; items of
// a type without a page are passed over.
#include "core/Value.h"
#include "shell/NavigatorView.h"
#include "threestep/IBackClean.h"
#include "threestep/QuizHolders.h"
#include "threestep/QuizSeams.h"

class CloseBtn;

namespace Exam {
class ProgressGroup;
}

namespace NewPlayer {

class ExamView : public NavigatorView, public IQuizRunner, public ThreeStep::IBackClean {
public:
    explicit ExamView(QWidget* parent = nullptr);
    ~ExamView() override;

    /// Starts the run with the screen's data, once it is on the stack.
    void viewActivate() override;
    /// Starts a run over `list` (WordQuizItem records; anything else gives an empty quiz).
    void start(const Value& list);

    // IQuizRunner.
    void setAnswerState(unsigned right, unsigned wrong) override;
    void gotoNextExam(IQuizStrip* strip = nullptr) override;
    void setBottomBtn(IQuizStrip* strip, const QString& state) override;
    void reCreatExam() override;

    /// The judge's cleanAll(), both holders emptied, the screen popped.
    void backClean() override;

    double getTopY() const;
    double getExamY() const;
    ArrayPtr ac() const { return m_ac; }
    int acNum() const { return m_acNum; }
    int itemCount() const { return m_ac ? int(m_ac->size()) : 0; }
    Exam::ProgressGroup* progress() const { return m_progress; }
    QuizHolders& holders() { return m_holders; }
    QWidget* group1() const { return m_holders.group1(); }
    QWidget* group2() const { return m_holders.group2(); }
    QWidget* centerPage() const { return m_holders.pageWidget(m_holders.centerGroup()); }
    /// The back picture's tap area.
    QWidget* backArea() const { return m_backArea; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    /// The page of the item at m_acNum, if its type has one.
    void creatExam(int holder);
    bool hasPageAt(int i) const;
    /// The first item from `from` on with a page, or -1.
    int nextItem(int from) const;
    /// No item with a page follows the present one.
    bool isLastItem() const;
    void showProgress();
    void slideEnded();
    void present();
    void layoutParts();

    QuizHolders m_holders;
    Exam::ProgressGroup* m_progress;
    QWidget* m_backArea;
    CloseBtn* m_back;
    ArrayPtr m_ac = Array::create();
    int m_acNum = 0;
    bool m_started = false;
};

} // namespace NewPlayer
