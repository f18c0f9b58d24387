#pragma once
// The row formats of the store, checked on the way in.
//
// A key's row holds one value; a node's row holds [kind, payload]: a map of field names to
// values for an object, a list of values for an array, a byte string for a byte buffer.
// A value is CBOR null, a boolean, an integer, a double, a text, tag 40001 around the text of
// an XML document, or tag 40000 around the (positive) id of a node row.
//
// Bytes read back from a file may be anything: a cut or overwritten row, a damaged page. The
// decoders here accept exactly the forms above and report anything else as damage; they never
// hand out a value that did not parse (Qt's CBOR parser can return such values, and using
// them crashes).
#include "core/Value.h"

#include <QCborValue>
#include <QList>
#include <functional>
#include <optional>

class StoreCodec {
public:
    static constexpr quint64 kRefTag = 40000; // a reference to a node row, by id
    static constexpr quint64 kXmlTag = 40001; // an XML document kept as text

    /// A key's row: its value and the node it refers to (0 for a scalar).
    struct KeyRow {
        QCborValue value;
        qint64 ref = 0;
    };
    /// A node's row: its kind, its payload and the ids it refers to, once per reference.
    struct NodeRow {
        Node::Kind kind = Node::Kind::Object;
        QCborValue payload;
        QList<qint64> refs;
    };

    /// The key row in bytes, or nothing when they are not one value of the form above.
    static std::optional<KeyRow> decodeKey(const QByteArray& bytes);
    /// The node row in bytes, or nothing when they are not one node of the form above.
    static std::optional<NodeRow> decodeNode(const QByteArray& bytes);

    /// Turns a value of a decoded row into a Value; references are looked up through
    /// `resolve`, which returns null for a node it cannot give (the caller records why).
    static Value toValue(const QCborValue& c, const std::function<NodePtr(qint64)>& resolve);
    /// An empty node of the row's kind, and its contents from the row (without marking it
    /// changed). Kept apart so that a node can be registered before its children resolve.
    static NodePtr newNode(const NodeRow& row);
    static void fill(Node& node, const NodeRow& row, const std::function<NodePtr(qint64)>& resolve);

    /// The encoded form of a scalar Value (anything but a node reference).
    static QCborValue fromScalar(const Value& v);
    static QCborValue reference(qint64 id) { return QCborValue(QCborTag(kRefTag), id); }

private:
    static std::optional<QCborValue> parse(const QByteArray& bytes);
    /// Whether c is a value of the form above; appends the id it refers to, if any.
    static bool checkValue(const QCborValue& c, QList<qint64>* refs);
};
