#pragma once
// The sounding word card: a speech bubble with a speaker, the line's French text, its phonetic
// transcription and its Chinese text. A tap anywhere on it plays the line through the shared
// sound player (which cuts off whatever played before); it dispatches nothing.
//
// Two view states place the bubble's tail: "right" (the start state, and the pages' choice)
// puts the bubble to the right of a tail at its bottom left, "left" mirrors it.
#include "core/records/LessonLine.h"
#include "lesson/PageLabel.h"
#include "lesson/PageSized.h"
#include "lesson/PageTap.h"
#include "lesson/SpeakerIcon.h"

class QHBoxLayout;
class QVBoxLayout;

class WordBtn : public PageTap, public PageSized {
public:
    static inline const QString STATE_RIGHT = QStringLiteral("right");
    static inline const QString STATE_LEFT = QStringLiteral("left");

    explicit WordBtn(QWidget* parent = nullptr);

    LessonLine data() const { return m_data; }
    void setData(const LessonLine& line);
    /// Hides the speaker when set (nothing in the app sets it).
    bool noS() const { return m_noS; }
    void setNoS(bool on);

    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    /// The tail's path data in its 10 x 10 box for the current state.
    QString tailPath() const;

    void setPageSize(double W, double H) override;

    SpeakerIcon* soundBtn() const { return m_soundBtn; }
    PageLabel* frenchLabel() const { return m_french; }
    /// The phonetic transcription.
    PageLabel* examType() const { return m_examType; }
    PageLabel* chineseLabel() const { return m_chinese; }
    /// The bubble's body.
    QRectF bubbleRect() const;

protected:
    void tapped() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeGroups();

    LessonLine m_data;
    bool m_noS = false;
    QString m_state = STATE_RIGHT;
    double m_W = 0, m_H = 0;
    QHBoxLayout* m_row;
    QWidget* m_soundGroup; // first group: the speaker
    QWidget* m_textGroup;  // second group: French and phonetic
    QWidget* m_thirdGroup; // third group: the Chinese text
    SpeakerIcon* m_soundBtn;
    PageLabel* m_french;
    PageLabel* m_examType;
    PageLabel* m_chinese;
};
