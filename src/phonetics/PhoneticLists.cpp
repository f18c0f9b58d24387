/*
 * Turns lesson lines, words and sounds into exercise items and appends them to the `out` array the
 * caller passes in. Small helpers make the item shells, and the public builders fill them. Items
 * hold the lesson's own line objects, and the culture and listen-and-record builders write into
 * those lines, so a change made there shows wherever the same line is used. addChapterSounds
 * gathers the sounds that generatePhoneticExamAc later shuffles and pairs. The marks in an example
 * word are read in one place, markedPositions, on which both the stored answer and the check of a
 * selection rest.
 */
#include "phonetics/PhoneticLists.h"

#include "core/records/ExerciseItem.h"
#include "core/records/LessonLine.h"
#include "core/records/MatchTile.h"
#include "exam/ListBuilder.h"

#include <QSet>

#include <algorithm>

namespace PhoneticExam::PhoneticLists {

namespace {
const QString kListAc = QStringLiteral("listAc");
const QString kRightAc = QStringLiteral("rightAc");
const QString kTitle = QStringLiteral("title");
const QString kAllNum = QStringLiteral("allNum");

using Exam::ListBuilder;
QList<ObjectPtr> objectsOf(const ArrayPtr& list) {
    return ListBuilder::objectsOf(list);
}

/// A list of texts from "a*b*": every part, empty ones included.
ArrayPtr textsOf(const QString& joined) {
    QList<Value> parts;
    for (const QString& p : joined.split(u'*'))
        parts.append(Value(p));
    return Array::of(parts);
}

// `rightAc` holds the line object itself, not its text, because the page maker for "writeExam"
// reads it back as a LessonLine.
ExerciseItem writeItem(const ObjectPtr& line) {
    ExerciseItem item = ExerciseItem::create(QStringLiteral("writeExam"));
    item.set(kRightAc, Value(line));
    return item;
}

/// An ordering item over the pool's tiles whose solution is the texts joined by "*".
ExerciseItem orderItem(const QString& title, const QList<Value>& pool, const QString& joined) {
    ExerciseItem item = ExerciseItem::create(QStringLiteral("array"));
    item.set(kTitle, title);
    item.set(kListAc, Value(Array::of(pool)));
    item.set(kRightAc, Value(textsOf(joined)));
    item.setRight(QString(joined).remove(u'*'));
    return item;
}

// Both arrays must exist before tiles are appended to them. `allNum` is only a starting value
// here: callers raise it to 7 or set it once the real number of pairs is known.
ExerciseItem pairItem(const QString& type, int pairs) {
    ExerciseItem item = ExerciseItem::create(type);
    item.set(QStringLiteral("leftArray"), Value(Array::create()));
    item.set(QStringLiteral("rightArray"), Value(Array::create()));
    item.set(kAllNum, pairs);
    return item;
}

/// Both tiles of a chapter sound: the symbol and the sound, keyed and explained by the symbol.
void addSoundTiles(const ExerciseItem& item, const ObjectPtr& sound) {
    // The symbol serves as text and key on both sides, so a sound added twice gives tiles with
    // equal keys.
    const QString symbol = LessonLine(sound).eSub();
    item.rightArray()->append(MatchTile::create(symbol, symbol, symbol, Value(sound)).value());
    item.leftArray()->append(MatchTile::create(symbol, symbol, symbol, Value(sound)).value());
}
} // namespace

QList<unsigned> markedPositions(const QString& eSub) {
    // `k` counts the "#" marks met so far. At a marked letter, 2 * (k - 1) marks belong to
    // earlier, closed parts; the one "#" just opened is cancelled by counting from 1. In "#a&b#c&"
    // the "c" stands at x = 5 with k = 2, giving 5 - 2 = 3, its place in "abc". This holds only
    // while each "#" is closed by "&" before the next one opens.
    QList<unsigned> positions;
    int k = 0;
    bool inside = false;
    for (int x = 0; x < eSub.size(); ++x) {
        const QChar ch = eSub.at(x);
        if (ch == u'#') {
            inside = true;
            ++k;
        } else if (ch == u'&') {
            inside = false;
        } else if (inside) {
            positions.append(unsigned(x - 2 * (k - 1)));
        }
    }
    return positions;
}

QString rightNumOf(const QString& eSub) {
    QString digits;
    for (unsigned p : markedPositions(eSub))
        digits += QString::number(p);
    // The sort works on single digits, not on positions, so 10 is split into "1" and "0".
    // selectionMatches therefore compares positions and does not use this string.
    std::sort(digits.begin(), digits.end());
    return digits;
}

bool selectionMatches(const QList<unsigned>& selected, const QString& markedWord) {
    const QList<unsigned> marked = markedPositions(markedWord);
    // Without this check an empty selection would equal the empty set of marks and count as right.
    if (marked.isEmpty()) return false;
    // Comparing as sets makes the order of selection and repeated positions irrelevant.
    return QSet<unsigned>(selected.begin(), selected.end()) == QSet<unsigned>(marked.begin(), marked.end());
}

void addChapterSounds(const ArrayPtr& slideGroups, const ArrayPtr& out) {
    if (!slideGroups || !out) return;
    for (const Value& group : slideGroups->items()) {
        const QList<ObjectPtr> lines = objectsOf(group.toArray());
        // The first line alone decides whether a group counts; an empty group is skipped before
        // its first line is read.
        if (lines.isEmpty() || LessonLine(lines.first()).type() == QLatin1String("audio")) continue;
        out->append(Value(lines.first()));
    }
}

void generatePhoneticSelectExamAc(const SoundLesson& lesson, const ArrayPtr& out, const TextTable& texts) {
    if (!out) return;
    const QString title = texts.text(QStringLiteral("exam"), QStringLiteral("oo")) + lesson.sub() +
                          texts.text(QStringLiteral("exam"), QStringLiteral("pp"));
    for (const ObjectPtr& o : objectsOf(lesson.ac())) {
        const LessonLine w(o);
        const QString eSub = w.eSub();
        // The marks stay in `right` and `showStr`, from which the marked positions can be worked
        // out again, while the letters, `eStr` and `text` use the plain word. The positions in
        // `rightNum` therefore match the entries of `listAc`, counted from 1.
        const QString plain = QString(eSub).remove(u'#').remove(u'&');
        QList<Value> letters;
        for (const QChar ch : plain)
            letters.append(Value(QString(ch)));
        ExerciseItem item = ExerciseItem::create(QStringLiteral("selectPhonetic"));
        item.setRight(eSub);
        item.setShowStr(eSub);
        item.set(kTitle, title);
        item.set(QStringLiteral("eStr"), plain);
        item.set(kListAc, Value(Array::of(letters)));
        item.set(QStringLiteral("text"), plain + u'\n' + w.cSub());
        item.set(QStringLiteral("mp3"), w.mp3());
        item.set(QStringLiteral("rightNum"), rightNumOf(eSub));
        out->append(item.value());
    }
}

bool generatePhoneticExamAc(const ArrayPtr& sounds, const ArrayPtr& out) {
    if (!out || !sounds) return false;
    // The shuffle comes before the size check, so the caller's array is reordered even when the
    // result is false.
    Exam::ListBuilder::randomArrayAc(sounds);
    const QList<ObjectPtr> s = objectsOf(sounds);
    const int n = int(s.size());
    if (n < kMinSounds) return false;
    ExerciseItem current;
    for (int i = 0; i < n; ++i) {
        if (i % kPairGroup == 0) {
            // Seven sounds make one item of seven pairs instead of six and a nearly empty second
            // one. Eight sounds make two items: the second starts with sounds 7 and 8 and is
            // topped up with the first four. Three sounds make one item in which each sound
            // appears twice.
            if (n == kPairGroup + 1 && i == kPairGroup) {
                current.set(kAllNum, n); // the seventh sound joins the first item
            } else {
                current = pairItem(QStringLiteral("wordMatch"), kPairGroup);
                current.set(kTitle, QStringLiteral("tt"));
                current.set(QStringLiteral("pTtype"), QStringLiteral("matchSound"));
                // The item goes into `out` while still empty and is filled afterwards, so
                // `current` and the entry in `out` must share one object.
                out->append(current.value());
            }
        }
        addSoundTiles(current, s.at(i));
    }
    // The last item is topped up from the first sounds of the shuffled list.
    for (int j = 0; current.leftArray()->size() < kPairGroup; ++j)
        addSoundTiles(current, s.at(j % n));
    return true;
}

void generateCultureExamAc(const ArrayPtr& slides, const ArrayPtr& out) {
    if (!slides || !out) return;
    QList<ObjectPtr> firsts;
    for (const Value& slide : slides->items()) {
        const QList<ObjectPtr> lines = objectsOf(slide.toArray());
        if (!lines.isEmpty()) firsts.append(lines.first());
    }
    LessonLine audio;
    // The audio line is taken off the list so that it gives no writing item and no tile. Only the
    // last slide is tested for it.
    if (!firsts.isEmpty() && LessonLine(firsts.last()).type() == QLatin1String("audio"))
        audio = LessonLine(firsts.takeLast());

    QList<Value> pool;
    const QStringList extra = audio.otherSub().isEmpty() ? QStringList() : audio.otherSub().split(u'*');
    // The extra tiles come as text and sound name in turn: "a*x*b*y" gives "a" with x.mp3 and "b"
    // with y.mp3. A text left over without a sound name is dropped.
    for (int j = 0; j + 1 < extra.size(); j += 2) {
        LessonLine tile(Object::create());
        tile.setESub(extra.at(j));
        tile.setMp3(kCultureSoundFolder + extra.at(j + 1) + QStringLiteral(".mp3"));
        tile.setIsLoad(true);
        pool.append(tile.value());
    }

    QString all, even, odd;
    bool pairing = false;
    QList<MatchTile> lefts, rights;
    QList<bool> partnered;
    for (int i = 0; i < firsts.size(); ++i) {
        const LessonLine line(firsts.at(i));
        const QString t = line.eSub();
        // These two writes change the lesson's own line, so its earlier `cSub` and `practiseTxt`
        // are lost to later readers.
        line.setCSub(line.dSub());
        line.setPractiseTxt(t);
        // The first line alone switches pairing on for the whole lesson. From then on even indexes
        // are left sides and odd indexes right sides.
        if (i == 0 && (t == QLatin1String("/k/") || t == QLatin1String("/s/") || t == QLatin1String("/tr/")))
            pairing = true;
        if (pairing && i % 2 == 0 && t != QLatin1String("h")) {
            even += t + u'*';
            lefts.append(MatchTile::create(t, QString(), QString(), line.value()));
            partnered.append(false);
        } else if (pairing && i % 2 == 1) {
            odd += t + u'*';
            // The partner is the latest left tile, which need not be the line just before, since
            // "h" adds none. After "h", an "r" would otherwise be tied to an older tile. An "r"
            // still counts in `odd`, but the left tile before it may stay without a partner.
            if (t != QLatin1String("r") && !lefts.isEmpty()) {
                const MatchTile left = lefts.last();
                // "/k/" followed by "/g/" gives both tiles the key "/k/&/g/", which marks them as
                // a pair.
                const QString key = left.text() + u'&' + t;
                const MatchTile right = MatchTile::create(t, key, key, line.value());
                for (const MatchTile& tile : {left, right}) {
                    tile.set(QStringLiteral("rightStr"), key);
                    tile.set(QStringLiteral("right"), key);
                }
                rights.append(right);
                partnered.last() = true;
            }
        }
        all += t + u'*';
        pool.append(line.value());
        out->append(writeItem(line.object()).value());
    }

    // The ordering items are made after the loop because each of them takes the finished pool: the
    // extra tiles first, then every line. With pairing, all three show the same pool and differ in
    // title and solution.
    ExerciseItem sounds = orderItem(QStringLiteral("rr"), pool, all);
    sounds.set(QStringLiteral("mp3"), audio.mp3());
    sounds.set(QStringLiteral("isLoad"), true);
    sounds.set(QStringLiteral("text"), audio.dSub());
    out->append(sounds.value());
    if (!pairing) return;
    out->append(orderItem(QStringLiteral("pp"), pool, even).value());
    out->append(orderItem(QStringLiteral("qq"), pool, odd).value());
    // Only the left tiles that found a partner are shown and counted.
    ExerciseItem pairs = pairItem(QStringLiteral("wordMatch"), 0);
    pairs.set(kTitle, QStringLiteral("ss"));
    int shown = 0;
    for (int i = 0; i < lefts.size(); ++i) {
        // `partnered` runs parallel to `lefts`, one entry for each tile, so the index fits both.
        if (!partnered.at(i)) continue;
        pairs.leftArray()->append(lefts.at(i).value());
        ++shown;
    }
    for (const MatchTile& r : rights)
        pairs.rightArray()->append(r.value());
    pairs.set(kAllNum, shown);
    out->append(pairs.value());
}

void generatePhoneticSoundAc(const ArrayPtr& lines, const ArrayPtr& out) {
    if (!out) return;
    for (const ObjectPtr& line : objectsOf(lines)) {
        // The type is written into the lesson's line, which then serves as the item itself.
        line->set(QStringLiteral("type"), QStringLiteral("listenRecord"));
        out->append(Value(line));
    }
}

void generateBreakKanaAc(Exam::ListBuilder& builder, const ArrayPtr& words, const ArrayPtr& out,
                         bool kanaForm) {
    const QList<ObjectPtr> w = objectsOf(words);
    // Below three words nothing is added; generateKanaTestAc repeats the same limit.
    if (w.size() < 3 || !out) return;
    auto keyOf = [kanaForm](const LessonLine& word) {
        return kanaForm && !word.lSub().isEmpty() ? word.lSub() : word.practiseTxt();
    };
    constexpr int kGroup = 5;
    int groupStart = 0;
    for (int i = 0; i < w.size(); ++i) {
        const LessonLine word(w.at(i));
        ExerciseItem choice = builder.wordChoice(w, i);
        // This replaces whatever answer wordChoice has set, so that the choice and the pairing
        // tiles of a word use the same key.
        choice.setRight(keyOf(word));
        out->append(choice.value());
        // A pairing item follows every fifth word and the last one. Seven words give five choices,
        // a pairing item, two choices and a second pairing item, which holds words 6 and 7.
        if ((i + 1) % kGroup != 0 && i != w.size() - 1) continue;
        ExerciseItem pairs = pairItem(QStringLiteral("wordMatch"), kGroup);
        QString show;
        for (int k = groupStart; k <= i; ++k) {
            const LessonLine g(w.at(k));
            const QString key = keyOf(g);
            pairs.leftArray()->append(
                MatchTile::create(g.text(QStringLiteral("leftSub")), key, key, g.value()).value());
            pairs.rightArray()->append(
                MatchTile::create(g.text(QStringLiteral("rightSub")), key, key, g.value()).value());
            show += g.eSub() + u',';
        }
        // A short last group is filled up from the start of the list: with seven words, words 1 to
        // 3 join words 6 and 7.
        for (int k = 0; pairs.leftArray()->size() < kGroup; ++k) {
            Exam::ListBuilder::addWordTiles(w.at(k % w.size()), pairs.leftArray(), pairs.rightArray());
            show += LessonLine(w.at(k % w.size())).eSub();
        }
        pairs.setShowStr(show);
        out->append(pairs.value());
        groupStart = i + 1;
    }
}

void generateKanaTestAc(Exam::ListBuilder& builder, const ArrayPtr& words, const ArrayPtr& out) {
    generateBreakKanaAc(builder, words, out, true);
    // Without this check a list too short for the choices would still get writing items.
    if (objectsOf(words).size() < 3) return;
    generateKanaWriteAc(words, out);
}

void generateKanaWriteAc(const ArrayPtr& lines, const ArrayPtr& out) {
    if (!out) return;
    for (const ObjectPtr& line : objectsOf(lines))
        out->append(writeItem(line).value());
}

} // namespace PhoneticExam::PhoneticLists
