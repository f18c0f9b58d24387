/*
 * Breaks words into rows of chips, with the queue and the rows held in shared Config lists.
 * layOut() replaces the previous board, rows() reads it back as plain words, and snapshot() builds
 * new records from rows(), so changing a snapshot leaves the board alone.
 */
#include "threestep/WordBoardLayout.h"

#include "core/Config.h"

using namespace ThreeStep;

namespace {
const QString kWord = QStringLiteral("word");
}

Value WordBoardLayout::chip(const QString& word) {
    ObjectPtr o = Object::create();
    o->set(kWord, word);
    return Value(o);
}

void WordBoardLayout::layOut(const QStringList& words, const ChipWidth& width, double gap, double limit) {
    ArrayPtr queue = Array::create();
    for (const QString& w : words)
        queue->append(w);
    Config::dataAc = queue;
    const ArrayPtr rowsOut = Config::ac1();
    rowsOut->clear();
    while (!queue->isEmpty()) {
        // A new row with a chip for the first queued word.
        ArrayPtr row = Array::create();
        double rowWidth = 0;
        while (!queue->isEmpty()) {
            const QString word = queue->at(0).toText();
            const double chipWidth = width ? width(word) : 0;
            // The gap counts only between chips. With limit 100, gap 10 and chips of 40, 40 and
            // 30, the row grows to 40, then 90; the third would make 130, so it opens the next
            // row.
            const double widened = row->isEmpty() ? chipWidth : rowWidth + gap + chipWidth;
            if (widened >= limit && !row->isEmpty()) break; // the row closes; the word waits
            row->append(chip(word));
            // A word leaves the queue only once placed, and an empty row always takes one, so the
            // outer loop ends.
            queue->removeAt(0);
            rowWidth = widened;
            if (widened >= limit) break; // a chip as wide as a row keeps a row of its own
        }
        rowsOut->append(Value(row));
    }
}

QList<QStringList> WordBoardLayout::rows() {
    QList<QStringList> out;
    for (const Value& r : Config::ac1()->items()) {
        QStringList words;
        if (const ArrayPtr row = r.toArray())
            for (const Value& c : row->items())
                if (const ObjectPtr o = c.toObject()) words.append(o->get(kWord).toText());
        // An entry that is not a list still adds an empty row, which keeps the row indexes
        // aligned.
        out.append(words);
    }
    return out;
}

ArrayPtr WordBoardLayout::snapshot() {
    ArrayPtr out = Array::create();
    for (const QStringList& words : rows()) {
        ArrayPtr row = Array::create();
        for (const QString& w : words)
            row->append(chip(w));
        out->append(Value(row));
    }
    return out;
}
