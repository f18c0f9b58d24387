#pragma once
// The subtitle list of the slide on show: a background and a vertical list (list1) of
// subItemRender rows, built by setAc(lines, mode) with SubRows' texts. setPlay() selects a row
// and scrolls it into view (an index the list lacks is ignored); clean() removes every row.
// A tapped row is selected by the list itself and its "subItemClick" bubbles up to here.
#include "shell/DispatcherWidget.h"
#include "threestep/SubRows.h"

#include <QList>

class TouchScrollArea;

namespace ThreeStep {

class subItemRender;

class SubGroup : public DispatcherWidget {
public:
    explicit SubGroup(QWidget* parent = nullptr);

    void setAc(const QList<LessonLine>& lines, quint32 mode);
    void setPlay(int index);
    void clean();

    const SubRows& ac() const { return m_rows; }
    QList<subItemRender*> rows() const { return m_renders; }
    TouchScrollArea* list1() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void placeRows();
    void showSelection();

    SubRows m_rows;
    TouchScrollArea* m_list;
    QList<subItemRender*> m_renders;
};

} // namespace ThreeStep
