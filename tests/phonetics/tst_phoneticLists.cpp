// The phonetics engine's own list builders over small fixtures: letter selection (titles,
// tiles and the stored answer), chapter exam pairing items with their top-up, the culture
// exam, and the sound lines of the chapter exams taken from the shipped chapter lists.
#include "core/Random.h"
#include "core/records/LessonLine.h"
#include "core/records/MatchTile.h"
#include "exam/JudgeRig.h"
#include "phonetics/PhoneticLists.h"
#include "phonetics/SoundLessonFile.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QtTest>

using namespace PhoneticExam;

namespace {
// Works on a copy, so the marked word passed in keeps its marks.
QString plain(const QString& s) {
    return QString(s).remove(u'#').remove(u'&');
}
// The sound file is named after the word without marks: "b#on&jour" points to bonjour.mp3.
LessonLine word(const QString& eSub, const QString& cSub) {
    LessonLine l = LessonLine::create();
    l.setESub(eSub);
    l.setCSub(cSub);
    l.setMp3(QStringLiteral("Asset/kana/380/") + plain(eSub) + QStringLiteral(".mp3"));
    return l;
}
// Lists may hold bare texts as well as line records, and the solution of an order question is read
// through here too, so both forms are turned into text.
QStringList texts(const ArrayPtr& list) {
    QStringList out;
    for (const Value& v : list->items())
        out << (v.isText() ? v.toText() : LessonLine(v).eSub());
    return out;
}
QStringList tileTexts(const ArrayPtr& tiles) {
    QStringList out;
    for (const Value& v : tiles->items())
        out << MatchTile(v).text();
    return out;
}

/// A chapter sound line "[s<i>]".
ArrayPtr sounds(int n) {
    // Keys count from 0, so three sounds are [s0], [s1] and [s2]. All keys differ, which lets a
    // test recognise each sound after the shuffle.
    auto list = Array::create();
    for (int i = 0; i < n; ++i) {
        LessonLine l = LessonLine::create();
        l.setESub(QStringLiteral("[s%1]").arg(i));
        l.setMp3(QStringLiteral("Asset/kana/sound/s%1.mp3").arg(i));
        l.setIsLoad(true);
        list->append(l.value());
    }
    return list;
}

/// A culture slide: one line with its symbol and description.
Value slide(const QString& symbol, const QString& description) {
    // The description goes into dSub. The culture builder is expected to move it to cSub, so the
    // two fields must not be mixed up here.
    LessonLine l = LessonLine::create();
    l.setESub(symbol);
    l.setDSub(description);
    l.setMp3(QStringLiteral("Asset/kana/sound/") + symbol + QStringLiteral(".mp3"));
    return Value(Array::of({l.value()}));
}
// The slide that carries the listening task. otherSub lists the extra tiles as text and file name
// in turn, parted by "*": "ka*ka1*ga*ga1" means a tile "ka" with file ka1 and a tile "ga" with
// file ga1.
Value audioSlide(const QString& otherSub) {
    LessonLine l = LessonLine::create();
    l.set(QStringLiteral("type"), QStringLiteral("audio"));
    l.setMp3(QStringLiteral("Asset/kana/sound/dj/order.mp3"));
    l.setDSub(QStringLiteral("听录音，按顺序排列"));
    l.setOtherSub(otherSub);
    return Value(Array::of({l.value()}));
}
} // namespace

class TestPhoneticLists : public QObject {
    Q_OBJECT
private slots:
    void letterSelection_data();
    void letterSelection();
    void selectionJudgedByPositions_data();
    void selectionJudgedByPositions();
    void chapterPairing_data();
    void chapterPairing();
    void chapterPairingNeedsThreeSounds();
    void culture_data();
    void culture();
    void chapterSoundsOfShippedLists();
};

// rightNum holds the digits of the marked positions, sorted and written together. Positions count
// from 1, over the letters without the marks.
void TestPhoneticLists::letterSelection_data() {
    QTest::addColumn<QString>("eSub");
    QTest::addColumn<QString>("tiles");
    QTest::addColumn<QString>("rightNum");
    QTest::newRow("one letter") << "s#i&"
                                << "s|i"
                                << "2";
    // "on" stands at 2 and 3, so the digits are 23.
    QTest::newRow("two letters") << "b#on&jour"
                                 << "b|o|n|j|o|u|r"
                                 << "23";
    // Positions 2, 4, 9 and 10: their digits sorted.
    QTest::newRow("ten letters") << "t#é&l#é&phon#ez&"
                                 << "t|é|l|é|p|h|o|n|e|z"
                                 << "01249";
    // The tiles are a, i, "-" and è. The hyphen takes position 3, which moves the marked è to 4
    // and gives 124.
    QTest::newRow("hyphen is a tile") << "#ai&-#è&"
                                      << "a|i|-|è"
                                      << "124";
    // Without marks the item is still built; it just has an empty rightNum.
    QTest::newRow("no marks") << "merci"
                              << "m|e|r|c|i"
                              << "";
}

void TestPhoneticLists::letterSelection() {
    QFETCH(QString, eSub);
    QFETCH(QString, tiles);
    QFETCH(QString, rightNum);
    SoundLesson lesson = SoundLesson::create();
    // The sound of the lesson ends up in the title of each item, in the place where the packaged
    // text names it.
    lesson.setSub(QStringLiteral("[i]"));
    const LessonLine w = word(eSub, QStringLiteral("意思"));
    lesson.set(QStringLiteral("ac"), Value(Array::of({w.value()})));
    auto out = Array::create();
    // The builder appends to the array it is given, so the test hands in an empty one and expects
    // a single item for the single word.
    PhoneticLists::generatePhoneticSelectExamAc(lesson, out, rig::packagedTexts());
    QCOMPARE(out->size(), 1);
    const ExerciseItem item(out->at(0));
    QCOMPARE(item.type(), QStringLiteral("selectPhonetic"));
    QCOMPARE(item.title(), QStringLiteral("请在单词中选出发[i]的部分"));
    QCOMPARE(texts(item.listAc()).join(u'|'), tiles);
    QCOMPARE(item.rightNum(), rightNum);
    // The item keeps both spellings: right and showStr have the marks, while eStr and the text
    // have none. Judging needs the marks, so right must not be stripped.
    QCOMPARE(item.right(), eSub);
    QCOMPARE(item.showStr(), eSub);
    QCOMPARE(item.eStr(), plain(eSub));
    QCOMPARE(item.text(), plain(eSub) + QStringLiteral("\n意思"));
    QCOMPARE(item.mp3().toText(), w.mp3());
}

// Tests the judging function directly, without engine, page or tiles. The selected positions are
// passed in the order of the taps.
void TestPhoneticLists::selectionJudgedByPositions_data() {
    QTest::addColumn<QString>("eSub");
    QTest::addColumn<QList<unsigned>>("selected");
    QTest::addColumn<bool>("right");
    // The marked letters are 2 and 3, and the order of selection plays no part.
    QTest::newRow("in any order") << "b#on&jour" << QList<unsigned>{3, 2} << true;
    QTest::newRow("one missing") << "b#on&jour" << QList<unsigned>{2} << false;
    // An extra letter spoils the answer, even with both marked letters among the selected ones.
    QTest::newRow("one too many") << "b#on&jour" << QList<unsigned>{2, 3, 4} << false;
    // Marked are 2, 4, 9 and 10. A position of two digits counts as one letter, so 10 is not read
    // as 1 and 0.
    QTest::newRow("ten letters") << "t#é&l#é&phon#ez&" << QList<unsigned>{10, 2, 9, 4} << true;
    // incroyablement, "en" at 12 and 13: the digits of 1, 12 and 3 sort as those of 12 and 13.
    QTest::newRow("twelve: 12 13") << "incroyablem#en&t" << QList<unsigned>{12, 13} << true;
    QTest::newRow("twelve: 1 12 3") << "incroyablem#en&t" << QList<unsigned>{1, 12, 3} << false;
    // The digits of 1, 2 and 13 also sort to 1123, like those of 12 and 13, though only one of the
    // two marked letters is selected.
    QTest::newRow("twelve: 1 2 13") << "incroyablem#en&t" << QList<unsigned>{1, 2, 13} << false;
    // Nothing is marked and nothing selected, so the two sides are equal, yet an empty selection
    // must not count as right.
    QTest::newRow("no marks") << "merci" << QList<unsigned>{} << false;
}

void TestPhoneticLists::selectionJudgedByPositions() {
    QFETCH(QString, eSub);
    QFETCH(QList<unsigned>, selected);
    QFETCH(bool, right);
    QCOMPARE(PhoneticLists::selectionMatches(selected, eSub), right);
}

// Each number is the count of pairs in one item. Items take six sounds, and a last item with fewer
// is filled up by repeating sounds; seven sounds are the exception and stay together in one item.
void TestPhoneticLists::chapterPairing_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("pairs");
    // Three sounds are repeated once to reach six.
    QTest::newRow("3 sounds, topped up") << 3 << QList<int>{6};
    QTest::newRow("6 sounds") << 6 << QList<int>{6};
    QTest::newRow("7 sounds: one item of 7") << 7 << QList<int>{7};
    // 8 sounds need two items, so 4 are repeated to reach 12.
    QTest::newRow("8 sounds") << 8 << QList<int>{6, 6};
    QTest::newRow("10 sounds") << 10 << QList<int>{6, 6};
    // 13 sounds need three items, so 5 are repeated to reach 18.
    QTest::newRow("13 sounds") << 13 << QList<int>{6, 6, 6};
}

void TestPhoneticLists::chapterPairing() {
    QFETCH(int, n);
    QFETCH(QList<int>, pairs);
    const ArrayPtr lines = sounds(n);
    auto out = Array::create();
    // The builder shuffles the lines in place. That is why the order is read from them after this
    // call and not before it.
    QVERIFY(PhoneticLists::generatePhoneticExamAc(lines, out));
    QCOMPARE(out->size(), pairs.size());
    // The sounds in the shuffled order, as the items take them, then the top-up.
    QStringList order = texts(lines);
    // Rebuilds the expected sequence: all the sounds once, then again from the start until the
    // items are full. With 8 sounds, order 0 to 3 is added a second time.
    QStringList taken = order;
    for (int j = 0; taken.size() < 6 * pairs.size() && pairs != QList<int>{7}; ++j)
        taken << order.at(j % n);
    // Runs on across the items, so the second item must continue where the first one stopped.
    int at = 0;
    for (int k = 0; k < out->size(); ++k) {
        const ExerciseItem item(out->at(k));
        QCOMPARE(item.type(), QStringLiteral("wordMatch"));
        QCOMPARE(item.title(), QStringLiteral("tt"));
        // Makes the item open on the page where sounds are paired, although its type is the common
        // "wordMatch".
        QCOMPARE(item.pTtype(), QStringLiteral("matchSound"));
        QCOMPARE(item.allNum(), pairs.at(k));
        QCOMPARE(item.leftArray()->size(), pairs.at(k));
        QCOMPARE(item.rightArray()->size(), pairs.at(k));
        for (int i = 0; i < pairs.at(k); ++i, ++at) {
            const MatchTile l(item.leftArray()->at(i)), r(item.rightArray()->at(i));
            QCOMPARE(l.text(), taken.at(at));
            // Both tiles of a sound carry its key and its line; they are two records.
            QCOMPARE(l.rightStr(), l.text());
            // Pairs are matched by this key and not by the tile. With three sounds each key stands
            // twice in the item, so either of the two partners fits.
            QCOMPARE(r.rightStr(), l.text());
            QCOMPARE(r.right(), l.text());
            QCOMPARE(LessonLine(r.data()).eSub(), l.text());
            // If both sides shared one record, changing the state of the left tile would change
            // the right one as well.
            QVERIFY(l.object() != r.object());
        }
    }
}

// The refusal comes before anything is appended, so the caller's list stays as it was.
void TestPhoneticLists::chapterPairingNeedsThreeSounds() {
    auto out = Array::create();
    QVERIFY(!PhoneticLists::generatePhoneticExamAc(sounds(2), out));
    QVERIFY(out->isEmpty());
}

// The orders column joins title and answer with ":", and the pairs column joins left and right
// symbol with "&".
void TestPhoneticLists::culture_data() {
    QTest::addColumn<QStringList>("symbols");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QStringList>("pairs");
    // Even slides give the left tiles, odd ones their partners; "r" gets none, so /t/ before
    // it has no partner and is neither shown nor counted, nor is the last /p/.
    QTest::newRow("pairing part") << QStringList{"/k/", "/g/", "/t/", "r", "/p/"} << "ka*ka1*ga*ga1"
                                  << QStringList{"writeExam", "writeExam", "writeExam",
                                                 "writeExam", "writeExam", "array",
                                                 "array",     "array",     "wordMatch"}
                                  << QStringList{"rr:/k//g//t/r/p/", "pp:/k//t//p/", "qq:/g/r"}
                                  << QStringList{"/k/&/g/"};
    // "h" is on an even slide but gives no left tile, so the partner after it goes to the last
    // left tile before it: /ʃ/ is paired with /s/, which thus gets two partners.
    QTest::newRow("h has no left tile")
        << QStringList{"/s/", "/z/", "h", "/ʃ/"} << ""
        << QStringList{"writeExam", "writeExam", "writeExam", "writeExam",
                       "array",     "array",     "array",     "wordMatch"}
        << QStringList{"rr:/s//z/h/ʃ/", "pp:/s/", "qq:/z//ʃ/"} << QStringList{"/s/&/z/", "/s/&/ʃ/"};
    // These symbols have no pairing part: after the writing items there is one order question and
    // no "wordMatch" item.
    QTest::newRow("no pairing part") << QStringList{"/m/", "/n/", "/ɲ/"} << "ma*ma1"
                                     << QStringList{"writeExam", "writeExam", "writeExam", "array"}
                                     << QStringList{"rr:/m//n//ɲ/"} << QStringList{};
}

void TestPhoneticLists::culture() {
    QFETCH(QStringList, symbols);
    QFETCH(QString, extra);
    QFETCH(QStringList, types);
    QFETCH(QStringList, orders);
    QFETCH(QStringList, pairs);
    auto slides = Array::create();
    for (const QString& s : symbols)
        slides->append(slide(s, QStringLiteral("说明") + s));
    // The audio slide comes after the symbol slides and gives no writing item of its own.
    slides->append(audioSlide(extra));
    auto out = Array::create();
    PhoneticLists::generateCultureExamAc(slides, out);

    QStringList gotTypes, gotOrders, gotPairs;
    QStringList pool;
    // Steps over the text and file pairs, taking the text. An empty extra splits into one empty
    // part, so the condition stops the loop at once and adds no tile.
    for (int e = 0; e + 1 < extra.split(u'*').size(); e += 2)
        pool << extra.split(u'*').at(e);
    // The extra tiles stand before the symbols, in the order of the slides.
    pool << symbols;
    for (const Value& v : out->items()) {
        const ExerciseItem item(v);
        gotTypes << item.type();
        if (item.type() == QLatin1String("writeExam")) {
            // Written from its description.
            const LessonLine l(item.rightAc());
            // The learner sees the description as the meaning and writes the symbol, so the
            // description has to arrive in cSub.
            QCOMPARE(l.cSub(), QStringLiteral("说明") + l.eSub());
            QCOMPARE(l.practiseTxt(), l.eSub());
        } else if (item.type() == QLatin1String("array")) {
            gotOrders << item.title() + u':' + item.right();
            // Each order question offers the whole pool, including tiles that aren't part of its
            // answer.
            QCOMPARE(texts(item.listAc()), pool);
            const QStringList solution = texts(item.get(QStringLiteral("rightAc")).toArray());
            QCOMPARE(solution.last(), QString()); // "a*b*" ends with an empty text
            QCOMPARE(solution.join(QString()), item.right());
        } else {
            QCOMPARE(item.title(), QStringLiteral("ss"));
            QCOMPARE(item.allNum(), item.leftArray()->size());
            QStringList lefts = tileTexts(item.leftArray());
            // The key of a right tile names both sides, as in "/k/&/g/". The part before "&" is
            // the left symbol, and it must be on the page, or the tile could not be matched.
            for (const Value& r : item.rightArray()->items()) {
                const QString key = MatchTile(r).rightStr();
                gotPairs << key;
                QVERIFY2(lefts.contains(key.section(u'&', 0, 0)), qPrintable(key));
            }
        }
    }
    // The sequence matters as well as the kinds: first a writing item for each symbol, then the
    // order questions, and pairing last.
    QCOMPARE(gotTypes, types);
    QCOMPARE(gotOrders, orders);
    QCOMPARE(gotPairs, pairs);
    // The extra tiles sound from the culture folder.
    const ExerciseItem order(out->at(symbols.size()));
    // Without extra tiles the first tile is one of the symbols, whose sound isn't in this folder,
    // so the check is left out.
    if (!extra.isEmpty()) {
        // For "ka*ka1*ga*ga1" the first tile is "ka", and its sound is the second part, ka1.mp3.
        const LessonLine first(order.listAc()->at(0));
        QCOMPARE(first.mp3(), QStringLiteral("Asset/kana/sound/dj/") + extra.split(u'*').at(1) + ".mp3");
        QVERIFY(first.isLoad());
    }
    // The task text and its recording are taken over from the audio slide.
    QCOMPARE(order.text(), QStringLiteral("听录音，按顺序排列"));
    QCOMPARE(order.mp3().toText(), QStringLiteral("Asset/kana/sound/dj/order.mp3"));
}

void TestPhoneticLists::chapterSoundsOfShippedLists() {
    // Every chapter list of the package gives one sound line per sound slide, its last
    // sound included; an exam of chapter e takes the lists up to e.
    TestEnv env;
    // The lists are read from the folder named in the environment. If it isn't set, the path
    // starts at "/XML/kana/", and the opening check reports the file it could not find.
    const QString dir = qEnvironmentVariable("PARLINO_ASSETS_DIR") + QStringLiteral("/XML/kana/");
    auto all = Array::create();
    for (int list = 1001; list <= 1004; ++list) {
        QFile f(dir + QString::number(list) + QStringLiteral(".xml"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        // The list number is passed as text and also within the "cn" name; a failed parse gives an
        // empty result, which is checked before its lesson is read.
        const auto parsed =
            SoundLessonFile::parse(f.readAll(), SoundLessonFile::Form::SoundList, QString::number(list),
                                   QStringLiteral("cn") + QString::number(list), true, QString());
        QVERIFY(parsed);
        const ArrayPtr groups = parsed->lesson.msArray;
        // Counted independently of the builder, from the first line of each group; groups that
        // start with an "audio" line aren't sounds.
        int soundGroups = 0;
        for (const Value& g : groups->items())
            if (LessonLine(g.toArray()->at(0)).type() != QLatin1String("audio")) ++soundGroups;
        // The sounds of all lists gather in one array, as for an exam over several chapters, so
        // the share of this list is the growth since here.
        const int before = all->size();
        PhoneticLists::addChapterSounds(groups, all);
        QCOMPARE(all->size() - before, soundGroups);
        QVERIFY(soundGroups >= 1);
        for (int i = before; i < all->size(); ++i) {
            const LessonLine l(all->at(i));
            // A phonetic symbol begins with a bracket or a slash, so an ordinary word taken in by
            // mistake is caught here.
            QVERIFY2(l.eSub().startsWith(u'[') || l.eSub().startsWith(u'/'), qPrintable(l.eSub()));
            QVERIFY2(l.mp3().startsWith(QStringLiteral("Asset/kana/sound")), qPrintable(l.mp3()));
        }
        // The last group of the list is a sound of the chapter, not left out.
        const ArrayPtr lastGroup = groups->at(groups->size() - 1).toArray();
        // When the list ends with an audio group there is no sound to compare. Otherwise the last
        // entry must be the very same record, since the builder passes lines on without copying
        // them.
        if (LessonLine(lastGroup->at(0)).type() != QLatin1String("audio"))
            QCOMPARE(all->at(all->size() - 1).toObject(), lastGroup->at(0).toObject());
    }
    // From chapter 1 on, the exams have at least three sounds to pair.
    QVERIFY(all->size() >= PhoneticLists::kMinSounds);
}

// No window system is needed: the test works on records and files alone.
QTEST_GUILESS_MAIN(TestPhoneticLists)
#include "tst_phoneticLists.moc"
