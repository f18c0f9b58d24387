// The object model: loose conversions of Value, edits of Object/Array/ByteBuffer, and the
// deep copy that keeps the inner sharing of a graph.
#include "core/Value.h"

#include <QTest>
#include <climits>
#include <cmath>

// Makes Value known to Qt's meta-type system, so that conversions_data() can keep it in a column
// and QFETCH can read it back. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Value)

class TstValue : public QObject {
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void toIntStaysInRange_data();
    void toIntStaysInRange();
    void integerTypesBuildNumbers();
    void equalityIsByValueForScalarsAndByIdentityForNodes();
    void fromNodeKeepsTheKind();
    void objectEdits();
    void arrayEdits();
    void arrayIndexOfIsByIdentity();
    void byteBufferEdits();
    void copyDataKeepsInnerSharing();
    void copyDataCopiesBytesAndScalars();
    void copyDataFollowsCycles();
};

// Each row gives one value and all three of its readings, so a change to one conversion shows up
// beside the other two.
void TstValue::conversions_data() {
    QTest::addColumn<Value>("value");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<double>("asNumber");
    QTest::addColumn<QString>("asText");

    QTest::newRow("null") << Value() << false << 0.0 << QString();
    QTest::newRow("true") << Value(true) << true << 1.0 << "true";
    QTest::newRow("false") << Value(false) << false << 0.0 << "false";
    QTest::newRow("zero") << Value(0) << false << 0.0 << "0";
    QTest::newRow("whole number") << Value(42) << true << 42.0 << "42";
    QTest::newRow("fraction") << Value(2.5) << true << 2.5 << "2.5";
    QTest::newRow("negative") << Value(-3.25) << true << -3.25 << "-3.25";
    // As a double the sum is 0.30000000000000004. The text form rounds this away, while the number
    // keeps it.
    QTest::newRow("0.1+0.2 reads short") << Value(0.1 + 0.2) << true << 0.1 + 0.2 << "0.3";
    // Blanks around a number are ignored when it is read as a number but kept when it is read as
    // text.
    QTest::newRow("text number") << Value(" 12.5 ") << true << 12.5 << " 12.5 ";
    QTest::newRow("text word") << Value("Bonjour") << true << 0.0 << "Bonjour";
    QTest::newRow("text empty") << Value("") << false << 0.0 << "";
    // The texts "false" and "0" read as false, like the empty text, while other words read as
    // true. The text "true" still has the number 0, unlike the flag true, which has 1.
    QTest::newRow("text false") << Value("false") << false << 0.0 << "false";
    QTest::newRow("text 0") << Value("0") << false << 0.0 << "0";
    QTest::newRow("text true") << Value("true") << true << 0.0 << "true";
    QTest::newRow("chinese text") << Value(QStringLiteral("完成")) << true << 0.0 << QStringLiteral("完成");
    QTest::newRow("xml") << Value::xml("<a>1</a>") << true << 0.0 << "<a>1</a>";
    // An object, array or buffer is true because it exists, even when it holds nothing, and has
    // neither a number nor a text.
    QTest::newRow("object") << Value(Object::create()) << true << 0.0 << QString();
    QTest::newRow("array") << Value(Array::create()) << true << 0.0 << QString();
    QTest::newRow("bytes") << Value(ByteBuffer::create("ab")) << true << 0.0 << QString();
}

void TstValue::conversions() {
    QFETCH(Value, value);
    QFETCH(bool, asBool);
    QFETCH(double, asNumber);
    QFETCH(QString, asText);
    QCOMPARE(value.toBool(), asBool);
    // QCOMPARE allows doubles a tiny relative difference, but where 0.0 is expected only zero
    // passes.
    QCOMPARE(value.toNumber(), asNumber);
    QCOMPARE(value.toText(), asText);
}

// Converting a double that does not fit into an int is undefined in C++, so toInt() has to settle
// these cases itself: the fraction is cut towards zero, values too large stop at the nearest
// limit, and NaN becomes 0.
void TstValue::toIntStaysInRange_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("expected");
    QTest::newRow("truncates up") << 2.9 << 2;
    QTest::newRow("truncates down") << -2.9 << -2;
    QTest::newRow("huge") << 1e20 << INT_MAX;
    QTest::newRow("huge negative") << -1e20 << INT_MIN;
    QTest::newRow("infinity") << double(INFINITY) << INT_MAX;
    QTest::newRow("nan") << double(NAN) << 0;
}

void TstValue::toIntStaysInRange() {
    QFETCH(double, number);
    QFETCH(int, expected);
    QCOMPARE(Value(number).toInt(), expected);
}

// Sizes and 64-bit integers must arrive as numbers without a cast at the call, while bool must
// stay a flag and not slip in as the number 1.
void TstValue::integerTypesBuildNumbers() {
    const QList<int> list{1, 2, 3};
    const std::vector<int> vec{1, 2};
    QVERIFY(Value(list.size()).isNumber()); // qsizetype
    QCOMPARE(Value(list.size()).toInt(), 3);
    QVERIFY(Value(vec.size()).isNumber()); // size_t
    // 2 to the power 40 is beyond the range of int but well within the 53 bits a double holds
    // exactly, so nothing is lost.
    QCOMPARE(Value(qint64(1) << 40).toNumber(), double(qint64(1) << 40));
    QCOMPARE(Value(quint64(7)).toInt(), 7);
    QVERIFY(Value(true).isBool());
    QVERIFY(Value(nullptr).isNull());
    QVERIFY(Value(ObjectPtr()).isNull()); // a null pointer is the null value
}

void TstValue::equalityIsByValueForScalarsAndByIdentityForNodes() {
    QVERIFY(Value(3) == Value(3.0));
    QVERIFY(Value("a") == Value(QStringLiteral("a")));
    // Equality does not convert between kinds, even where toNumber() would give 1 for both.
    QVERIFY(Value("1") != Value(1));
    QVERIFY(Value(true) != Value(1)); // a flag is not a number
    QVERIFY(Value::xml("<a/>") != Value("<a/>"));
    QVERIFY(Value() == Value(nullptr));

    auto a = Object::create();
    auto b = Object::create();
    QVERIFY(Value(a) == Value(a));
    QVERIFY(Value(a) != Value(b)); // same (empty) content, different records
}

void TstValue::fromNodeKeepsTheKind() {
    auto o = Object::create();
    auto a = Array::create();
    auto b = ByteBuffer::create("x");
    QCOMPARE(Value::fromNode(o).toObject(), o);
    QCOMPARE(Value::fromNode(a).toArray(), a);
    QCOMPARE(Value::fromNode(b).toBytes(), b);
    QVERIFY(Value::fromNode(nullptr).isNull());
    // Asking for the wrong kind gives a null pointer, not a conversion or a new empty node.
    QVERIFY(!Value(o).toArray());
    QVERIFY(!Value(a).toObject());
    QVERIFY(!Value("text").toBytes());
}

void TstValue::objectEdits() {
    auto o = Object::create();
    QVERIFY(!o->has("eSub"));
    QVERIFY(o->get("eSub").isNull());
    o->set("eSub", "Bonjour");
    o->set("isLoad", true);
    o->set("level", 3);
    QCOMPARE(o->text("eSub"), QStringLiteral("Bonjour"));
    QVERIFY(o->flag("isLoad"));
    QCOMPARE(o->number("level"), 3.0);
    QCOMPARE(o->count(), 3);
    QCOMPARE(o->keys(), (QStringList{"eSub", "isLoad", "level"}));

    o->set("level", "4"); // a field may change its kind
    QVERIFY(o->get("level").isText());
    // get() gives null both for this field and for one that was never set; has() is what tells
    // them apart.
    o->set("hole", Value());
    QVERIFY(o->has("hole")); // a null field is still a field
    o->remove("hole");
    o->remove("never there");
    QVERIFY(!o->has("hole"));
    // Back to three: the second set of level replaced the field, and hole is gone.
    QCOMPARE(o->count(), 3);

    auto child = Object::create();
    o->set("child", child);
    child->set("x", 1); // the field holds the very object, not a copy
    QCOMPARE(o->get("child").toObject()->number("x"), 1.0);
}

void TstValue::arrayEdits() {
    auto a = Array::of({1, 2, 3});
    QCOMPARE(a->size(), 3);
    a->append(4);
    a->prepend(0);
    QCOMPARE(a->at(0).toInt(), 0);
    QCOMPARE(a->at(4).toInt(), 4);
    // The list is now 0, 1, mid, 2, 3, 4. The two clamped inserts that follow bring it to eight
    // items.
    a->insert(2, "mid");
    QCOMPARE(a->at(2).toText(), QStringLiteral("mid"));
    a->insert(-5, "first"); // clamped to the ends
    a->insert(100, "last");
    QCOMPARE(a->at(0).toText(), QStringLiteral("first"));
    QCOMPARE(a->at(a->size() - 1).toText(), QStringLiteral("last"));
    QVERIFY(a->at(-1).isNull());
    QVERIFY(a->at(a->size()).isNull());

    // With size 8, the positions -1 and 8 lie just outside on either side. Removing there does
    // nothing and taking there gives null, whereas insert() moves such a position to the nearest
    // end.
    const int before = a->size();
    a->removeAt(-1);
    a->removeAt(before);
    QCOMPARE(a->size(), before);
    QVERIFY(a->takeAt(before).isNull());
    QCOMPARE(a->takeAt(0).toText(), QStringLiteral("first"));
    QCOMPARE(a->size(), before - 1);

    auto b = Array::create();
    b->set(2, "c"); // past the end: the gap fills with nulls
    QCOMPARE(b->size(), 3);
    QVERIFY(b->at(0).isNull() && b->at(1).isNull());
    // Only a position past the end makes the array grow; a negative one changes nothing.
    b->set(-1, "ignored");
    QCOMPARE(b->size(), 3);
    b->replaceAll({"x", "y"});
    QCOMPARE(b->size(), 2);
    b->clear();
    QVERIFY(b->isEmpty());
}

void TstValue::arrayIndexOfIsByIdentity() {
    auto one = Object::create();
    auto twin = Object::create();
    // Both objects are empty, so a comparison by content would find twin at 0 when asked for one.
    // The expected 1 shows that identity counts, and that the first of two equal entries is
    // returned.
    auto a = Array::of({Value(twin), Value(one), Value(one), "text", 5});
    QCOMPARE(a->indexOf(Value(one)), 1);
    QCOMPARE(a->indexOf(Value(twin)), 0);
    QCOMPARE(a->indexOf(Value(Object::create())), -1);
    QCOMPARE(a->indexOf("text"), 3);
    QCOMPARE(a->indexOf(5.0), 4);
    QVERIFY(a->contains(Value(one)));
    QVERIFY(!a->contains("5"));
}

void TstValue::byteBufferEdits() {
    auto b = ByteBuffer::create();
    QCOMPARE(b->size(), 0);
    b->append("abc");
    b->append(QByteArray());
    b->append("def");
    QCOMPARE(b->data(), QByteArray("abcdef"));
    // The length is given because the data starts with a zero byte; read as a C string it would be
    // empty.
    b->setData(QByteArray("\0\1\2", 3));
    QCOMPARE(b->size(), 3);
    QCOMPARE(b->data().at(1), '\1');
    b->clear();
    QVERIFY(b->data().isEmpty());
}

void TstValue::copyDataKeepsInnerSharing() {
    // One line sits in its slide and in the line list; the download queue holds it twice.
    auto line = Object::create();
    line->set("mp3", "a.mp3");
    auto slide = Array::of({Value(line)});
    auto all = Array::of({Value(line)});
    auto queue = Array::of({Value(line), Value(line)});
    auto lesson = Object::create();
    lesson->set("msArray", slide);
    lesson->set("allSubArray", all);
    lesson->set("queue", queue);

    // The source reaches line by four routes: msArray, allSubArray and twice through queue.
    // Copying each route separately would give four lines, and an edit to one would no longer show
    // in the others.
    const Value copy = copyData(Value(lesson));
    const ObjectPtr c = copy.toObject();
    QVERIFY(c);
    QVERIFY(c != lesson);
    const ObjectPtr l1 = c->get("msArray").toArray()->at(0).toObject();
    const ObjectPtr l2 = c->get("allSubArray").toArray()->at(0).toObject();
    const ArrayPtr q = c->get("queue").toArray();
    QVERIFY(l1);
    QVERIFY(l1 != line); // a clone...
    QCOMPARE(l2, l1);    // ...but one clone for every place the source shares it
    QCOMPARE(q->at(0).toObject(), l1);
    QCOMPARE(q->at(1).toObject(), l1);
    QVERIFY(q != queue);

    // Independence is checked both ways: a field added to the copy, then a field changed in the
    // source.
    l1->set("isLoad", true); // the copy is independent of the source
    QVERIFY(!line->has("isLoad"));
    line->set("mp3", "b.mp3");
    QCOMPARE(l1->text("mp3"), QStringLiteral("a.mp3"));
}

void TstValue::copyDataCopiesBytesAndScalars() {
    auto rec = ByteBuffer::create(QByteArray(1000, 'r'));
    auto o = Object::create();
    o->set("record", rec);
    o->set("again", rec);
    o->set("doc", Value::xml("<a>1</a>"));
    o->set("n", 2.5);

    const ObjectPtr c = copyData(Value(o)).toObject();
    const BytesPtr cb = c->get("record").toBytes();
    QVERIFY(cb && cb != rec);
    // Sharing is kept for byte buffers as well: the two fields of the copy point to one new
    // buffer.
    QCOMPARE(c->get("again").toBytes(), cb);
    QCOMPARE(cb->data(), rec->data());
    // The source grows to 1004 bytes while the copy stays at 1000; clearing the copy then leaves
    // the source at 1004.
    rec->append("more");
    QCOMPARE(cb->size(), 1000);
    cb->clear();
    QCOMPARE(rec->size(), 1004);
    QVERIFY(c->get("doc").isXml());
    QCOMPARE(c->get("doc").xmlText(), QStringLiteral("<a>1</a>"));
    QCOMPARE(c->number("n"), 2.5);

    // A plain value or null can also be the starting point of a copy, not just a node.
    QCOMPARE(copyData(Value("plain")), Value("plain"));
    QVERIFY(copyData(Value()).isNull());
}

// Here a leads to b and b back to a. The copy can only end if the clone of a is already on record
// when b's field is followed; otherwise it would go round forever.
void TstValue::copyDataFollowsCycles() {
    auto a = Object::create();
    auto b = Object::create();
    a->set("next", b);
    b->set("next", a);
    const ObjectPtr ca = copyData(Value(a)).toObject();
    const ObjectPtr cb = ca->get("next").toObject();
    QVERIFY(ca != a && cb != b);
    // The ring closes on the copy itself and does not lead back to the source object.
    QCOMPARE(cb->get("next").toObject(), ca);
    // Break the rings so that the shared pointers can free them.
    a->remove("next");
    // Source and copy are separate rings, so each needs one link removed.
    ca->remove("next");
}

QTEST_GUILESS_MAIN(TstValue)
#include "tst_value.moc"
