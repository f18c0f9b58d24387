#pragma once
// A row of the word list: one lesson line (its French over its Chinese) and a marker picture.
// A tap plays the line's sound on the word quiz's player and asks the list to select the row.
// State "select" shows the marker, "noSelect" hides it; a new row is "select" until the list
// first sets its selected flag.
#include "core/records/LessonLine.h"
#include "shell/DispatcherWidget.h"

#include <functional>

class PictureBox;
class QLabel;

namespace ThreeStep {

class NewWordRender : public DispatcherWidget {
public:
    static inline const QString kMarker = QStringLiteral("Asset/Exam/soundSelect.png");

    explicit NewWordRender(QWidget* parent = nullptr);
    void setData(const LessonLine& line);
    LessonLine data() const { return m_line; }
    void setSelected(bool selected);
    /// "select" or "noSelect".
    QString currentState() const { return m_state; }
    PictureBox* marker() const { return m_marker; }

    /// The row was tapped (the list selects it).
    std::function<void(NewWordRender* row)> onTap;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tapped();

    LessonLine m_line;
    QString m_state = QStringLiteral("select");
    QLabel* m_french;
    QLabel* m_chinese;
    PictureBox* m_marker;
};

} // namespace ThreeStep
