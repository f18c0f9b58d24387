#pragma once
// One chapter's stretch of the road: its heading, its level buttons set out in a zig-zag
// down the road, and the chapter's mascot. The stretch builds its buttons once, when it is
// created, and hands each to the phonetics controller.
#include "core/records/RoadChapter.h"
#include "shell/DispatcherWidget.h"

#include <QColor>
#include <QList>

class HomeButton;
class HomeImg;
class QLabel;

class SingleHomeGroup : public DispatcherWidget {
public:
    /// Made for a chapter; `width` and `height` are the stretch's size.
    SingleHomeGroup(const RoadChapter& chapter, const QString& animal, const QString& direction,
                    const QColor& topColor, const QColor& backColor, QWidget* parent = nullptr);

    RoadChapter data() const { return m_data; }
    QString direction() const { return m_direction; }
    QString animal() const { return m_animal; }
    QColor topColor() const { return m_topColor; }
    QColor backColor() const { return m_backColor; }
    QString numClass() const { return m_data.numClass(); }
    QString titleStr() const { return m_data.title(); }

    /// The group of the buttons and the mascot (x 0 is the road's centre column).
    QWidget* btnGroup() const { return m_btnGroup; }
    QList<HomeButton*> buttons() const { return m_buttons; }
    HomeImg* imgGroup() const { return m_imgGroup; }
    /// The chapter-finished hook (nothing more to do).
    void setTaskFinish() {}
    void startPutBtn(const Value&) {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void layoutParts();

    RoadChapter m_data;
    QString m_animal;
    QString m_direction;
    QColor m_topColor;
    QColor m_backColor;
    QLabel* m_numLabel;
    QLabel* m_titleLabel;
    QWidget* m_btnGroup;
    QList<HomeButton*> m_buttons;
    HomeImg* m_imgGroup = nullptr;
    int m_mascotLevel = -1;
};
