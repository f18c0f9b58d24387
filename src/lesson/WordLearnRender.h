#pragma once
// A row of the word-list player: a word's French text over its Chinese text, and a speaker
// mark that only the selected row shows (the list draws no highlight of its own). A row that
// becomes selected plays its word through the shared sound player, unless the selection
// comes from the learner's tap on this very row: the tap plays the word itself.
#include "core/records/LessonLine.h"

#include <QWidget>
#include <functional>

class QLabel;

class WordLearnRender : public QWidget {
public:
    static inline const QString SOUND_SELECT = QStringLiteral("soundSelect");
    static inline const QString NO_SELECT = QStringLiteral("noSelect");

    explicit WordLearnRender(QWidget* parent = nullptr);

    LessonLine data() const { return m_data; }
    void setData(const LessonLine& line, int index);
    int index() const { return m_index; }

    QString currentState() const { return m_state; }
    bool isSelected() const { return m_state == SOUND_SELECT; }
    /// The list tells the row whether it is selected. Becoming selected takes "soundSelect"
    /// and plays the word, except when byTap (the learner tapped this row); becoming
    /// unselected takes "noSelect". A row that stays as it was does nothing.
    void setSelected(bool selected, bool byTap);

    /// The length fonts and spacing scale with.
    void setUnit(double unit);

    QWidget* soundBtn = nullptr;
    QLabel* eLabel = nullptr;
    QLabel* cLabel = nullptr;
    QLabel* numLabel = nullptr;

    /// Called with the row on a tap (set by the list).
    std::function<void(WordLearnRender*)> onTap;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// Places the parts for the row's size and unit; a call for the size and unit they were
    /// last placed for does nothing (the list and the row's own resize both ask).
    void layoutParts();

    LessonLine m_data;
    int m_index = -1;
    QString m_state = NO_SELECT;
    double m_unit = 360;
    QSize m_laidSize;
    double m_laidUnit = 0;
};
