// The list builders: the items they make from lesson data, and in which order.
#include "ExamFixtures.h"
#include "core/records/ChoiceOption.h"
#include "core/records/UnitTestSource.h"
#include "exam/ListBuilder.h"

#include <QDir>
#include <QtTest>

using namespace Exam;
using namespace fixtures;

namespace {
// A cache in memory, for the unit-test builder.
struct MemoryCache : ListCache {
    // Public, so a test can read back what the builder stored, by key.
    QHash<QString, ArrayPtr> lists;
    // An unknown key gives a default-constructed ArrayPtr, and value() adds no entry for it, so a
    // lookup leaves the cache as it was.
    ArrayPtr cachedList(const QString& key) override { return lists.value(key); }
    void putList(const QString& key, const ArrayPtr& list) override { lists.insert(key, list); }
};

// Flattens a list to strings, so that a failed comparison prints the texts.
QStringList texts(const ArrayPtr& list) {
    QStringList out;
    for (const Value& v : list->items())
        out.append(v.toText());
    return out;
}
QStringList tileTexts(const ArrayPtr& tiles) {
    QStringList out;
    for (const Value& v : tiles->items())
        out.append(MatchTile(v).text());
    return out;
}
} // namespace

class TestExamBuilders : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every data row, so each row starts from the same seed whatever the
    // rows before it have drawn. Tests that loop over seeds set their own on top.
    void init() { seedRandom(7); }
    // Runs after a failed row too, so the seeded source does not carry over into what runs next.
    void cleanup() { Random::setSource({}); }

    void wordListOrder_data();
    void wordListOrder();
    void wordItemFields();
    void wordOptionsFromTheFourthWord();
    void verbGroups_data();
    void verbGroups();
    void verbItemsShareTiles();
    void keyboardLetters_data();
    void keyboardLetters();
    void sentenceLengths_data();
    void sentenceLengths();
    void chatTypes_data();
    void chatTypes();
    void questions_data();
    void questions();
    void unitTestComposition_data();
    void unitTestComposition();
    void breakThrough();
    void packagedExerciseFiles_data();
    void packagedExerciseFiles();
};

// Each word gives a choice item. An ordering item follows every 4th word and a pairing item every
// 6th, and the last word closes the groups still open, topped up with words from the start of the
// list.
void TestExamBuilders::wordListOrder_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("order");
    // Words 8 and 9 are left for the third ordering group, which takes 0 and 1 to reach four. The
    // second pairing group has 6 to 9 and takes the same two to reach six.
    QTest::newRow("10 words") << 10
                              << "C0 C1 C2 C3 O0.1.2.3 C4 C5 P0.1.2.3.4.5 C6 C7 O4.5.6.7 C8 C9 O8.9.0.1 "
                                 "P6.7.8.9.0.1";
    // The ordering group is exactly full, so no second one follows. The pairing group has 4 of its
    // 6 words and takes 0 and 1.
    QTest::newRow("4 words") << 4 << "C0 C1 C2 C3 O0.1.2.3 P0.1.2.3.0.1";
    QTest::newRow("9 words")
        << 9 << "C0 C1 C2 C3 O0.1.2.3 C4 C5 P0.1.2.3.4.5 C6 C7 O4.5.6.7 C8 O8.0.1.2 P6.7.8.0.1.2";
    QTest::newRow("12 words: both groups close on the last word")
        << 12
        << "C0 C1 C2 C3 O0.1.2.3 C4 C5 P0.1.2.3.4.5 C6 C7 O4.5.6.7 C8 C9 C10 C11 O8.9.10.11 P6.7.8.9.10.11";
    // The top-up goes on round the list as often as needed: the pairing group uses each of the
    // three words twice.
    QTest::newRow("3 words") << 3 << "C0 C1 C2 O0.1.2.0 P0.1.2.0.1.2";
    // Too short for three options: no items rather than options read past the end.
    QTest::newRow("2 words") << 2 << "";
    QTest::newRow("no words") << 0 << "";
}

// The whole list is compared as one string, so a missing, extra or misplaced item fails the row.
void TestExamBuilders::wordListOrder() {
    QFETCH(int, count);
    QFETCH(QString, order);
    ListBuilder b;
    auto out = Array::create();
    b.generateWordractiseAc(words(count), out);
    QCOMPARE(describe(out), order);
}

// Checks the fields behind the notation, on four words: a list short enough for the pairing item
// to need a top-up.
void TestExamBuilders::wordItemFields() {
    ListBuilder b;
    const ArrayPtr w = words(4);
    auto out = Array::create();
    b.generateWordractiseAc(w, out);
    QCOMPARE(describe(out), QStringLiteral("C0 C1 C2 C3 O0.1.2.3 P0.1.2.3.0.1"));

    // The first three choice items all offer words 0, 1 and 2, the asked word among them.
    for (int i = 0; i < 3; ++i) {
        // Three options that contain words 0, 1 and 2 can only be those three. Their order on the
        // page is left open.
        const ExerciseItem c(out->at(i));
        QCOMPARE(c.rightAc(), w->at(i).toObject());
        QCOMPARE(c.right(), QStringLiteral("w%1\nc%1").arg(i));
        QCOMPARE(c.showStr(), QStringLiteral("w%1 c%1").arg(i));
        QCOMPARE(c.ac()->size(), 3);
        for (int k = 0; k < 3; ++k)
            QVERIFY(c.ac()->contains(w->at(k)));
    }

    // Index 4 here and index 5 below rely on the order checked at the top of this test.
    const ExerciseItem order(out->at(4));
    QCOMPARE(order.cStr(), QStringLiteral("c0,c1,c2,c3"));
    QCOMPARE(order.eStr(), QStringLiteral("w0,w1,w2,w3"));
    QCOMPARE(order.right(), QStringLiteral("w0,w1,w2,w3\nc0,c1,c2,c3"));
    QCOMPARE(order.showStr(), QStringLiteral("w0,w1,w2,w3"));
    const ArrayPtr sounds = order.mp3().toArray();
    QVERIFY(sounds && sounds != order.listAc());        // two lists ...
    QCOMPARE(sounds->items(), order.listAc()->items()); // ... of the same lines
    QCOMPARE(order.listAc()->at(0).toObject(), w->at(0).toObject());

    const ExerciseItem pairs(out->at(5));
    // Counts the pairs with the top-up, not the distinct words: 4 words and 2 repeated ones give
    // 6.
    QCOMPARE(pairs.allNum(), 6);
    QCOMPARE(pairs.showStr(), QStringLiteral("w0,w1,w2,w3,w0w1")); // top-up words without separator
    // Meanings stand on the left and words on the right, both in list order, so equal indexes
    // belong together. The loop below depends on that.
    QCOMPARE(tileTexts(pairs.leftArray()), (QStringList{"c0", "c1", "c2", "c3", "c0", "c1"}));
    QCOMPARE(tileTexts(pairs.rightArray()), (QStringList{"w0", "w1", "w2", "w3", "w0", "w1"}));
    // k % 4 maps the top-up tiles back to their words: tiles 4 and 5 are words 0 and 1 again. Both
    // tiles of a pair carry the same rightStr and the same word object.
    for (int k = 0; k < 6; ++k) {
        const MatchTile l(pairs.leftArray()->at(k)), r(pairs.rightArray()->at(k));
        QCOMPARE(l.rightStr(), r.rightStr());
        QCOMPARE(l.rightStr(), QStringLiteral("w%1").arg(k % 4));
        QCOMPARE(l.right(), QStringLiteral("w%1\nc%1").arg(k % 4));
        QCOMPARE(l.data(), w->at(k % 4).toObject());
        QCOMPARE(r.data(), l.data());
    }
}

// The earlier word is drawn at random, so the rule is checked under several seeds instead of
// against one fixed result.
void TestExamBuilders::wordOptionsFromTheFourthWord() {
    // From the fourth word on: the word before, one earlier word and the asked word.
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
        seedRandom(seed);
        ListBuilder b;
        const ArrayPtr w = words(10);
        auto out = Array::create();
        b.generateWordractiseAc(w, out);
        for (const Value& v : out->items()) {
            const ExerciseItem c(v);
            if (c.type() != QLatin1String("wordPractise")) continue;
            // The fixture's ids are the positions in the list, so they can be compared as numbers.
            const int i = idOf(c.rightAc()).toInt();
            // The first three words have fixed options, which wordItemFields checks.
            if (i < 3) continue;
            QStringList ids;
            for (const Value& o : c.ac()->items())
                ids.append(idOf(o.toObject()));
            QCOMPARE(ids.size(), 3);
            QVERIFY2(ids.contains(QString::number(i)) && ids.contains(QString::number(i - 1)),
                     qPrintable(ids.join(',')));
            // With the asked word and the one before it removed, one id is left, and it must lie
            // further back: for word 5 it is one of 0 to 3. removeOne takes a single copy, so an
            // option offered twice would stay behind and fail the check.
            ids.removeOne(QString::number(i));
            ids.removeOne(QString::number(i - 1));
            QVERIFY2(ids.first().toInt() < i - 1, qPrintable(ids.join(',')));
        }
    }
}

void TestExamBuilders::verbGroups_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QStringList>("persons");
    QTest::addColumn<QStringList>("forms");
    QTest::addColumn<int>("tenseNum");
    const QStringList persons{"Je", "Tu", "Il", "Nous", "Vous", "Ils"};
    QStringList jPersons = persons;
    // Before a vowel the first person is elided, so the tile for "ai" reads J' and not Je.
    jPersons[0] = QStringLiteral("J'");
    QTest::newRow("J'ai") << "avoir" << jPersons << QStringList{"ai", "as", "a", "avons", "avez", "ont"} << 0;
    // The person tile takes the subject alone and the reflexive pronoun stays with the form:
    // "Nous" pairs with "nous appelons".
    QTest::newRow("reflexive") << "s'appeler" << persons
                               << QStringList{"m'appelle",     "t'appelles",   "s'appelle",
                                              "nous appelons", "vous appelez", "s'appellent"}
                               << 0;
    // The form tile holds both words, the conjugated one and the infinitive. This is the row that
    // expects tenseNum 1.
    QTest::newRow("near future") << "aller" << persons
                                 << QStringList{"vais aller",   "vas aller",   "va aller",
                                                "allons aller", "allez aller", "vont aller"}
                                 << 1;
}

void TestExamBuilders::verbGroups() {
    QFETCH(QString, verb);
    QFETCH(QStringList, persons);
    QFETCH(QStringList, forms);
    QFETCH(int, tenseNum);
    ListBuilder b;
    auto out = Array::create();
    b.generateMatchAc(out, slidesOf(QStringLiteral("verbs.xml")));
    // The heading slide (no phonetic) and the seven-form group give no items.
    QCOMPARE(describe(out), QStringLiteral("Mavoir Favoir Ms'appeler Fs'appeler Maller Faller"));
    // Each item is one word of the description, so a position in the split string is also the
    // item's index in the list. The check after it keeps a missing verb from becoming index -1.
    const int at = describe(out).split(u' ').indexOf(QStringLiteral("M") + verb);
    QVERIFY(at >= 0);
    // The fill-in item comes directly after the match item of the same verb and must hold the same
    // tiles, so both go through the same checks.
    for (const ExerciseItem& item : {ExerciseItem(out->at(at)), ExerciseItem(out->at(at + 1))}) {
        QCOMPARE(tileTexts(item.leftArray()), persons);
        QCOMPARE(tileTexts(item.rightArray()), forms);
        QCOMPARE(item.tenseNum(), tenseNum);
        QCOMPARE(LessonLine(item.verb()).eSub(), verb);
        for (int k = 0; k < forms.size(); ++k) {
            const MatchTile person(item.leftArray()->at(k)), form(item.rightArray()->at(k));
            QCOMPARE(person.rightStr(), forms.at(k));
            QCOMPARE(form.rightStr(), forms.at(k));
            QCOMPARE(person.right(), LessonLine(form.data()).eSub()); // the full form
            QCOMPARE(person.data(), form.data());
        }
    }
    QCOMPARE(ExerciseItem(out->at(at)).allNum(), 6);
}

void TestExamBuilders::verbItemsShareTiles() {
    ListBuilder b;
    auto out = Array::create();
    b.generateMatchAc(out, slidesOf(QStringLiteral("verbs.xml")));
    const ExerciseItem match(out->at(0)), fill(out->at(1));
    // The two items have arrays of their own with equal contents, so reordering the tiles of one
    // leaves the order in the other alone.
    QVERIFY(match.leftArray() != fill.leftArray());
    QVERIFY(match.rightArray() != fill.rightArray());
    QCOMPARE(match.leftArray()->items(), fill.leftArray()->items());
    QCOMPARE(match.rightArray()->items(), fill.rightArray()->items());
    // Keyboard of "aiasaavonsavezont": its distinct letters, topped up to 16.
    QCOMPARE(fill.listStr().size(), 16);
    // The nine letters stand in the order they first appear. The seven added ones are drawn at
    // random, so only the start is compared.
    QVERIFY(fill.listStr().startsWith(QStringLiteral("aisvonezt")));
}

void TestExamBuilders::keyboardLetters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("own");
    QTest::addColumn<int>("size");
    // The limit of the top-up: 14 own letters get two more, while the 15 of the next row get none.
    QTest::newRow("14 distinct letters") << "abcdefghijklmn"
                                         << "abcdefghijklmn" << 16;
    QTest::newRow("15 distinct letters") << "abcdefghijklmno"
                                         << "abcdefghijklmno" << 15;
    // Leaves j, a, i, t, u and s: the second a is a repeat, and spaces and the apostrophe are no
    // keys. Ten letters are added.
    QTest::newRow("spaces, apostrophes, repeats") << " j'ai tu as "
                                                  << "jaitus" << 16;
    QTest::newRow("accented letters count") << "été"
                                            << "ét" << 16;
    QTest::newRow("16 and more stay as they are") << "abcdefghijklmnopqr"
                                                  << "abcdefghijklmnopqr" << 18;
}

void TestExamBuilders::keyboardLetters() {
    QFETCH(QString, text);
    QFETCH(QString, own);
    QFETCH(int, size);
    for (quint32 seed : {1u, 9u, 42u}) {
        seedRandom(seed);
        const QString letters = ListBuilder::creatABCType(text);
        QCOMPARE(letters.size(), size);
        QVERIFY(letters.startsWith(own));
        // Empty for the rows with 15 and 18 letters, where the loop below has nothing to check.
        const QString extra = letters.mid(own.size());
        for (int i = 0; i < extra.size(); ++i) {
            QVERIFY(ListBuilder::kAlphabet.contains(extra.at(i)));
            // The compared part grows with i, so an added letter may repeat neither an own letter
            // nor one added before it.
            QVERIFY(!letters.left(own.size() + i).contains(extra.at(i))); // each letter once
        }
    }
}

// "kept" holds positions in "sizes", not lengths. Both limits are inclusive: a sentence of 3 words
// and one of 14 become items.
void TestExamBuilders::sentenceLengths_data() {
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("2 and 15 dropped, 3 and 14 kept") << QList<int>{2, 3, 15, 14} << QList<int>{1, 3};
    QTest::newRow("all kept, lesson order") << QList<int>{5, 3, 9} << QList<int>{0, 1, 2};
    QTest::newRow("none kept") << QList<int>{1, 2, 20} << QList<int>{};
}

void TestExamBuilders::sentenceLengths() {
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, kept);
    ListBuilder b;
    const ArrayPtr lines = sentences(sizes);
    // The builder replaces the contents of the list it is given, so the lines are noted first to
    // compare the items with.
    const QList<Value> original = lines->items();
    b.generateArrayPractiseAc(lines);
    QCOMPARE(lines->size(), kept.size());
    for (int i = 0; i < kept.size(); ++i) {
        const ExerciseItem item(lines->at(i));
        QCOMPARE(item.value(), original.at(kept.at(i))); // the line itself, turned into an item
        const QString e = LessonLine(item.object()).eSub();
        QCOMPARE(item.type(), QStringLiteral("array"));
        QCOMPARE(texts(item.listAc()), e.split(u' '));
        QCOMPARE(item.text(), QStringLiteral("句子%1").arg(kept.at(i)));
        QCOMPARE(item.right(), e);
        QCOMPARE(item.showStr(), e);
    }
}

// Ids read slide.line, both from 0, so the order shows how lines of several slides are mixed.
void TestExamBuilders::chatTypes_data() {
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QList<int>>("slideSizes");
    QTest::addColumn<QString>("order");
    QTest::newRow("one slide: record first") << "listen" << QList<int>{3} << "R0.0 R0.1 R0.2";
    QTest::newRow("several slides: listen first") << "listen" << QList<int>{2, 1} << "L0.0 L0.1 L1.0";
    // All four lines come twice: first the whole slide to listen to, then the whole slide to
    // record.
    QTest::newRow("page of one slide, 4 lines")
        << "sound" << QList<int>{4} << "L0.0 L0.1 L0.2 L0.3 R0.0 R0.1 R0.2 R0.3";
    // Six lines are for listening and the seventh is only recorded, so here no line comes twice.
    QTest::newRow("page of one slide, 7 lines")
        << "sound" << QList<int>{7} << "L0.0 L0.1 L0.2 L0.3 L0.4 L0.5 R0.6";
    // Four of the five lines and two of the three are listened to. The line left from each slide
    // is recorded at the end, after the listen items of both.
    QTest::newRow("page of two slides")
        << "sound" << QList<int>{5, 3} << "L0.0 L0.1 L0.2 L0.3 L1.0 L1.1 R0.4 R1.2";
    QTest::newRow("page in a record run") << "soundRecordUi" << QList<int>{2, 1} << "R0.0 R0.1 R1.0";
}

void TestExamBuilders::chatTypes() {
    QFETCH(QString, builder);
    QFETCH(QList<int>, slideSizes);
    QFETCH(QString, order);
    auto slides = Array::create();
    for (int s = 0; s < slideSizes.size(); ++s) {
        auto lines = Array::create();
        for (int i = 0; i < slideSizes.at(s); ++i)
            lines->append(line(QStringLiteral("%1.%2").arg(s).arg(i)).value());
        slides->append(Value(lines));
    }
    ListBuilder b;
    auto out = Array::create();
    // The column picks the method and, for generateSoundAc, its mode: "sound" runs as phoneticUi
    // and any other name as recordUi.
    if (builder == QLatin1String("listen"))
        b.generateListenRecordAc(slides, out);
    else
        b.generateSoundAc(slides, out, builder == QLatin1String("sound") ? "phoneticUi" : "recordUi");
    QCOMPARE(describe(out), order);
}

void TestExamBuilders::questions_data() {
    QTest::addColumn<QString>("title"); // of the element in data/exercise.xml
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("right");     // index of the right option; -1: no item
    QTest::addColumn<QString>("shown"); // the item's title
    QTest::newRow("four options") << "four" << QStringList{"A. un", "B. deux", "C. trois", "D. quatre"} << 1
                                  << "four";
    QTest::newRow("three options, C right")
        << "three" << QStringList{"A. le", "B. la", "C. les"} << 2 << "three";
    // Rows with -1 expect no item, so their options and shown title are not looked at.
    QTest::newRow("fill-in question skipped") << "fill-in" << QStringList{} << -1 << "";
    QTest::newRow("no right letter skipped") << "no letter" << QStringList{} << -1 << "";
    QTest::newRow("letter naming no option skipped") << "letter without option" << QStringList{} << -1 << "";
    // The gloss is added to the title in brackets. An empty option B still takes its place in the
    // list.
    QTest::newRow("gloss, empty B kept") << "gloss" << QStringList{"A. Bonjour", ""} << 0 << "gloss(你好)";
    // "right" is the position in the options that were built, not the letter: with C absent, D
    // moves up to index 2.
    QTest::newRow("D right without C")
        << "D without C" << QStringList{"A. a", "B. b", "D. d"} << 2 << "D without C";
    QTest::newRow("C right without C skipped") << "C without C" << QStringList{} << -1 << "";
}

void TestExamBuilders::questions() {
    QFETCH(QString, title);
    QFETCH(QStringList, options);
    QFETCH(int, right);
    QFETCH(QString, shown);
    const Value file = Value::xml(QString::fromUtf8(readData(QStringLiteral("exercise.xml"))));
    // Both builders must make the same items from the same file. Only the isGrammer flag differs,
    // and the grammar builder finds the file under "grammerExam" and then "ac".
    for (bool grammer : {false, true}) {
        ListBuilder b;
        auto out = Array::create();
        if (grammer) {
            auto part = Object::create();
            part->set(QStringLiteral("ac"), file);
            auto source = Object::create();
            source->set(QStringLiteral("grammerExam"), Value(part));
            b.generateGrammerExamAc(out, Value(source));
        } else {
            b.createExamAc(file, out);
        }
        ExerciseItem found;
        // The title may have a gloss in brackets after it, so either the exact title or the title
        // followed by a bracket is accepted.
        for (const Value& v : out->items())
            if (ExerciseItem(v).title().startsWith(title + u'(') || ExerciseItem(v).title() == title)
                found = ExerciseItem(v);
        if (right < 0) {
            QVERIFY(found.isNull());
            // Goes on to the second builder; a return would leave it unchecked for the skipped
            // questions.
            continue;
        }
        QVERIFY(!found.isNull());
        QCOMPARE(found.type(), QStringLiteral("choose"));
        QCOMPARE(found.title(), shown);
        QCOMPARE(found.isGrammer(), grammer);
        QStringList shownOptions;
        for (const Value& o : found.ac()->items())
            shownOptions.append(ChoiceOption(o).option());
        QCOMPARE(shownOptions, options);
        QCOMPARE(found.rightAc(), found.ac()->at(right).toObject()); // the very option object
        QVERIFY(!found.right().isEmpty());
    }
}

// The space d left by questions, ordering and pairing items decides how many word choices and
// sentences are drawn. The verb fill-ins do not count towards it.
void TestExamBuilders::unitTestComposition_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("wordCount");
    QTest::addColumn<int>("sentenceCount");
    QTest::addColumn<int>("wordChoices");
    QTest::addColumn<int>("sentencesTaken");
    // 12 words give 3 ordering and 2 pairing items: d = 21 - (6 + 5) = 10.
    QTest::newRow("d = 10") << 6 << 12 << 9 << 8 << 7;
    // Four words give one ordering and one pairing item, and 20 + 2 = 22 leaves no space.
    QTest::newRow("21 or more: no word choices, 5 sentences") << 20 << 4 << 9 << 0 << 5;
    // Three words give one ordering and one pairing item, so d = 21 - 2 = 19, but there are only 3
    // word choices and 4 sentences to take.
    QTest::newRow("draws stop when a list runs out") << 0 << 3 << 4 << 3 << 4;
    // 12 questions and 5 ordering and pairing items make 17, so d = 21 - 17 = 4.
    QTest::newRow("d = 4") << 12 << 12 << 9 << 3 << 5;
}

void TestExamBuilders::unitTestComposition() {
    QFETCH(int, questions);
    QFETCH(int, wordCount);
    QFETCH(int, sentenceCount);
    QFETCH(int, wordChoices);
    QFETCH(int, sentencesTaken);
    UnitTestSource source = UnitTestSource::create();
    // The number given with a part ends up in its cache key: "word" with 3 is looked up below as
    // "word3", and "verbs" with 7 as "verbs7".
    source.setPart(QStringLiteral("exam"), exerciseFile(questions), 3);
    source.setPart(QStringLiteral("word"), Value(words(wordCount)), 3);
    QList<int> sizes;
    // Gives 4, 5 and 6 words in turn, all within the sentence builder's 3 to 14, so no line is
    // dropped and the counts in the rows hold.
    for (int i = 0; i < sentenceCount; ++i)
        sizes.append(4 + i % 3);
    source.setPart(QStringLiteral("book"), Value(sentences(sizes)), 3);
    source.setPart(QStringLiteral("verbs"), Value(slidesOf(QStringLiteral("verbs.xml"))), 7);

    ListBuilder b;
    MemoryCache cache;
    auto out = Array::create();
    b.generateTestExamAc(out, source.value(), cache);

    const ArrayPtr wordList = cache.lists.value(QStringLiteral("word3"));
    const ArrayPtr bookList = cache.lists.value(QStringLiteral("book3"));
    const ArrayPtr verbList = cache.lists.value(QStringLiteral("verbs7"));
    QVERIFY(wordList && bookList && verbList);
    QList<Value> others, fills;
    for (const Value& v : wordList->items())
        if (ExerciseItem(v).type() != QLatin1String("wordPractise")) others.append(v);
    // The verb list also holds match items. They stay out of the unit test, which takes the
    // fill-ins alone.
    for (const Value& v : verbList->items())
        if (ExerciseItem(v).type() == QLatin1String("fillVerbs")) fills.append(v);

    // Questions, drawn word choices, drawn sentences, ordering and pairing, verb fill-ins.
    const QList<Value> items = out->items();
    QCOMPARE(items.size(), questions + wordChoices + sentencesTaken + others.size() + fills.size());
    int at = 0;
    for (; at < questions; ++at)
        QCOMPARE(ExerciseItem(items.at(at)).type(), QStringLiteral("choose"));
    // Holds node addresses, so a repeat means the same object and not just equal text. The nodes
    // stay alive through "items".
    QSet<const Node*> drawn;
    for (int k = 0; k < wordChoices; ++k, ++at) {
        QCOMPARE(ExerciseItem(items.at(at)).type(), QStringLiteral("wordPractise"));
        QVERIFY(wordList->contains(items.at(at)));           // the cached list's own item
        QVERIFY(!drawn.contains(items.at(at).node().get())); // drawn without repetition
        drawn.insert(items.at(at).node().get());
    }
    for (int k = 0; k < sentencesTaken; ++k, ++at) {
        QVERIFY(bookList->contains(items.at(at)));
        QVERIFY(!drawn.contains(items.at(at).node().get()));
        drawn.insert(items.at(at).node().get());
    }
    // These are not drawn: all of them are taken, in the order of the cached list.
    QCOMPARE(items.mid(at, others.size()), others);
    QCOMPARE(items.mid(at + others.size()), fills);

    // A second build takes the practice lists from the cache: same objects.
    auto again = Array::create();
    b.generateTestExamAc(again, source.value(), cache);
    QCOMPARE(cache.lists.value(QStringLiteral("word3")), wordList);
    // The word choices and sentences are drawn anew and may differ, so only the part after them is
    // compared.
    QCOMPARE(again->items().mid(questions + wordChoices + sentencesTaken), items.mid(at));
}

void TestExamBuilders::breakThrough() {
    auto source = Object::create();
    source->set(QStringLiteral("exam"), exerciseFile(2));
    source->set(QStringLiteral("verbs"), Value(slidesOf(QStringLiteral("verbs.xml"))));
    // Two pairing groups of six and two words over. Unlike the word list, this builder does not
    // top up a third group.
    const ArrayPtr w = words(14);
    source->set(QStringLiteral("word"), Value(w));
    // Seven of these have the 6 to 14 words asked for below; those with 5, 15 and 3 do not. Five
    // of the seven are taken.
    const ArrayPtr lines = sentences({5, 6, 14, 15, 7, 8, 9, 10, 3, 11});
    source->set(QStringLiteral("book"), Value(lines));
    const QList<Value> wordsBefore = w->items(), linesBefore = lines->items();

    ListBuilder b;
    auto out = Array::create();
    b.generateSkipAc(out, Value(source));
    QStringList kinds;
    QStringList pairs;
    int sentenceItems = 0;
    for (const Value& v : out->items()) {
        const ExerciseItem item(v);
        kinds.append(item.type());
        if (item.type() == QLatin1String("wordMatch")) {
            pairs.append(describe(item));
            QCOMPARE(item.allNum(), 6);
            // The pairing items of the word list do have this field, as wordItemFields shows.
            QVERIFY(!item.object()->has(QStringLiteral("showStr")));
        }
        if (item.type() == QLatin1String("array")) {
            ++sentenceItems;
            const int n = int(item.listAc()->size());
            QVERIFY2(n >= 6 && n <= 14, qPrintable(item.right()));
            QVERIFY(!lines->contains(v)); // built on a copy
        }
    }
    // The order of the pairing items is left open, so the descriptions are sorted before they are
    // compared.
    pairs.sort();
    QCOMPARE(pairs, (QStringList{"P0.1.2.3.4.5", "P6.7.8.9.10.11"})); // the last 2 words stay out
    QCOMPARE(sentenceItems, 5);
    QCOMPARE(kinds.count(QStringLiteral("choose")), 2);
    QCOMPARE(kinds.count(QStringLiteral("fillVerbs")), 3);
    // Each of the three verbs gives both kinds here, where the unit test takes only the fill-ins.
    QCOMPARE(kinds.count(QStringLiteral("match")), 3);
    // The lesson data stays as it was.
    QCOMPARE(w->items(), wordsBefore);
    QCOMPARE(lines->items(), linesBefore);
    QVERIFY(!LessonLine(lines->at(1)).object()->has(QStringLiteral("type")));
}

// One row per file, named after folder and file, so a failure shows which file it is about. A new
// file in either folder is picked up without a change here.
void TestExamBuilders::packagedExerciseFiles_data() {
    QTest::addColumn<QString>("path");
    for (const char* folder : {"BookXML/Exam", "BookXML/GrammerExam"}) {
        const QDir dir(TestEnv::assetsDir() + u'/' + QString::fromLatin1(folder));
        for (const QString& f : dir.entryList({QStringLiteral("*.xml")}, QDir::Files))
            QTest::newRow(qPrintable(QString::fromLatin1(folder) + u'/' + f)) << dir.filePath(f);
    }
}

void TestExamBuilders::packagedExerciseFiles() {
    // Every question of the packaged files is a choice with a right option, a title and an
    // explanation: the builders leave none of them out.
    QFETCH(QString, path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    pugi::xml_document doc;
    QVERIFY(parseXml(doc, text));
    int elements = 0;
    // Counts the questions with a parse of its own, independent of the builder whose result is
    // compared with it.
    for (pugi::xml_node e : doc.document_element().children("exam")) {
        Q_UNUSED(e);
        ++elements;
    }
    ListBuilder b;
    auto out = Array::create();
    QCOMPARE(b.createExamAc(Value::xml(QString::fromUtf8(text)), out), elements);
    // Without this, a file with no questions would pass, as 0 items equal 0 elements.
    QVERIFY(elements > 0);
    for (const Value& v : out->items()) {
        const ExerciseItem item(v);
        QVERIFY(!item.title().isEmpty() && !item.right().isEmpty());
        QVERIFY(item.ac()->size() >= 2);
        // Stricter than the builder, which keeps an empty option B: the packaged files may not
        // have one.
        for (const Value& o : item.ac()->items())
            QVERIFY2(!ChoiceOption(o).option().isEmpty(), qPrintable(item.title()));
    }
}

// Runs the tests on a QCoreApplication, as nothing here needs a screen. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExamBuilders)
#include "tst_examBuilders.moc"
