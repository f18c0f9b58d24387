#pragma once
// One level of the phonetics road: a raised elliptical button that shows its level's sound
// label or a picture, grey while the level is not learned and in its chapter's colours once
// it is; a passed chapter exam with a trophy shows the trophy instead. The level that the
// learner opened last carries the bobbing "上次学习" marker above it.
//
// The button decides nothing: a tap sends the bubbling "clickBtn" with its level record,
// the first move of a press sends "hideShowTip", and the controller changes the look
// through controlBtn() and moves the marker through setUpDownTip(). Every button takes taps
// whatever its state.
#include "core/records/RoadLevel.h"
#include "shell/DispatcherWidget.h"

#include <QColor>
#include <QPointer>

class PictureBox;
class QLabel;
class SingleHomeGroup;
class TapTracker;
class UpDownGroup;

class HomeButton : public DispatcherWidget {
public:
    static inline const QString HIDE_SHOW_TIP = QStringLiteral("hideShowTip");
    // View states.
    static inline const QString DISABLE = QStringLiteral("disable");
    static inline const QString NORMAL = QStringLiteral("normal");
    /// The object name of the face: a press on it keeps an open balloon open.
    static inline const QString TOP_BTN = QStringLiteral("topBtn");

    explicit HomeButton(QWidget* parent = nullptr);
    ~HomeButton() override;

    /// The level the button stands for: the record of the stored road itself.
    RoadLevel btnData;
    /// The label (a sound level's `showTitle`).
    QString showStr;
    /// The picture on the face (exams, video and culture levels).
    QString modelImg;
    QColor topColor;
    QColor backColor;

    /// Applies the look for `state`, or for the record's state when `state` is empty, and
    /// puts up the marker when the record carries the last-studied mark.
    void controlBtn(const QString& state = QString());
    /// "add": the marker with "上次学习" and the record's `isLast` set; "remove": the marker
    /// taken down and `isLast` cleared; anything else does nothing.
    void setUpDownTip(const QString& action);
    /// The marker with a text by kind ("start", "last", any other); `isLast` is left alone.
    void addUpDownTip(const QString& kind);
    /// Shows the trophy picture (a second way to it; nothing of the road calls it).
    void setEdward();

    QString viewState() const { return m_viewState; }
    bool showsTrophy() const { return m_trophy != nullptr && m_edward->isVisibleTo(this); }
    PictureBox* trophy() const { return m_trophy; }
    UpDownGroup* upDownTip() const;
    /// The face (it sinks while pressed).
    QWidget* topBtn() const { return m_topBtn; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* levelLabel() const { return m_levelLabel; }
    /// The chapter stretch the button stands in (null when it stands in none).
    SingleHomeGroup* stretch() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Face;
    void layoutParts();
    void setViewState(const QString& state);
    void sink(bool down);
    void tapped();
    void makeMarker();

    QString m_viewState = DISABLE;
    QWidget* m_backBtn;
    QWidget* m_topBtn;
    QLabel* m_titleLabel;
    PictureBox* m_picture;
    QWidget* m_edward;
    QLabel* m_levelLabel;
    PictureBox* m_trophy = nullptr;
    QPointer<UpDownGroup> m_upDownTip;
    TapTracker* m_tap = nullptr;
    bool m_pressed = false;
    bool m_sunk = false;
};
