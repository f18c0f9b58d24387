/*
 * Keeps the lines of a word-order exercise and the position in them, shuffles each line's words
 * and grades the order built from them. start() filters a deep copy of the lesson, then goToLine()
 * fills the line fields and the shuffled words, and choose() grows the answer. The position is a
 * slide and a line within it; the line and picture arrays share the slide index. close() must run
 * before start() can take another lesson, since a copy already held is used again.
 */
#include "threestep/ListWordCore.h"

#include "core/Random.h"

#include <cmath>

using namespace ThreeStep;

namespace {

const QChar kSpace = u' ';

/// Merge sort by `before(a, b)`: every index it touches lies inside the list, whatever the
/// comparison answers, and each element ends up exactly once in the result.
void mergeSort(QStringList& list, const std::function<bool(const QString&, const QString&)>& before) {
    const qsizetype n = list.size();
    QStringList buffer(n);
    // Merges neighbouring runs, doubling their width each pass. qMin() clips the runs at the end:
    // with 5 elements and width 2, the run at 4 has mid = hi = 5 and is copied as it is.
    for (qsizetype width = 1; width < n; width *= 2) {
        for (qsizetype lo = 0; lo < n; lo += 2 * width) {
            const qsizetype mid = qMin(lo + width, n);
            const qsizetype hi = qMin(lo + 2 * width, n);
            qsizetype i = lo, j = mid, k = lo;
            // The right element goes first only when the comparison says so; otherwise the left
            // one keeps its place.
            while (i < mid && j < hi)
                buffer[k++] = before(list[j], list[i]) ? list[j++] : list[i++];
            while (i < mid)
                buffer[k++] = list[i++];
            while (j < hi)
                buffer[k++] = list[j++];
        }
        // The merged pass becomes the input of the next one. The buffer's old content does not
        // matter, because each pass writes all n places.
        list.swap(buffer);
    }
}

} // namespace

int ListWordCore::pieceCount(const QString& eSub) {
    // An empty text still counts as one piece, and two words with a double space between them
    // count as three.
    return int(eSub.split(kSpace).size());
}

bool ListWordCore::isUsable(const QString& eSub) {
    const int n = pieceCount(eSub);
    return n >= kMinPieces && n < kMaxPieces;
}

QStringList ListWordCore::words(const QString& text) {
    return text.split(kSpace, Qt::SkipEmptyParts);
}

void ListWordCore::shuffle(QStringList& list, const std::function<double()>& draw) {
    // The comparison ignores its words: "a before b" when the draw is above 0.5.
    const auto coin = [&draw](const QString&, const QString&) { return draw() > 0.5; };
    for (int round = 0; round < kShuffleRounds; ++round)
        mergeSort(list, coin);
}

int ListWordCore::percent(const QString& correct, const QString& answer) {
    const QStringList given = words(answer);
    // -1 keeps an answer without words apart from one whose words are all misplaced, which gives
    // 0.
    if (given.isEmpty()) return -1;
    const QStringList right = words(correct);
    // Also avoids dividing by zero below.
    if (right.isEmpty()) return 0;
    int matches = 0;
    // Only equal positions count, so one skipped word can spoil all those after it. Swapping the
    // middle two of four different words leaves 2 matches, or 50. Extra words at the end are
    // ignored.
    for (qsizetype i = 0; i < right.size() && i < given.size(); ++i)
        if (right[i] == given[i]) ++matches;
    // The fraction is cut, not rounded: 2 of 3 gives 66, which grade() calls "noBad".
    return int(std::trunc(double(matches) / double(right.size()) * 100.0));
}

QString ListWordCore::grade(const QString& correct, const QString& answer) {
    const int p = percent(correct, answer);
    if (p < 0) return QStringLiteral("veryBad");
    if (p <= 50) return QStringLiteral("bad");
    if (p < 70) return QStringLiteral("noBad");
    if (p < 90) return QStringLiteral("good");
    return QStringLiteral("veryGood");
}

bool ListWordCore::start(const ArrayPtr& msArray, const ArrayPtr& pvArray) {
    // The array is created even when no line qualifies, so later calls also return false until
    // close().
    if (!m_msArray) {
        m_msArray = Array::create();
        m_pictureArray = Array::create();
        const ArrayPtr ms = msArray ? copyData(Value(msArray)).toArray() : ArrayPtr();
        const ArrayPtr pv = pvArray ? copyData(Value(pvArray)).toArray() : ArrayPtr();
        const int slides = ms ? ms->size() : 0;
        for (int s = 0; s < slides; ++s) {
            const ArrayPtr lines = ms->at(s).toArray();
            if (!lines) continue;
            ArrayPtr kept = Array::create();
            for (const Value& v : lines->items())
                if (const LessonLine line(v); !line.isNull() && isUsable(line.eSub())) kept->append(v);
            // A dropped slide is skipped in both arrays. If slide 0 has no usable line, slide 1
            // becomes index 0 in each.
            if (kept->isEmpty()) continue;
            m_msArray->append(Value(kept));
            // Without pictures an empty value is stored, which keeps the indexes aligned.
            m_pictureArray->append(pv ? pv->at(s) : Value());
        }
        allLength = unsigned(m_msArray->size());
    }
    progressNum = 0;
    playDialogueNum = 0;
    clearAnswer();
    return goToLine(0);
}

void ListWordCore::close() {
    m_msArray.reset();
    m_pictureArray.reset();
    allLength = progressNum = playDialogueNum = 0;
    correctAnswer.clear();
    localAnswer.clear();
    wordArray.clear();
    clearAnswer();
}

// Null for a slide past the end or when no lesson is held; callers use this as their range test.
ArrayPtr ListWordCore::linesOf(unsigned slide) const {
    return m_msArray && slide < unsigned(m_msArray->size()) ? m_msArray->at(int(slide)).toArray()
                                                            : ArrayPtr();
}

bool ListWordCore::hasLine() const {
    const ArrayPtr lines = linesOf(progressNum);
    return lines && playDialogueNum < unsigned(lines->size());
}

bool ListWordCore::goToLine(unsigned n) {
    ArrayPtr lines = linesOf(progressNum);
    if (lines && n >= unsigned(lines->size())) {
        // Returns before anything changes, so after the last line the current one stays in place.
        if (!linesOf(progressNum + 1)) return false;
        ++progressNum;
        n = 0;
        lines = linesOf(progressNum);
    }
    if (!lines || n >= unsigned(lines->size())) return false;
    playDialogueNum = n;
    const LessonLine line = currentLine();
    correctAnswer = line.eSub();
    localAnswer = line.cSub();
    wordArray = words(correctAnswer);
    shuffle(wordArray, [] { return Random::next(); });
    return true;
}

bool ListWordCore::isLastLine() const {
    const ArrayPtr lines = linesOf(progressNum);
    return lines && progressNum + 1 >= allLength && playDialogueNum + 1 >= unsigned(lines->size());
}

LessonLine ListWordCore::currentLine() const {
    const ArrayPtr lines = linesOf(progressNum);
    return lines ? LessonLine(lines->at(int(playDialogueNum))) : LessonLine();
}

QString ListWordCore::currentPicture() const {
    if (!m_pictureArray) return {};
    return SlidePicture(m_pictureArray->at(int(progressNum))).picture();
}

void ListWordCore::choose(const QString& word) {
    // The trailing space is harmless in grading, since words() drops empty pieces.
    wordLabel += word + kSpace;
    estimateSub = wordLabel;
}

void ListWordCore::clearAnswer() {
    wordLabel.clear();
    estimateSub.clear();
}
