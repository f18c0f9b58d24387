#pragma once
// The hold-to-record button of the chat page: a ring in the state's colour around its
// picture, crossed out in silent reading. Its rules are RecordPress's; the button forwards
// the press, its end (a release wherever it happens, a cancelled press, the button hidden,
// the window losing activation) and the tap.
#include "exam/RecordPress.h"

#include <QWidget>
#include <functional>

class PictureBox;
class TapTracker;

namespace Exam {

class RecordGroup : public QWidget {
public:
    RecordGroup(IExamEngine& engine, const QString& course, QWidget* parent = nullptr);

    RecordPress& press() { return m_press; }
    QString currentState() const { return m_press.state(); }
    /// Ends a recording under way without handing it on (the page is going).
    void endRecording();
    /// Redraws after the rules changed the state.
    void refresh();
    PictureBox* recordImg() const { return m_recordImg; }

    /// After every press and release (the page shows the microphone note).
    std::function<void()> onChanged;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void hideEvent(QHideEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    RecordPress m_press;
    TapTracker* m_tap;
    PictureBox* m_recordImg;
};

} // namespace Exam
