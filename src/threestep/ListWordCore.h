#pragma once
// The word-order step without its widgets: which lines it offers, the walk through them, the
// shuffled words of the line on show, the answer the learner builds and its judgement.
//
// The step works on its own deep copy of the lesson's per-slide lines and slide pictures, so
// the loader's records stay as loaded. A line takes part when its French text, cut at single
// spaces, gives 3 to 19 pieces (a double space makes an empty piece, which counts here); a
// slide left without a line goes, with its picture. Its words are the non-empty pieces.
//
// Judging compares the answer with the right line word by word at the same positions, over
// the non-empty pieces of both (so a doubled blank in the lesson text does not spoil a perfect
// order): p = whole part of 100 x matches / words of the right line; an empty answer is
// "veryBad", else p <= 50 "bad", 51 to 69 "noBad", 70 to 89 "good", 90 and more "veryGood".
#include "core/Value.h"
#include "core/records/LessonLine.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ThreeStep {

class ListWordCore {
public:
    /// Lines of fewer pieces or of this many and more take no part.
    static constexpr int kMinPieces = 3;
    static constexpr int kMaxPieces = 20;
    /// How many times the words are sorted with a coin-flip comparison.
    static constexpr int kShuffleRounds = 20;

    /// The number of pieces of a text cut at single spaces, empty pieces included.
    static int pieceCount(const QString& eSub);
    static bool isUsable(const QString& eSub);
    /// The non-empty pieces of a text cut at single spaces.
    static QStringList words(const QString& text);
    /// Sorts the list kShuffleRounds times, each time with a comparison that draws a fresh
    /// number in [0, 1) and puts the first of the two it is asked about first when it is above
    /// 0.5. The sort holds whatever the comparison answers (a merge that stays in the list).
    static void shuffle(QStringList& words, const std::function<double()>& draw);
    /// 0 to 100; -1 for an answer without a word.
    static int percent(const QString& correct, const QString& answer);
    /// "veryGood", "good", "noBad", "bad" or "veryBad".
    static QString grade(const QString& correct, const QString& answer);

    /// Takes the copies (once per opening; a copy held serves again) and goes to the first
    /// line. False when the lesson offers no line.
    bool start(const ArrayPtr& msArray, const ArrayPtr& pvArray);
    /// Drops the copies and the answer: the next start() begins at the first line again.
    void close();
    bool hasLesson() const { return bool(m_msArray); }
    bool hasLine() const;

    /// Goes to line n of the slide on show, or to line 0 of the next slide when n is past its
    /// last line; shuffles the words of that line. False when there is no such line.
    bool goToLine(unsigned n);
    /// The line after the current one (the next slide's first line after a slide's last).
    bool goToNext() { return goToLine(playDialogueNum + 1); }
    /// The current line is the last line of the last slide.
    bool isLastLine() const;

    LessonLine currentLine() const;
    /// The picture address of the slide on show ("" without one).
    QString currentPicture() const;

    /// Appends a chosen word and one space to the answer.
    void choose(const QString& word);
    void clearAnswer();

    unsigned allLength = 0;
    unsigned progressNum = 0;
    unsigned playDialogueNum = 0;
    QString correctAnswer;
    QString localAnswer;
    QStringList wordArray;
    /// The answer as shown; `estimateSub` is the answer as judged, always the same text.
    QString wordLabel;
    QString estimateSub;

    ArrayPtr msArray() const { return m_msArray; }
    ArrayPtr pictureArray() const { return m_pictureArray; }

private:
    ArrayPtr linesOf(unsigned slide) const;

    ArrayPtr m_msArray;
    ArrayPtr m_pictureArray;
};

} // namespace ThreeStep
