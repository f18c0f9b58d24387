// The store's row decoders: exactly the forms the store writes are accepted, with the node
// ids they refer to; any other bytes (cut, overwritten, of another shape) are refused.
#include "core/StoreCodec.h"

#include <QTest>

// Each table row from rows_data() goes through both decoders in rows(), so a row states what the
// key decoder and the node decoder make of the same bytes. writtenFormsReadBack() covers the other
// direction: it starts from values, encodes them and expects equal values back, then builds a
// whole node from its row.
class TstStoreCodec : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void writtenFormsReadBack();
};

// No row sets both asKey and asNode: a plain value or a reference is accepted only as a key, and a
// kind with its payload only as a node. A refused row leaves refs empty, and rows() does not
// compare it.
void TstStoreCodec::rows_data() {
    QTest::addColumn<QByteArray>("bytes"); // hex
    QTest::addColumn<bool>("asKey");
    QTest::addColumn<bool>("asNode");
    QTest::addColumn<QList<qint64>>("refs"); // of the accepted form
    using Refs = QList<qint64>;
    QTest::newRow("text of five bytes holding one") << QByteArray("6501") << false << false << Refs{};
    QTest::newRow("empty") << QByteArray("") << false << false << Refs{};
    QTest::newRow("true") << QByteArray("f5") << true << false << Refs{};
    QTest::newRow("null") << QByteArray("f6") << true << false << Refs{};
    QTest::newRow("undefined") << QByteArray("f7") << false << false << Refs{};
    QTest::newRow("whole number") << QByteArray("19012c") << true << false << Refs{};
    QTest::newRow("text") << QByteArray("6474657874") << true << false << Refs{};
    QTest::newRow("bytes after the value") << QByteArray("f5f5") << false << false << Refs{};
    QTest::newRow("reference") << QByteArray("d99c4007") << true << false << Refs{7};
    // Id 0 must be refused because rows() expects a ref of 0 to mean that the key refers to no
    // node.
    QTest::newRow("reference to id 0") << QByteArray("d99c4000") << false << false << Refs{};
    QTest::newRow("reference to a negative id") << QByteArray("d99c4020") << false << false << Refs{};
    QTest::newRow("reference to a text") << QByteArray("d99c406131") << false << false << Refs{};
    QTest::newRow("xml") << QByteArray("d99c41633c612f") << true << false << Refs{};
    QTest::newRow("xml that is a number") << QByteArray("d99c4101") << false << false << Refs{};
    QTest::newRow("another tag") << QByteArray("c0f5") << false << false << Refs{};
    QTest::newRow("a list as a value") << QByteArray("80") << false << false << Refs{};
    QTest::newRow("object") << QByteArray("8200a1616bd99c4003") << false << true << Refs{3};
    QTest::newRow("object field named by a number") << QByteArray("8200a101f5") << false << false << Refs{};
    QTest::newRow("object cut inside a field")
        << QByteArray("8200a1646553756267426f") << false << false << Refs{};
    // The same id is listed once per occurrence and in payload order, so two uses of node 2 give
    // {2, 2} and not {2}.
    QTest::newRow("array sharing one node twice")
        << QByteArray("820183d99c4002d99c4002f4") << false << true << Refs{2, 2};
    QTest::newRow("array holding a list") << QByteArray("82018180") << false << false << Refs{};
    QTest::newRow("bytes") << QByteArray("820243616263") << false << true << Refs{};
    QTest::newRow("bytes given as text") << QByteArray("820263616263") << false << false << Refs{};
    QTest::newRow("unknown kind") << QByteArray("820380") << false << false << Refs{};
    QTest::newRow("kind without payload") << QByteArray("8100") << false << false << Refs{};
    QTest::newRow("object with an array payload") << QByteArray("820080") << false << false << Refs{};
}

void TstStoreCodec::rows() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asKey);
    QFETCH(bool, asNode);
    QFETCH(QList<qint64>, refs);
    const QByteArray row = QByteArray::fromHex(bytes);
    const auto key = StoreCodec::decodeKey(row);
    const auto node = StoreCodec::decodeNode(row);
    QCOMPARE(bool(key), asKey);
    QCOMPARE(bool(node), asNode);
    // A key holds at most one reference, so only the first expected id counts: 7 for the reference
    // row, 0 for plain values.
    if (key) QCOMPARE(key->ref, refs.isEmpty() ? 0 : refs.first());
    if (node) QCOMPARE(node->refs, refs);
}

void TstStoreCodec::writtenFormsReadBack() {
    // What the store writes for scalars reads back as the same value.
    for (const Value& v : {Value(true), Value(-0.0), Value(296.838), Value(9007199254740992.0),
                           Value(QStringLiteral("闯关失败，再接再厉!")), Value::xml("<a/>"), Value()}) {
        const auto key = StoreCodec::decodeKey(StoreCodec::fromScalar(v).toCbor());
        QVERIFY(key);
        // Scalars refer to no node, so the resolver can return an empty pointer.
        QVERIFY(StoreCodec::toValue(key->value, [](qint64) { return NodePtr(); }) == v);
    }
    // A node row is filled without marking the node changed, references resolved in order.
    const auto row = StoreCodec::decodeNode(QByteArray::fromHex("820183d99c4002d99c4005f4"));
    QVERIFY(row);
    // The node exists before its references are resolved: newNode() makes it from the row, and
    // fill() then asks the callback for each id.
    const NodePtr node = StoreCodec::newNode(*row);
    QList<qint64> asked;
    StoreCodec::fill(*node, *row, [&](qint64 id) {
        asked << id;
        return NodePtr(Object::create());
    });
    // The ids arrive in payload order, and the plain false in third place never reaches the
    // resolver. The extra parentheses keep the comma in the braces from splitting the macro's
    // arguments.
    QCOMPARE(asked, (QList<qint64>{2, 5}));
    const ArrayPtr a = Value::fromNode(node).toArray();
    // The pointer is tested first, so a node of another kind fails the check before size() is
    // called.
    QVERIFY(a && a->size() == 3 && a->at(0).isObject() && a->at(2) == Value(false));
}

QTEST_GUILESS_MAIN(TstStoreCodec)
#include "tst_storecodec.moc"
