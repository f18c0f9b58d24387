#pragma once
// The hand-writing page ("writeExam"): a prompt bubble with the line's Chinese text, a writing
// frame around the drawing area, a button that clears the drawing and a button that shows the
// answer (the line's picture, else its French text) while it is held. The first tap in the
// writing frame (a stroke that starts and ends in it counts) enables the confirm button, once
// per page. Nothing is judged: on confirm the engine plays the line and shows the answer.
#include "core/records/LessonLine.h"
#include "exam/ExamPage.h"
#include "phonetics/PhoneticSeams.h"

class PictureBox;
class QLabel;
class TapTracker;

namespace Exam {
class Dialogue;
}

namespace PhoneticExam {

class HandWriteUi;

class WriteExamGroup : public Exam::ExamPage<IHandWritePage> {
public:
    explicit WriteExamGroup(Exam::IExamEngine& engine, QWidget* parent = nullptr);

    /// Builds the page for the line to write (its size is set before).
    void initChooseExam(const LessonLine& line);
    /// 0.04 of the screen height on a "phoneX" screen, else 0.06 of its width; worked out
    /// once.
    double getListGap();

    Exam::Dialogue* dialogue() const { return m_dialogue; }
    HandWriteUi* handWriteArea() const { return m_handWriteArea; }
    QWidget* writeFrame() const { return m_frame; }
    QWidget* tipGroup() const { return m_tipGroup; }
    PictureBox* tipImg() const { return m_tipImg; }
    QLabel* tipStr() const { return m_tipStr; }
    QLabel* examType() const { return m_examType; }
    QWidget* clearBtn() const { return m_clearBtn; }
    QWidget* peekBtn() const { return m_peekBtn; }

    // IHandWritePage.
    void clearDrawing() override;
    void setTipShown(bool shown) override;

protected:
    void releasePage() override;
    void resizeEvent(QResizeEvent*) override;

private:
    void frameTapped();
    void strokeEnded(QPoint pressGlobal, QPoint releaseGlobal);
    void layoutPage();

    QLabel* m_examType;
    Exam::Dialogue* m_dialogue;
    QWidget* m_frame;
    HandWriteUi* m_handWriteArea;
    QWidget* m_tipGroup;
    PictureBox* m_tipImg;
    QLabel* m_tipStr;
    QWidget* m_clearBtn;
    QWidget* m_peekBtn;
    TapTracker* m_peekTap;
    bool m_tapReported = false;
    double m_listGap = 0;
};

} // namespace PhoneticExam
