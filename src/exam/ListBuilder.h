#pragma once
// The list builders of the exam engines: they turn lesson data into the exercise items of a
// run. Both engines use one builder each; the few points where the phonetics engine builds
// differently are its Options. Randomness comes from core/Random, so tests can fix it.
//
// Item forms made here (fields in core/records/ExerciseItem.h):
//   "array"        a sentence line itself, with listAc (its words), text, right, showStr
//   "wordPractise" a word to choose the meaning of: rightAc, ac (three options), right, showStr
//   "wordArray"    four words to order: listAc, mp3 (the same lines), cStr, eStr, right, showStr
//   "wordMatch"    six words to pair: leftArray (meanings), rightArray (words), allNum
//   "match"        a verb group to pair: verb, tenseNum, leftArray (persons), rightArray (forms)
//   "fillVerbs"    the same group to type: the same tiles in lists of its own, listStr
//   "choose"       a question of an exercise file: title, ac, rightAc, right, isGrammer
//   "listenRecord", "recordListen"  a lesson line itself, for the chat page
#include "core/Value.h"
#include "core/records/ExerciseItem.h"

#include <QString>
#include <QStringList>

namespace Exam {

/// Where a builder finds and puts the practice lists it shares with other runs.
class ListCache {
public:
    virtual ~ListCache() = default;
    /// The list stored under the key, or null when there is none or the value there is
    /// not a list of items.
    virtual ArrayPtr cachedList(const QString& key) = 0;
    /// Puts the list under the key; it reaches storage with the run's own list.
    virtual void putList(const QString& key, const ArrayPtr& list) = 0;
};

class ListBuilder {
public:
    struct Options {
        /// Only slides whose first line has a phonetic transcription are verb groups.
        bool verbGroupsNeedPhonetic = true;
        /// "choose" items add the Chinese gloss to their title and carry `isGrammer`.
        bool choiceGlossAndGrammer = true;
    };

    static inline const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    static constexpr int kWordGroup = 4;  // words per ordering item
    static constexpr int kMatchGroup = 6; // words per pairing item
    static constexpr int kMaxForms = 6;   // forms of a verb group
    static constexpr int kTestSize = 21;  // the size a unit test is filled up to
    /// Person labels by form position 1 to 6.
    static const QStringList& personLabels();

    ListBuilder() = default;
    explicit ListBuilder(Options options) : m_options(options) {}
    const Options& options() const { return m_options; }

    /// Words practised so far by the word builder; the callers empty it before a build.
    ArrayPtr hasPractiseWordArray = Array::create();

    /// The records of a list, in order (other values left out; none for a null list).
    static QList<ObjectPtr> objectsOf(const ArrayPtr& list);
    /// Shuffles the list in place; every order is equally likely.
    static void randomArrayAc(const ArrayPtr& list);
    /// Deep copy keeping shared nodes shared.
    static Value copyData(const Value& source) { return ::copyData(source); }

    // Lesson practice lists.
    /// Turns the lines into "array" items in place; lines of 2 or fewer and of 15 or more
    /// words leave the list.
    void generateArrayPractiseAc(const ArrayPtr& lines) const;
    /// The "wordPractise" item of word i: words 0 to 2 take the first three words as options,
    /// later ones the word practised last, one drawn from those before it, and itself; the
    /// options are shuffled and the word joins `hasPractiseWordArray`. Needs three words.
    ExerciseItem wordChoice(const QList<ObjectPtr>& words, int i);
    /// Both pairing tiles of a word: its meaning on the left, the word on the right, keyed
    /// by the word, explained by "word\nmeaning".
    static void addWordTiles(const ObjectPtr& word, const ArrayPtr& left, const ArrayPtr& right);
    /// Appends the word items of a word list to `out`; a list of fewer than three words
    /// gives none.
    void generateWordractiseAc(const ArrayPtr& words, const ArrayPtr& out);
    /// Appends a "match" and a "fillVerbs" item per verb group; groups of more than six
    /// forms are left out.
    void generateMatchAc(const ArrayPtr& out, const ArrayPtr& slides) const;
    /// The keyboard letters of a verb group: its distinct letters, topped up at random to
    /// 16 when there are fewer than 15.
    static QString creatABCType(const QString& text);
    /// One slide: every line "recordListen"; several: every line "listenRecord".
    void generateListenRecordAc(const ArrayPtr& slides, const ArrayPtr& out) const;
    /// The chat of a phonetics page; `runType` is the run in progress.
    void generateSoundAc(const ArrayPtr& slides, const ArrayPtr& out, const QString& runType) const;

    // Test lists.
    /// Appends one "choose" item per usable `exam` element of an exercise file (an XML
    /// document value, or its text); returns how many.
    int createExamAc(const Value& document, const ArrayPtr& out, bool isGrammer = false) const;
    /// {grammerExam: {ac, num}}: the file's questions, in file order.
    void generateGrammerExamAc(const ArrayPtr& out, const Value& source) const;
    /// The unit test of a book from a UnitTestSource, taking the practice lists from the
    /// cache (or building and putting them there).
    void generateTestExamAc(const ArrayPtr& out, const Value& source, ListCache& cache);
    /// The break-through run from {exam, verbs, word, book}; the whole list is shuffled.
    void generateSkipAc(const ArrayPtr& out, const Value& source);
    /// Pairing items of exactly six words; the words after the last full group stay out.
    void generateMatchWord(const ArrayPtr& words, const ArrayPtr& out) const;
    /// At most five sentences of 6 to 14 words, drawn at random.
    void generateBreakDialogue(const ArrayPtr& out, const ArrayPtr& lines) const;

    /// Whether the source has what a unit test or a break-through run is built from.
    static bool isUnitTestSource(const Value& source);
    static bool isBreakSource(const Value& source);

private:
    static bool makeSentence(const ObjectPtr& line, int minWords, int maxWords);
    Options m_options;
};

} // namespace Exam
