#pragma once
// The balloon that opens under a tapped level of the road. It names what the level holds
// and carries the action button that starts it ("开始学习", "开始挑战", "开始播放"); for a
// sound the learner has recorded it also carries a play button for that recording. The road
// screen gives it its colour and the level before each showing (setData), places it and
// scales it in; an action button's tap bubbles up as "clickChooseBtn".
//
// The balloon is as wide as the screen: its frame is drawn under the tapped button, with its
// point at `tipX`. It keeps the record it showed last: shown again for the same record, only
// its play button can change.
#include "core/Value.h"
#include "shell/DispatcherWidget.h"

#include <QColor>

class ChooseButton;
class QLabel;
class TapTracker;

class HomeShowTip : public DispatcherWidget {
public:
    // View states.
    static inline const QString DISABLE = QStringLiteral("disable");
    static inline const QString DOUBLE = QStringLiteral("double");
    static inline const QString DOUBLE_DISABLE = QStringLiteral("doubleDisable");
    static inline const QString SINGLE = QStringLiteral("single");
    static inline const QString SINGLE_DISABLE = QStringLiteral("singleDisable");
    static inline const QString IMG_LIST = QStringLiteral("imgList");

    explicit HomeShowTip(QWidget* parent = nullptr);

    /// Fills the balloon for a level record (or a mascot's task record).
    void setData(const ObjectPtr& record);
    /// The tapped button's top colour.
    QColor backColor;
    /// The tapped button's centre less 10, in the balloon's own x.
    double tipX = 0;
    /// The balloon's height as the road screen counts it.
    double showHeight() const { return m_showHeight; }
    QString currentState() const { return m_state; }
    ObjectPtr shownRecord() const { return m_record; }

    // Parts.
    QLabel* singleTitle = nullptr;
    QLabel* singleSecondTitle = nullptr;
    ChooseButton* singleBtnOne = nullptr;
    QLabel* doubleTitle = nullptr;
    QLabel* secondDoubleTitle = nullptr;
    ChooseButton* doubleBtnOne = nullptr;
    ChooseButton* doubleBtnTwo = nullptr;
    QWidget* playBtn = nullptr;
    QWidget* doList = nullptr;
    QWidget* disablePanel = nullptr;
    /// The rows of the task list.
    QStringList taskRows() const { return m_taskRows; }
    /// The body of the balloon (the frame without its point), in the balloon's coordinates.
    QRectF body() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setCurrentState(const QString& state);
    void fillTaskList(const ObjectPtr& record);
    void layoutParts();
    void playRecord();

    QString m_state = DISABLE;
    ObjectPtr m_record;
    double m_showHeight = 0;
    QStringList m_taskRows;
    QWidget* m_single;
    QWidget* m_double;
};
