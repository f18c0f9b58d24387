#pragma once
// The tile pool of an ordering page: one tile per value, in a shuffled order (the caller's list
// keeps its own), broken into rows by PoolRows at 0.9 of the screen width. Every tile carries
// the 1-based position of its value in that order. A letter pool (the phonetics course's
// letter selection) keeps the word's order and breaks its rows at "-". The pool stays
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
        /// While the engine's item type is this one when the pool starts, the values keep
        /// their order and the tiles are letters: a tap switches a tile between "select" and
        /// "noSelect" and the tile stays tappable.
        QString lettersType;
        /// A value "-" makes no tile but starts a new row (it keeps its number).
        bool hyphenBreaksRow = false;
        /// A word record shows its French text whatever the display direction (else the
        /// direction chooses).
        bool recordsShowFrench = false;
        /// Pool tiles play a word record when tapped.
        bool tilesPlay = true;
        /// A selected tile shows its face in the selection colours (else only its well).
        bool selectShowsFace = false;
        /// Makes a tile (null: an ArrayButton); a course gives its tiles more interfaces.
        std::function<ArrayButton*(IExamEngine&, const QString& label, const Value&, QWidget* parent)>
            makeTile;

        /// The phonetics course's pool.
        static Options phonetics() {
            Options o;
            o.measureFirst = true;
            o.lettersType = QStringLiteral("selectPhonetic");
            o.hyphenBreaksRow = true;
            o.recordsShowFrench = true;
            o.tilesPlay = false;
            o.selectShowsFace = true;
            return o;
        }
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
    /// The pool shows letters (see Options::lettersType).
    bool isLetters() const { return m_letters; }
    /// The height the rows take.
    int contentHeight() const;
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
    bool m_letters = false;
};

} // namespace Exam
