#pragma once
// How the word-order board fills its rows. The words wait in the queue Config::dataAc; the
// rows being filled are Config::ac1, a list of rows, each a list of chip records {word}.
// A row takes chips one at a time while it stays narrower than the limit (its chips side by
// side with the gaps between them); the chip that makes it reach the limit goes back to the
// front of the queue and the row closes; the next row starts with that word. A chip that
// reaches the limit alone stays in its own row, so every board completes.
#include "core/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ThreeStep {

class WordBoardLayout {
public:
    /// The width of a chip holding a word.
    using ChipWidth = std::function<double(const QString& word)>;

    /// Lays the words out in Config::ac1 (emptied first), queueing a copy of them in
    /// Config::dataAc, which is empty afterwards. gap: the space between two chips of a row;
    /// limit: the width a row stays below.
    static void layOut(const QStringList& words, const ChipWidth& width, double gap, double limit);

    /// The rows of Config::ac1 as words.
    static QList<QStringList> rows();
    /// A copy of the rows: new rows of new chip records with the same words.
    static ArrayPtr snapshot();
    /// A chip record.
    static Value chip(const QString& word);
};

} // namespace ThreeStep
