/*
 * Builds exercise items from lesson lines, word lists and XML question files, mostly by appending
 * them to a list the caller owns. Small builders make one kind of item each, and
 * generateTestExamAc and generateSkipAc combine them into whole runs. Several builders write into
 * the line records themselves instead of copying them, so the combining methods deep-copy the word
 * and sentence lists first. The word builder also keeps state in hasPractiseWordArray, whose
 * length decides where its groups end, so that list must be empty when a build starts.
 */
#include "exam/ListBuilder.h"

#include "core/Random.h"
#include "core/TextTable.h"
#include "core/records/ChoiceOption.h"
#include "core/records/ExerciseItem.h"
#include "core/records/LessonLine.h"
#include "core/records/MatchTile.h"
#include "core/records/UnitTestSource.h"
#include "exam/RunType.h"

#include <QHash>

#include <cmath>

namespace Exam {

namespace {
const QString kType = QStringLiteral("type");

QString eSubOf(const ObjectPtr& line) {
    return line ? line->text(QStringLiteral("eSub")) : QString();
}
QString cSubOf(const ObjectPtr& line) {
    return line ? line->text(QStringLiteral("cSub")) : QString();
}

// The document of an exercise file, from an XML value or its text.
bool loadDocument(const Value& document, pugi::xml_document& doc) {
    const QString text = document.isXml()    ? document.xmlText()
                         : document.isText() ? document.toText()
                                             : QString();
    if (text.isEmpty()) return false;
    return parseXml(doc, text.toUtf8());
}

// A missing attribute reads as an empty string, just like an empty one; createExamAc relies on
// this to tell which options a question has.
QString attr(const pugi::xml_node& n, const char* name) {
    return QString::fromUtf8(n.attribute(name).value());
}

// Takes a position uniformly at random out of the list and returns it.
int drawFrom(QList<int>& positions) {
    const int k = Random::below(int(positions.size()));
    return positions.takeAt(k);
}
} // namespace

const QStringList& ListBuilder::personLabels() {
    static const QStringList labels{QStringLiteral("Je"),   QStringLiteral("Tu"),   QStringLiteral("Il"),
                                    QStringLiteral("Nous"), QStringLiteral("Vous"), QStringLiteral("Ils")};
    return labels;
}

// Positions in the result can differ from those in the source list, because values that are not
// records are skipped.
QList<ObjectPtr> ListBuilder::objectsOf(const ArrayPtr& list) {
    QList<ObjectPtr> out;
    if (!list) return out;
    for (const Value& v : list->items())
        if (auto o = v.toObject()) out.append(o);
    return out;
}

void ListBuilder::addWordTiles(const ObjectPtr& word, const ArrayPtr& left, const ArrayPtr& right) {
    const QString e = eSubOf(word), c = cSubOf(word);
    const QString explanation = e + u'\n' + c;
    left->append(MatchTile::create(c, e, explanation, Value(word)).value());
    right->append(MatchTile::create(e, e, explanation, Value(word)).value());
}

// Reads the practised words before adding this one, so the two wrong options of a later word come
// from earlier positions. From word 3 on, at least two practised words must be there, which holds
// when the words are taken in order from 0.
ExerciseItem ListBuilder::wordChoice(const QList<ObjectPtr>& w, int i) {
    const ArrayPtr P = hasPractiseWordArray;
    const ObjectPtr word = w.at(i);
    const QString e = eSubOf(word), c = cSubOf(word);
    ExerciseItem choice = ExerciseItem::create(QStringLiteral("wordPractise"));
    choice.set(QStringLiteral("rightAc"), Value(word));
    choice.setRight(e + u'\n' + c);
    choice.setShowStr(e + u' ' + c);
    auto options = Array::create();
    if (i < 3) {
        options->replaceAll({Value(w.at(0)), Value(w.at(1)), Value(w.at(2))});
    } else {
        // The draw leaves out the last position, which is already an option. With 5 practised
        // words it covers positions 0 to 3 while position 4 is the fixed option; the bound keeps
        // it in range even if the random number were 1.
        const int r = int(std::trunc(Random::next() * (P->size() - 1)));
        options->replaceAll({P->at(P->size() - 1), P->at(qBound(0, r, P->size() - 2)), Value(word)});
    }
    randomArrayAc(options);
    choice.set(QStringLiteral("ac"), Value(options));
    P->append(Value(word));
    return choice;
}

void ListBuilder::randomArrayAc(const ArrayPtr& list) {
    if (!list) return;
    // The shuffle works on a copy of the items and writes it back into the same array, so other
    // holders of the array see the new order. For [a, b, c], the draws 0, 1, 0 give [b, c, a],
    // then [b, a, c], then [a, c, b].
    QList<Value> items = list->items();
    // Each step takes an element from the part not drawn yet (kept at the front) and puts
    // it at the end.
    for (int k = int(items.size()); k > 0; --k) {
        const int i = Random::below(k);
        items.append(items.takeAt(i));
    }
    list->replaceAll(items);
}

// The word count is checked before anything is written, so a rejected line stays as it was. An
// accepted line is changed in place and becomes the exercise item itself. Two spaces in a row add
// an empty word: "a  b" counts as three.
bool ListBuilder::makeSentence(const ObjectPtr& line, int minWords, int maxWords) {
    const QString eSub = eSubOf(line);
    const QStringList parts = eSub.split(u' '); // empty parts count
    if (parts.size() < minWords || parts.size() > maxWords) return false;
    auto words = Array::create();
    QList<Value> texts;
    for (const QString& p : parts)
        texts.append(Value(p));
    words->replaceAll(texts);
    line->set(kType, QStringLiteral("array"));
    line->set(QStringLiteral("listAc"), Value(words));
    line->set(QStringLiteral("text"), cSubOf(line));
    line->set(QStringLiteral("right"), eSub);
    line->set(QStringLiteral("showStr"), eSub);
    return true;
}

void ListBuilder::generateArrayPractiseAc(const ArrayPtr& lines) const {
    if (!lines) return;
    for (int i = 0; i < lines->size();) {
        const ObjectPtr line = lines->at(i).toObject();
        if (line && makeSentence(line, 3, 14))
            ++i;
        else
            lines->removeAt(i); // the next line takes its place
    }
}

// wordChoice adds each word to the practised list, and the length of that list triggers the group
// items between the choice items. Words left over from an earlier build would shift the group ends
// and would be taken into the first groups, since a and b start at 0.
void ListBuilder::generateWordractiseAc(const ArrayPtr& words, const ArrayPtr& out) {
    const QList<ObjectPtr> w = objectsOf(words);
    // The first three choice items take their options from words 0, 1 and 2.
    if (w.size() < 3 || !out) return;
    const ArrayPtr P = hasPractiseWordArray;
    int a = 0, b = 0;
    // Gives the practised words from start on, and repeats words from the beginning of the list
    // when fewer than size are there. With 5 words practised, topUp(4, 4) returns word 4 as the
    // group and words 0, 1 and 2 as extras.
    auto topUp = [&](int start, int size) {
        QList<ObjectPtr> group, extra;
        for (int k = start; k < qMin(start + size, P->size()); ++k)
            group.append(P->at(k).toObject());
        for (int k = 0; group.size() + extra.size() < size; ++k)
            extra.append(P->at(k % P->size()).toObject());
        return std::make_pair(group, extra);
    };
    for (int i = 0; i < w.size(); ++i) {
        const bool last = i == w.size() - 1;
        out->append(wordChoice(w, i).value());

        // An ordering item follows every fourth word, and the last word closes a group that is
        // still short. If the last word also completes a group, the single condition still makes
        // just one item.
        if (P->size() % kWordGroup == 0 || last) {
            auto [group, extra] = topUp(a, kWordGroup);
            const QList<ObjectPtr> all = group + extra;
            QStringList cs, es;
            QList<Value> lines;
            for (const ObjectPtr& g : all) {
                cs.append(cSubOf(g));
                es.append(eSubOf(g));
                lines.append(Value(g));
            }
            ExerciseItem order = ExerciseItem::create(QStringLiteral("wordArray"));
            order.set(QStringLiteral("cStr"), cs.join(u','));
            order.set(QStringLiteral("eStr"), es.join(u','));
            order.setRight(es.join(u',') + u'\n' + cs.join(u','));
            // The two fields get separate arrays over the same word records, so reordering one
            // array leaves the other alone, while a change to a record shows in both.
            order.set(QStringLiteral("mp3"), Value(Array::of(lines)));
            order.set(QStringLiteral("listAc"), Value(Array::of(lines)));
            order.setShowStr(es.join(u','));
            out->append(order.value());
            a += kWordGroup;
        }
        // Pairing groups run on their own counter b, independent of the ordering groups. A list of
        // 5 words gives one pairing item here: all five words, then word 0 again to reach six.
        if (P->size() % kMatchGroup == 0 || last) {
            auto [group, extra] = topUp(b, kMatchGroup);
            auto left = Array::create(), right = Array::create();
            QString show;
            for (const ObjectPtr& g : group) {
                addWordTiles(g, left, right);
                show += eSubOf(g) + u',';
            }
            for (const ObjectPtr& g : extra) {
                addWordTiles(g, left, right);
                show += eSubOf(g);
            }
            ExerciseItem pairs = ExerciseItem::create(QStringLiteral("wordMatch"));
            pairs.set(QStringLiteral("leftArray"), Value(left));
            pairs.set(QStringLiteral("rightArray"), Value(right));
            pairs.set(QStringLiteral("allNum"), kMatchGroup);
            pairs.setShowStr(show);
            out->append(pairs.value());
            b += kMatchGroup;
        }
    }
}

// The first line of a slide is the verb and the lines after it are its forms, in the order of
// personLabels(). Slides that don't fit are passed over without a trace in the output. The slides
// are only read; the tiles refer to their form records.
void ListBuilder::generateMatchAc(const ArrayPtr& out, const ArrayPtr& slides) const {
    if (!out || !slides) return;
    for (const Value& s : slides->items()) {
        const QList<ObjectPtr> lines = objectsOf(s.toArray());
        if (lines.isEmpty()) continue;
        const LessonLine verb(lines.first());
        if (m_options.verbGroupsNeedPhonetic && verb.phonetic().isEmpty()) continue;
        // Persons exist for six forms only.
        if (lines.size() - 1 > kMaxForms) continue;

        ExerciseItem match = ExerciseItem::create(QStringLiteral("match"));
        ExerciseItem fill = ExerciseItem::create(QStringLiteral("fillVerbs"));
        // The braces hold copies of the two items, so this loop depends on a copy writing to the
        // same underlying record as match and fill.
        for (const ExerciseItem& item : {match, fill}) {
            item.setShowStr(verb.eSub());
            item.set(QStringLiteral("tenseNum"), verb.hasTenseNum() ? verb.tenseNum() : 0);
            item.set(QStringLiteral("verb"), verb.value());
        }
        match.set(QStringLiteral("allNum"), int(lines.size()) - 1);

        auto mLeft = Array::create(), mRight = Array::create(), fLeft = Array::create(),
             fRight = Array::create();
        QString bareForms;
        for (int j = 1; j < lines.size(); ++j) {
            const ObjectPtr form = lines.at(j);
            const QString full = eSubOf(form);
            QString person = personLabels().at(j - 1);
            // The first person is elided before a vowel: "J'ai" has no "Je", so the label becomes
            // "J'" and the bare form "ai". The label must be settled before it is removed from the
            // form below.
            if (j == 1 && !full.contains(QLatin1String("Je"))) person = QStringLiteral("J'");
            QString bare = full;
            // Case matters here: "Tu tues" becomes "tues", while ignoring case would also strip
            // the "tu" of the verb and leave "es".
            bare.remove(person, Qt::CaseSensitive);
            bare = bare.trimmed();
            // Both tiles carry the bare form as their second value. Persons with the same form,
            // such as "Je mange" and "Il mange", therefore get the same one.
            const MatchTile personTile = MatchTile::create(person, bare, full, Value(form));
            const MatchTile formTile = MatchTile::create(bare, bare, full, Value(form));
            mRight->append(formTile.value());
            fRight->append(formTile.value());
            mLeft->append(personTile.value());
            fLeft->append(personTile.value());
            bareForms += bare;
        }
        match.set(QStringLiteral("leftArray"), Value(mLeft));
        match.set(QStringLiteral("rightArray"), Value(mRight));
        fill.set(QStringLiteral("leftArray"), Value(fLeft));
        fill.set(QStringLiteral("rightArray"), Value(fRight));
        fill.set(QStringLiteral("listStr"), creatABCType(bareForms));
        out->append(match.value());
        out->append(fill.value());
    }
}

// Collects letters in the order they first appear, skipping spaces and apostrophes; capitals and
// small letters count separately, and accented letters are kept. The forms of "manger" in the
// present give m, a, n, g, e, s, o, z, t, so 7 of the 17 unused letters are added. A set of
// exactly 15 gets no extra letter.
QString ListBuilder::creatABCType(const QString& text) {
    QString letters;
    QString spare = kAlphabet;
    for (const QChar c : text.trimmed()) {
        if (c == u' ' || c == u'\'' || letters.contains(c)) continue;
        letters.append(c);
        spare.remove(c); // letters outside a to z leave the spare letters as they are
    }
    if (letters.size() < 15) {
        while (letters.size() < 16 && !spare.isEmpty()) {
            const int i = int(std::trunc(Random::next() * spare.size()));
            // The bound keeps the index valid even at the top end of the random range. Removing
            // the chosen letter from spare stops it being added twice.
            const int k = qBound(0, i, int(spare.size()) - 1);
            letters.append(spare.at(k));
            spare.remove(k, 1);
        }
    }
    return letters;
}

// The type is written into the lesson's own line records, which are then shared with the output
// list; a later call on the same slides overwrites it.
void ListBuilder::generateListenRecordAc(const ArrayPtr& slides, const ArrayPtr& out) const {
    if (!slides || !out) return;
    const QString type =
        slides->size() == 1 ? QStringLiteral("recordListen") : QStringLiteral("listenRecord");
    for (const Value& s : slides->items())
        for (const ObjectPtr& line : objectsOf(s.toArray())) {
            line->set(kType, type);
            out->append(Value(line));
        }
}

// Chooses between three layouts: a record run makes all lines "recordListen"; a single slide is
// either gone through twice or split near its end; several slides put their listening lines first
// and their recording lines together at the very end.
void ListBuilder::generateSoundAc(const ArrayPtr& slides, const ArrayPtr& out, const QString& runType) const {
    if (!slides || !out) return;
    const QString listen = QStringLiteral("listenRecord"), record = QStringLiteral("recordListen");
    if (runType == RunType::RECORD_UI) {
        for (const Value& s : slides->items())
            for (const ObjectPtr& line : objectsOf(s.toArray())) {
                line->set(kType, record);
                out->append(Value(line));
            }
        return;
    }
    if (slides->size() == 1) {
        const QList<ObjectPtr> lines = objectsOf(slides->at(0).toArray());
        const int n = int(lines.size());
        if (n <= 6) {
            for (const ObjectPtr& line : lines) {
                line->set(kType, listen);
                out->append(Value(line));
            }
            for (const ObjectPtr& line : lines) {
                // The second round needs copies. Setting the record type on the same objects would
                // also change the listening items already appended.
                const ObjectPtr again = copyData(Value(line)).toObject();
                again->set(kType, record);
                out->append(Value(again));
            }
        } else {
            const int m = int(std::floor(0.8 * n));
            for (int i = 0; i < n; ++i) {
                lines.at(i)->set(kType, i <= m ? listen : record);
                out->append(Value(lines.at(i)));
            }
        }
        return;
    }
    QList<ObjectPtr> heldBack;
    for (const Value& s : slides->items()) {
        const QList<ObjectPtr> lines = objectsOf(s.toArray());
        // Here position m itself already counts as recording, unlike in the single-slide case. A
        // slide of 5 lines gives four listening lines and one held back; a slide of one line has m
        // = 0 and is held back whole.
        const int m = int(std::floor(0.8 * lines.size()));
        for (int i = 0; i < lines.size(); ++i) {
            if (i < m) {
                lines.at(i)->set(kType, listen);
                out->append(Value(lines.at(i)));
            } else {
                lines.at(i)->set(kType, record);
                heldBack.append(lines.at(i));
            }
        }
    }
    for (const ObjectPtr& line : heldBack)
        out->append(Value(line));
}

// Reads the exam elements directly under the root, in file order. A document that is empty or
// can't be parsed adds nothing and returns 0. The count covers appended items only, and
// generateTestExamAc uses it to work out how much filling a test needs.
int ListBuilder::createExamAc(const Value& document, const ArrayPtr& out, bool isGrammer) const {
    pugi::xml_document doc;
    if (!out || !loadDocument(document, doc)) return 0;
    int made = 0;
    for (pugi::xml_node e : doc.document_element().children("exam")) {
        // Without option A the element is a fill-in question: not a choice.
        const QString a = attr(e, "AQuestion");
        if (a.isEmpty()) continue;
        QList<Value> options;
        QHash<QString, Value> byLetter;
        // Each option is built once and stored both in the list and under its letter, so rightAc
        // is taken from the options shown instead of being built again from text.
        auto addOption = [&](const QString& letter, const QString& text) {
            const Value o = ChoiceOption::create(text).value();
            options.append(o);
            byLetter.insert(letter, o);
        };
        addOption(QStringLiteral("A"), a);
        addOption(QStringLiteral("B"), attr(e, "BQuestion"));
        // An empty C or D is never registered, so a question whose right letter names it is
        // dropped below. B is added even when it is empty.
        if (const QString c = attr(e, "CQuestion"); !c.isEmpty()) addOption(QStringLiteral("C"), c);
        if (const QString d = attr(e, "DQuestion"); !d.isEmpty()) addOption(QStringLiteral("D"), d);
        // The right letter names the option of its own attribute; an element whose letter
        // names no option could never be answered right and is left out.
        const Value rightOption = byLetter.value(attr(e, "right").trimmed());
        if (rightOption.isNull()) continue;

        ExerciseItem item = ExerciseItem::create(QStringLiteral("choose"));
        QString title = attr(e, "title");
        if (m_options.choiceGlossAndGrammer) {
            if (const QString cn = attr(e, "cn"); !cn.isEmpty()) title += u'(' + cn + u')';
            item.set(QStringLiteral("isGrammer"), isGrammer);
        }
        item.set(QStringLiteral("title"), title);
        item.setRight(attr(e, "explain"));
        item.set(QStringLiteral("ac"), Value(Array::of(options)));
        item.set(QStringLiteral("rightAc"), rightOption);
        out->append(item.value());
        ++made;
    }
    return made;
}

// A source without a grammerExam record leaves the output untouched.
void ListBuilder::generateGrammerExamAc(const ArrayPtr& out, const Value& source) const {
    const ObjectPtr src = source.toObject();
    const ObjectPtr part = src ? src->get(QStringLiteral("grammerExam")).toObject() : nullptr;
    if (part) createExamAc(part->get(QStringLiteral("ac")), out, true);
}

bool ListBuilder::isUnitTestSource(const Value& source) {
    const UnitTestSource s(source);
    if (s.isNull() || !s.part(UnitTestSource::EXAM_PART)) return false;
    for (const QString& part : UnitTestSource::listParts())
        if (!s.partAc(part).isArray()) return false;
    return true;
}

// Looks only at the kind of each value and doesn't parse the document, so a source can pass and
// still yield no questions.
bool ListBuilder::isBreakSource(const Value& source) {
    const ObjectPtr s = source.toObject();
    if (!s) return false;
    const Value exam = s->get(UnitTestSource::EXAM_PART);
    if (!exam.isXml() && !exam.isText()) return false;
    for (const QString& part : UnitTestSource::listParts())
        if (!s->get(part).isArray()) return false;
    return true;
}

// Questions go out first, then drawn words, drawn sentences, the word group items and last the
// typed verb groups. Practice lists missing from the cache are built and stored whole before the
// draw, so other runs can use them; the test takes its items from those lists without copying
// them.
void ListBuilder::generateTestExamAc(const ArrayPtr& out, const Value& source, ListCache& cache) {
    const UnitTestSource src(source);
    if (!out || src.isNull()) return;
    const int questions = createExamAc(src.partAc(UnitTestSource::EXAM_PART), out);

    const QString verbsKey = RunType::VERBS + src.partNum(UnitTestSource::VERBS_PART);
    ArrayPtr verbs = cache.cachedList(verbsKey);
    if (!verbs) {
        verbs = Array::create();
        generateMatchAc(verbs, src.partAc(UnitTestSource::VERBS_PART).toArray());
        cache.putList(verbsKey, verbs);
    }
    const QString wordKey = RunType::WORD + src.partNum(UnitTestSource::WORD_PART);
    ArrayPtr words = cache.cachedList(wordKey);
    if (!words) {
        // The group ends depend on the length of this list, so words of an earlier build must go
        // first.
        hasPractiseWordArray->clear();
        words = Array::create();
        generateWordractiseAc(copyData(src.partAc(UnitTestSource::WORD_PART)).toArray(), words);
        cache.putList(wordKey, words);
    }
    const QString bookKey = RunType::BOOK + src.partNum(UnitTestSource::BOOK_PART);
    ArrayPtr sentences = cache.cachedList(bookKey);
    if (!sentences) {
        // The copy is needed because generateArrayPractiseAc writes fields into the lines and
        // removes those that don't fit, which would otherwise alter the lesson source.
        sentences = copyData(src.partAc(UnitTestSource::BOOK_PART)).toArray();
        if (!sentences) sentences = Array::create();
        generateArrayPractiseAc(sentences);
        cache.putList(bookKey, sentences);
    }

    // Choice words are only candidates and are kept as positions to draw from; ordering and
    // pairing items all go into the test.
    QList<int> W;
    QList<Value> others;
    for (int i = 0; i < words->size(); ++i) {
        if (ExerciseItem(words->at(i)).type() == QLatin1String("wordPractise"))
            W.append(i);
        else
            others.append(words->at(i));
    }
    QList<int> S;
    for (int i = 0; i < sentences->size(); ++i)
        S.append(i);

    // The shortfall is measured before sentences and verb groups are counted. With 10 questions
    // and 5 group items d is 6, giving trunc(4.8) = 4 words and 5 + 1 = 6 sentences. With no
    // shortfall there are no choice words but still up to 5 sentences, so a test can hold more
    // than kTestSize items.
    const int sum = questions + int(others.size());
    const int d = sum < kTestSize ? kTestSize - sum : 0;
    for (int n = int(std::trunc(0.8 * d)); n > 0 && !W.isEmpty(); --n)
        out->append(words->at(drawFrom(W)));
    for (int n = 5 + d / 5; n > 0 && !S.isEmpty(); --n)
        out->append(sentences->at(drawFrom(S)));
    for (const Value& o : others)
        out->append(o);
    // The cached list also holds the "match" item of each verb group; a test takes only the typed
    // one.
    for (const Value& v : verbs->items())
        if (ExerciseItem(v).type() == QLatin1String("fillVerbs")) out->append(v);
}

// Words and sentences are copied first, since generateBreakDialogue reorders, edits and shortens
// the list it gets. The final shuffle covers the whole output list, including anything it held
// before the call.
void ListBuilder::generateSkipAc(const ArrayPtr& out, const Value& source) {
    const ObjectPtr src = source.toObject();
    if (!out || !src) return;
    createExamAc(src->get(UnitTestSource::EXAM_PART), out);
    generateMatchAc(out, src->get(UnitTestSource::VERBS_PART).toArray());
    generateMatchWord(copyData(src->get(UnitTestSource::WORD_PART)).toArray(), out);
    generateBreakDialogue(out, copyData(src->get(UnitTestSource::BOOK_PART)).toArray());
    randomArrayAc(out);
}

void ListBuilder::generateMatchWord(const ArrayPtr& words, const ArrayPtr& out) const {
    const QList<ObjectPtr> w = objectsOf(words);
    if (!out) return;
    ArrayPtr left, right;
    for (int i = 0; i < w.size(); ++i) {
        if (i % kMatchGroup == 0) {
            // With 14 words, groups start at 0 and 6; at 12 only two words are left and the loop
            // ends. Because this check comes before any tile is added, left and right are set
            // whenever addWordTiles is reached.
            if (w.size() - i <= kMatchGroup - 1) break; // no full group left
            ExerciseItem pairs = ExerciseItem::create(QStringLiteral("wordMatch"));
            pairs.set(QStringLiteral("allNum"), kMatchGroup);
            left = Array::create();
            right = Array::create();
            // The arrays go into the item while still empty and are filled by later passes of the
            // loop, so the item must hold these same arrays and not copies.
            pairs.set(QStringLiteral("leftArray"), Value(left));
            pairs.set(QStringLiteral("rightArray"), Value(right));
            out->append(pairs.value());
        }
        addWordTiles(w.at(i), left, right);
    }
}

// Shuffling first and then taking the first five lines that fit makes the choice random. Unfit
// lines are removed on the way, and the loop stops at the fifth hit, so later lines stay in the
// list unchecked. Fewer fitting lines give fewer items.
void ListBuilder::generateBreakDialogue(const ArrayPtr& out, const ArrayPtr& lines) const {
    if (!out || !lines) return;
    randomArrayAc(lines);
    int made = 0;
    for (int i = 0; i < lines->size() && made < 5;) {
        const ObjectPtr line = lines->at(i).toObject();
        if (line && makeSentence(line, 6, 14)) {
            out->append(Value(line));
            ++made;
            ++i;
        } else {
            lines->removeAt(i);
        }
    }
}

} // namespace Exam
