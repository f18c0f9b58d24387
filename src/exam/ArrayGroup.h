#pragma once
// The tile pool of an ordering page: one tile per value, in a shuffled order (the caller's list
// keeps its own), broken into rows by PoolRows at 0.9 of the screen width. The pool stays
// hidden while its tiles are laid out, then shows them and dispatches "creatAnswer", after
// which the page creates as many answer rows as the pool has rows.
#include "core/Value.h"
#include "shell/DispatcherWidget.h"

#include <QList>

namespace Exam {

class ArrayButton;
class IExamEngine;

class ArrayGroup : public DispatcherWidget {
public:
    static inline const QString CREAT_ANSWER = QStringLiteral("creatAnswer");
    /// Space between the tiles of a row, and between rows.
    static constexpr double kSpacing = 8;

    struct Options {
        /// The values are shuffled (else shown in their order).
        bool shuffle = true;
        /// The first tile is measured like the others.
        bool measureFirst = false;
    };
    ArrayGroup(IExamEngine& engine, Options options, QWidget* parent = nullptr);
    explicit ArrayGroup(IExamEngine& engine, QWidget* parent = nullptr)
        : ArrayGroup(engine, Options{}, parent) {}

    /// Lays out one tile per value and dispatches "creatAnswer".
    void startList(const ArrayPtr& values);
    /// Tile count to 0, rowNum to 1, every row removed.
    void cleanAll();

    int rowNum() const { return m_rowNum; }
    double hHeight() const { return m_hHeight; }
    /// The column of rows, hidden until the tiles are laid out.
    QWidget* vArray() const { return m_vArray; }
    /// The tiles by row, in order.
    QList<QList<ArrayButton*>> rows() const { return m_rows; }
    QList<ArrayButton*> tiles() const;
    /// The label of a value in the page's display direction.
    static QString labelOf(const Value& value, const QString& direction);
    void setTakesTaps(bool on);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutRows();

    IExamEngine& m_engine;
    Options m_options;
    QWidget* m_vArray;
    QList<QList<ArrayButton*>> m_rows;
    int m_rowNum = 1;
    double m_hHeight = 0;
};

} // namespace Exam
