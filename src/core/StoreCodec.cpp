/*
 * Turns stored CBOR bytes into checked rows, rows into live nodes and values, and scalar values
 * back into CBOR. Reading has two stages: the decode functions accept or refuse a whole row and
 * gather the ids it refers to, then toValue() and fill() build from the accepted row without
 * checking it again. The class keeps no state, so references are turned into nodes by the caller's
 * resolve function. A row must therefore pass decodeKey() or decodeNode() before its contents are
 * used.
 */
#include "core/StoreCodec.h"

#include <QCborArray>
#include <QCborMap>
#include <cmath>

namespace {
// Up to this size every whole number has an exact double, so the trip through an integer loses
// nothing.
constexpr double kMaxExactInteger = 9007199254740992.0; // 2^53
} // namespace

std::optional<QCborValue> StoreCodec::parse(const QByteArray& bytes) {
    QCborParserError error;
    QCborValue v = QCborValue::fromCbor(bytes, &error);
    // A value that did not parse may be a shell around nothing: it is dropped unread. A row
    // is exactly one item, so bytes after it are damage too.
    if (error.error != QCborError::NoError || error.offset != bytes.size()) return std::nullopt;
    return v;
}

// Containers are refused here: inside a value an object, array or byte buffer may appear only as a
// tagged reference, so the check never has to recurse. Ids are appended as they are met, so after
// a false result the list may hold part of a row's references and must be dropped with the row.
bool StoreCodec::checkValue(const QCborValue& c, QList<qint64>* refs) {
    switch (c.type()) {
    case QCborValue::Null:
    case QCborValue::False:
    case QCborValue::True:
    case QCborValue::Integer:
    case QCborValue::Double:
    case QCborValue::String:
        return true;
    case QCborValue::Tag: {
        const QCborValue inner = c.taggedValue();
        if (quint64(c.tag()) == kXmlTag) return inner.isString();
        // An id of 0 or below is refused because 0 stands for "no reference" in KeyRow.
        if (quint64(c.tag()) == kRefTag && inner.isInteger() && inner.toInteger() > 0) {
            refs->append(inner.toInteger());
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

std::optional<StoreCodec::KeyRow> StoreCodec::decodeKey(const QByteArray& bytes) {
    std::optional<QCborValue> v = parse(bytes);
    if (!v) return std::nullopt;
    QList<qint64> refs;
    if (!checkValue(*v, &refs)) return std::nullopt;
    // One value holds at most one reference, so the first id is the only one.
    return KeyRow{*v, refs.isEmpty() ? 0 : refs.first()};
}

std::optional<StoreCodec::NodeRow> StoreCodec::decodeNode(const QByteArray& bytes) {
    std::optional<QCborValue> v = parse(bytes);
    if (!v || !v->isArray()) return std::nullopt;
    const QCborArray parts = v->toArray();
    if (parts.size() != 2 || !parts.at(0).isInteger()) return std::nullopt;
    NodeRow row;
    row.payload = parts.at(1);
    // The row carries the number of the enum value itself, so renumbering Node::Kind would make
    // rows already on disk be refused or read as another kind.
    switch (parts.at(0).toInteger()) {
    case qint64(Node::Kind::Object): {
        if (!row.payload.isMap()) return std::nullopt;
        row.kind = Node::Kind::Object;
        // One bad field refuses the whole object. A node referred to by two fields has its id in
        // refs twice, which matches counting per reference.
        for (auto it : row.payload.toMap())
            if (!it.first.isString() || !checkValue(it.second, &row.refs)) return std::nullopt;
        break;
    }
    case qint64(Node::Kind::Array): {
        if (!row.payload.isArray()) return std::nullopt;
        row.kind = Node::Kind::Array;
        for (const QCborValue& item : row.payload.toArray())
            if (!checkValue(item, &row.refs)) return std::nullopt;
        break;
    }
    case qint64(Node::Kind::Bytes):
        if (!row.payload.isByteArray()) return std::nullopt;
        row.kind = Node::Kind::Bytes;
        break;
    default:
        return std::nullopt;
    }
    return row;
}

// Expects a value that checkValue() accepted. The empty results at the end serve CBOR null; for an
// unchecked value they would hide damage as Null.
Value StoreCodec::toValue(const QCborValue& c, const std::function<NodePtr(qint64)>& resolve) {
    switch (c.type()) {
    case QCborValue::False:
        return Value(false);
    case QCborValue::True:
        return Value(true);
    case QCborValue::Integer:
        return Value(double(c.toInteger()));
    case QCborValue::Double:
        return Value(c.toDouble());
    case QCborValue::String:
        return Value(c.toString());
    case QCborValue::Tag:
        if (quint64(c.tag()) == kXmlTag) return Value::xml(c.taggedValue().toString());
        // When resolve gives a null node, fromNode() makes an empty Value, so the field or list
        // slot stays in place and later items keep their index.
        if (quint64(c.tag()) == kRefTag) return Value::fromNode(resolve(c.taggedValue().toInteger()));
        return {};
    default:
        return {};
    }
}

NodePtr StoreCodec::newNode(const NodeRow& row) {
    switch (row.kind) {
    case Node::Kind::Object:
        return std::make_shared<Object>();
    case Node::Kind::Array:
        return std::make_shared<Array>();
    case Node::Kind::Bytes:
        return std::make_shared<ByteBuffer>();
    }
    return nullptr;
}

void StoreCodec::fill(Node& node, const NodeRow& row, const std::function<NodePtr(qint64)>& resolve) {
    // The casts below rely on the node really being of the row's kind; on a mismatch the node is
    // left as it is.
    if (node.kind() != row.kind) return;
    switch (row.kind) {
    case Node::Kind::Object: {
        // Writes to the member directly, because Object::set() would call touch() and mark a node
        // just read from disk as changed.
        auto& fields = static_cast<Object&>(node).m_fields;
        for (auto it : row.payload.toMap())
            fields.insert(it.first.toString(), toValue(it.second, resolve));
        break;
    }
    case Node::Kind::Array: {
        auto& items = static_cast<Array&>(node).m_items;
        const QCborArray arr = row.payload.toArray();
        items.reserve(arr.size());
        for (const QCborValue& item : arr)
            items.append(toValue(item, resolve));
        break;
    }
    case Node::Kind::Bytes:
        static_cast<ByteBuffer&>(node).m_data = row.payload.toByteArray();
        break;
    }
}

QCborValue StoreCodec::fromScalar(const Value& v) {
    switch (v.type()) {
    case Value::Type::Bool:
        return QCborValue(v.toBool());
    case Value::Type::Number: {
        // For example 3.0 is written as the integer 3, while 2.5, 1e300, NaN and infinity stay
        // doubles. The size test also comes before the cast to qint64, which could not hold a
        // number like 1e300. Negative zero is kept apart because an integer has no sign for zero.
        const double d = v.toNumber();
        // Whole numbers as CBOR integers (compact, and exact on the way back); -0 stays a double.
        if (std::isfinite(d) && std::fabs(d) <= kMaxExactInteger && d == std::trunc(d) &&
            !(d == 0 && std::signbit(d)))
            return QCborValue(qint64(d));
        return QCborValue(d);
    }
    case Value::Type::Text:
        return QCborValue(v.toText());
    case Value::Type::Xml:
        return QCborValue(QCborTag(kXmlTag), v.xmlText());
    // A node reference ends up here too and would be written as null, so callers must encode nodes
    // through reference() instead.
    default:
        return QCborValue(QCborValue::Null);
    }
}
