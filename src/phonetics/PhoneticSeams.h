#pragma once
// What the phonetics exam engine needs of its own page kind beyond the textbook seams: the
// hand-writing page. (Letter tiles answer through IOrderTile's pNum and isSelected.)
#include "exam/ExamSeams.h"

namespace PhoneticExam {

/// The hand-writing page: a line to write, a drawing area and a hidden tip.
class IHandWritePage : public Exam::ExercisePage {
public:
    /// Wipes every stroke of the drawing area.
    virtual void clearDrawing() = 0;
    /// The tip (the line's picture or text) shown or hidden.
    virtual void setTipShown(bool shown) = 0;
};

} // namespace PhoneticExam
