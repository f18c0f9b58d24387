// The decisions of the fill-in pages: the letter keys and the keyboard's rows, the verb
// page's title by tense, the field colours and the judging of typed forms.
#include "JudgeRig.h"
#include "core/records/LessonLine.h"
#include "exam/FillRules.h"

#include <QtTest>

using namespace Exam;

namespace {
// Keeps only the captions of a row, so rows() can compare key order as plain string lists and
// check size and colour apart from it.
QStringList texts(const QList<KeySpec>& row) {
    QStringList out;
    for (const KeySpec& k : row)
        out << k.text;
    return out;
}
} // namespace

// QtTest pairs each test slot with the slot of the same name plus _data and runs it once per row.
// A row is fetched by column name, so a renamed column has to be renamed in its QFETCH too.
class TestExamFillRules : public QObject {
    Q_OBJECT
private slots:
    // The keys come out in character code order, repeated letters stay repeated, and one
    // apostrophe is appended after the sort. For "éaZ-z" the codes are 2D, 5A, 61, 7A and E9 in
    // hex, which gives - Z a z é and then the apostrophe.
    void letterKeys_data() {
        QTest::addColumn<QString>("listStr");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("sorted by code, the apostrophe last")
            << "suiets" << QStringList{"e", "i", "s", "s", "t", "u", "'"};
        QTest::newRow("'-' first, capitals before small letters, accents after z")
            << "éaZ-z" << QStringList{"-", "Z", "a", "z", "é", "'"};
        // The apostrophe's code, 27 hex, is below every letter's, so the one from the text sorts
        // to the front while the appended one still closes the list.
        QTest::newRow("an apostrophe in the letters is sorted, and one more comes last")
            << "j'ai" << QStringList{"'", "a", "i", "j", "'"};
        QTest::newRow("no letters: the apostrophe alone") << "" << QStringList{"'"};
    }
    void letterKeys() {
        QFETCH(QString, listStr);
        QFETCH(QStringList, keys);
        QCOMPARE(FillRules::letterKeys(listStr), keys);
    }

    void rows_data() {
        QTest::addColumn<QString>("listStr");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("isExam");
        QTest::addColumn<int>("rowOne");
        QTest::addColumn<int>("rowTwo");
        QTest::addColumn<QStringList>("rowThree");
        const int verbs = int(FillRules::Page::Verbs), word = int(FillRules::Page::Word);
        const QString sixteen = QStringLiteral("abcdefghijklmnop");
        // 16 letters and the apostrophe make 17 keys: the first 9 fill row one and the other 8 go
        // to row two.
        QTest::newRow("16 letters: 9 and 8 (the apostrophe); practice has the hint")
            << sixteen << verbs << false << 9 << 8 << QStringList{"提示", " ", "←┘", "del"};
        QTest::newRow("a test: no hint key")
            << sixteen << verbs << true << 9 << 8 << QStringList{" ", "←┘", "del"};
        // 20 letters and the apostrophe make 21 keys. Row one stops at 9, but row two has no such
        // limit and takes 12.
        QTest::newRow("20 letters: row two takes all the rest")
            << QStringLiteral("abcdefghijklmnopqrst") << verbs << false << 9 << 12
            << QStringList{"提示", " ", "←┘", "del"};
        // Three letters and the apostrophe are 4 keys. Row two is then empty but still present,
        // since rows() expects three rows whatever the letters.
        QTest::newRow("fewer than 9 keys: row two empty")
            << QStringLiteral("abc") << verbs << false << 4 << 0 << QStringList{"提示", " ", "←┘", "del"};
        QTest::newRow("the word page: space and delete only")
            << sixteen << word << false << 9 << 8 << QStringList{" ", "del"};
    }
    void rows() {
        QFETCH(QString, listStr);
        QFETCH(int, page);
        QFETCH(bool, isExam);
        QFETCH(int, rowOne);
        QFETCH(int, rowTwo);
        QFETCH(QStringList, rowThree);
        const auto r = FillRules::rows(listStr, FillRules::Page(page), isExam, QStringLiteral("提示"));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(0).size(), rowOne);
        QCOMPARE(r.at(1).size(), rowTwo);
        QCOMPARE(texts(r.at(2)), rowThree);
        // Rows one and two joined must give back letterKeys() exactly, so the split may neither
        // drop, repeat nor reorder a key.
        const QStringList letters = texts(r.at(0)) + texts(r.at(1));
        QCOMPARE(letters, FillRules::letterKeys(listStr));
        // The parentheses around the braced KeySpec are needed: without them the preprocessor
        // would take its commas as separators between macro arguments.
        for (const KeySpec& k : r.at(0) + r.at(1))
            QCOMPARE(k, (KeySpec{k.text, 0.09, 0.06, 0xFFFFFF}));
        for (const KeySpec& k : r.at(2)) {
            QCOMPARE(k.height, 0.06);
            QCOMPARE(k.color, quint32(0xD2D3D8));
            QCOMPARE(k.width, k.text == QLatin1String(" ") ? 0.288 : 0.15);
        }
    }

    void verbTitle_data() {
        QTest::addColumn<QVariant>("tenseNum");
        QTest::addColumn<QString>("title");
        // An invalid QVariant means the item has no tenseNum at all: verbTitle() then skips the
        // set() call, and the title falls back to the present tense.
        QTest::newRow("no tenseNum: present") << QVariant() << "请输入以下动词être\"的直陈式现在时的动词变位";
        QTest::newRow("1: near future") << QVariant(1) << "请输入以下动词être\"的直陈式最近将来时的动词变位";
        QTest::newRow("2: near past") << QVariant(2) << "请输入以下动词être\"的直陈式最近过去时的动词变位";
        QTest::newRow("out of range: no tense text") << QVariant(7) << "请输入以下动词être\"的的动词变位";
    }
    void verbTitle() {
        QFETCH(QVariant, tenseNum);
        QFETCH(QString, title);
        ExerciseItem item = ExerciseItem::create(QStringLiteral("fillVerbs"));
        LessonLine verb = LessonLine::create();
        verb.setESub(QStringLiteral("être"));
        // The verb travels inside the item as a nested record, and the name shown in the title is
        // the one set through setESub().
        item.set(QStringLiteral("verb"), Value(verb.object()));
        if (tenseNum.isValid()) item.set(QStringLiteral("tenseNum"), tenseNum.toInt());
        QCOMPARE(FillRules::verbTitle(rig::packagedTexts(), item), title);
    }

    // A typed form counts only when it matches the expected one character for character: nothing
    // is trimmed, case is not folded and accents are not dropped. An empty answer is judged like
    // any other and is wrong.
    void judging_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("right");
        QTest::newRow("equal") << "suis"
                               << "suis" << true;
        QTest::newRow("a trailing space") << "suis "
                                          << "suis" << false;
        QTest::newRow("a capital the form has not") << "Suis"
                                                    << "suis" << false;
        QTest::newRow("an accent missing") << "etes"
                                           << "êtes" << false;
        QTest::newRow("inner space kept") << "me lève"
                                          << "me lève" << true;
        QTest::newRow("nothing typed") << ""
                                       << "es" << false;
    }
    void judging() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, right);
        QCOMPARE(FillRules::sameForm(typed, expected), right);
    }

    void borderColours_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<quint32>("colour");
        // The quint32 casts are required: QtTest checks each cell against its column's type, and a
        // bare 0xE9E9E9 is an int.
        QTest::newRow("normal") << "normal" << quint32(0xE9E9E9);
        QTest::newRow("disable") << "disable" << quint32(0xE2E0E3);
        QTest::newRow("select") << "select" << quint32(0x9BD5FB);
        QTest::newRow("wrongSelect") << "wrongSelect" << quint32(0xFF0000);
        QTest::newRow("rightSelect") << "rightSelect" << quint32(0xDEFDB9);
        QTest::newRow("unknown counts as normal") << "other" << quint32(0xE9E9E9);
    }
    void borderColours() {
        QFETCH(QString, state);
        QFETCH(quint32, colour);
        QCOMPARE(FillRules::borderColour(state), colour);
    }
};

// The guiless main creates no GUI application, so these rules have to stay usable without one. The
// moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestExamFillRules)
#include "tst_examFillRules.moc"
