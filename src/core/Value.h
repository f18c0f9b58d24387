#pragma once
// The object model of stored records: a small variant (Value) and the heap nodes it can
// refer to (Object, Array, ByteBuffer). Nodes are shared: one record may sit in several
// lists and under several store keys at once, and every edit through the API below marks
// the node dirty so that the next Store::save() writes it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Store;
class Node;
class Object;
class Array;
class ByteBuffer;
using NodePtr = std::shared_ptr<Node>;
using ObjectPtr = std::shared_ptr<Object>;
using ArrayPtr = std::shared_ptr<Array>;
using BytesPtr = std::shared_ptr<ByteBuffer>;

class Value {
public:
    enum class Type { Null, Bool, Number, Text, Xml, Object, Array, Bytes };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_type(Type::Bool), m_number(b ? 1 : 0) {}
    Value(int n) : m_type(Type::Number), m_number(n) {}
    Value(unsigned n) : m_type(Type::Number), m_number(n) {}
    Value(long n) : m_type(Type::Number), m_number(double(n)) {}
    Value(unsigned long n) : m_type(Type::Number), m_number(double(n)) {}
    Value(qint64 n) : m_type(Type::Number), m_number(double(n)) {}
    Value(quint64 n) : m_type(Type::Number), m_number(double(n)) {}
    Value(double n) : m_type(Type::Number), m_number(n) {}
    Value(const QString& s) : m_type(Type::Text), m_text(s) {}
    Value(const char* s) : m_type(Type::Text), m_text(QString::fromUtf8(s)) {}
    Value(ObjectPtr o);
    Value(ArrayPtr a);
    Value(BytesPtr b);
    /// A reference to any node (an Object, Array or ByteBuffer); null for a null pointer.
    static Value fromNode(const NodePtr& node);

    /// An XML document kept as its text; parsed by whoever reads it.
    static Value xml(const QString& documentText);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isText() const { return m_type == Type::Text; }
    bool isXml() const { return m_type == Type::Xml; }
    bool isObject() const { return m_type == Type::Object; }
    bool isArray() const { return m_type == Type::Array; }
    bool isBytes() const { return m_type == Type::Bytes; }

    /// Loose conversions in the spirit of the app's dynamic records: a number reads as
    /// true when non-zero, a text "true"/"1" as true, a number as its decimal text, etc.
    bool toBool() const;
    double toNumber() const;
    /// toNumber() truncated towards zero and clamped to the int range (NaN reads as 0).
    int toInt() const;
    QString toText() const;
    QString xmlText() const { return m_type == Type::Xml ? m_text : QString(); }
    ObjectPtr toObject() const;
    ArrayPtr toArray() const;
    BytesPtr toBytes() const;
    NodePtr node() const { return m_node; }

    /// Same value: equal scalars, or the very same node.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Type m_type = Type::Null;
    double m_number = 0;
    QString m_text;
    NodePtr m_node;
};

/// A heap node: an Object, an Array or a ByteBuffer. It knows its store row once it has
/// been saved or loaded, and tells the store when it changes.
class Node : public std::enable_shared_from_this<Node> {
public:
    enum class Kind { Object, Array, Bytes };
    virtual ~Node();
    Kind kind() const { return m_kind; }
    /// The node's row id in the store that holds it, or 0 while it belongs to no open store
    /// (a new node gets its id at the next save).
    qint64 storeId() const { return m_store ? m_id : 0; }

protected:
    explicit Node(Kind kind) : m_kind(kind) {}
    void touch();

private:
    friend class Store;
    Kind m_kind;
    Store* m_store = nullptr;  // the store that holds this node's row, if any
    qint64 m_id = 0;           // its row id there; 0 until first saved
    bool m_dirty = true;       // changed since the last save (new nodes are dirty)
    bool m_queued = false;     // already in the store's dirty list
    QList<qint64> m_savedRefs; // node ids this node referred to at its last save or load
};

class Object : public Node {
public:
    Object() : Node(Kind::Object) {}
    static ObjectPtr create() { return std::make_shared<Object>(); }

    Value get(const QString& key) const { return m_fields.value(key); }
    bool has(const QString& key) const { return m_fields.contains(key); }
    void set(const QString& key, const Value& value);
    void remove(const QString& key);
    QStringList keys() const { return m_fields.keys(); }
    int count() const { return int(m_fields.size()); }
    const QMap<QString, Value>& fields() const { return m_fields; }

    // Typed shortcuts for record handles.
    QString text(const QString& key) const { return get(key).toText(); }
    double number(const QString& key) const { return get(key).toNumber(); }
    bool flag(const QString& key) const { return get(key).toBool(); }

private:
    friend class Store;
    friend class StoreCodec;
    QMap<QString, Value> m_fields;
};

class Array : public Node {
public:
    Array() : Node(Kind::Array) {}
    static ArrayPtr create() { return std::make_shared<Array>(); }
    static ArrayPtr of(const QList<Value>& items);

    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    Value at(int i) const { return (i >= 0 && i < m_items.size()) ? m_items.at(i) : Value(); }
    const QList<Value>& items() const { return m_items; }
    void append(const Value& v);
    void prepend(const Value& v) { insert(0, v); }
    void insert(int i, const Value& v);
    void set(int i, const Value& v);
    void removeAt(int i);
    Value takeAt(int i);
    void clear();
    void replaceAll(const QList<Value>& items);
    /// Index of the first item equal to v (for nodes: the very same node), or -1.
    int indexOf(const Value& v) const;
    bool contains(const Value& v) const { return indexOf(v) >= 0; }

private:
    friend class Store;
    friend class StoreCodec;
    QList<Value> m_items;
};

/// A byte buffer (a recording, a downloaded blob): its own node, written only when changed.
class ByteBuffer : public Node {
public:
    ByteBuffer() : Node(Kind::Bytes) {}
    explicit ByteBuffer(const QByteArray& data) : Node(Kind::Bytes), m_data(data) {}
    static BytesPtr create(const QByteArray& data = {}) { return std::make_shared<ByteBuffer>(data); }

    const QByteArray& data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }
    void setData(const QByteArray& data);
    void append(const QByteArray& more);
    void clear();

private:
    friend class Store;
    friend class StoreCodec;
    QByteArray m_data;
};

/// Deep copy of a value graph: every node reached is cloned once, so a node that the
/// source shares in several places is one shared clone in the copy.
Value copyData(const Value& source);
