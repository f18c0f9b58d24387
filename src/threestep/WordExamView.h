#pragma once
// The word-ordering run, the "list" tab of the three-step lesson screen: the lesson's lines of
// 3 to 19 words, copied once, in lesson order, each on a word-ordering page, one page ahead
// in the waiting holder; the progress bar with the right and wrong counts. After the last
// item the button reads "重新开始" and the same items run again. Leaving the tab and showing it
// again goes on where the run was.
#include "core/Value.h"
#include "shell/DispatcherWidget.h"
#include "threestep/ICleanAll.h"
#include "threestep/QuizHolders.h"
#include "threestep/QuizSeams.h"

namespace Exam {
class ProgressGroup;
}

namespace NewPlayer {

class ArrayExamGroup;

class WordExamView : public DispatcherWidget, public IQuizRunner, public ThreeStep::ICleanAll {
public:
    explicit WordExamView(QWidget* parent = nullptr);
    ~WordExamView() override;

    /// The first call builds the run from `lines` (LessonLine records); later calls go on.
    void start(const ArrayPtr& lines);
    /// Stops the quiz sound, and a slide at once.
    void backEvent();
    /// The judge's cleanAll(), then both holders emptied.
    void cleanAll() override;

    // IQuizRunner.
    void setAnswerState(unsigned right, unsigned wrong) override;
    void gotoNextExam(IQuizStrip* strip = nullptr) override;
    void setBottomBtn(IQuizStrip* strip, const QString& state) override;
    void reCreatExam() override;

    double getTopY() const;
    double getExamY() const;
    ArrayPtr ac() const { return m_ac; }
    unsigned acNum() const { return m_acNum; }
    unsigned itemCount() const { return unsigned(m_ac->size()); }
    bool started() const { return m_started; }
    Exam::ProgressGroup* progress() const { return m_progress; }
    QuizHolders& holders() { return m_holders; }
    QWidget* group1() const { return m_holders.group1(); }
    QWidget* group2() const { return m_holders.group2(); }
    /// The page at the centre, or null.
    ArrayExamGroup* centerPage() const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void creatExam(int holder);
    void slideEnded();
    void present();
    /// The bar at the item shown (from 1) over the run (0 for a run without items).
    void setProgress(unsigned position);
    void layoutParts();

    QuizHolders m_holders;
    Exam::ProgressGroup* m_progress;
    ArrayPtr m_ac = Array::create();
    unsigned m_acNum = 0;
    bool m_started = false;
};

} // namespace NewPlayer
