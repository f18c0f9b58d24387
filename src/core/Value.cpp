/*
 * Implements the value type and the shared nodes it can point to. Scalars live inside the Value
 * itself, while objects, arrays and byte buffers are held by shared pointer, so copying a Value
 * that holds a node gives a second handle to the same node. Edits made through the nodes' own
 * methods end in touch(), which reports a stored node to its store so that the next save writes
 * it. copyData() is the way to get a graph that shares no nodes with its source.
 */
#include "core/Value.h"

#include "core/Store.h"

#include <QHash>
#include <cmath>
#include <limits>

// A null pointer leaves the value as default-constructed, so an Object value always has a node
// behind it; the array and bytes constructors keep the same rule.
Value::Value(ObjectPtr o) {
    if (o) {
        m_type = Type::Object;
        m_node = std::move(o);
    }
}

Value::Value(ArrayPtr a) {
    if (a) {
        m_type = Type::Array;
        m_node = std::move(a);
    }
}

Value::Value(BytesPtr b) {
    if (b) {
        m_type = Type::Bytes;
        m_node = std::move(b);
    }
}

Value Value::fromNode(const NodePtr& node) {
    if (!node) return {};
    switch (node->kind()) {
    case Node::Kind::Object:
        return Value(std::static_pointer_cast<Object>(node));
    case Node::Kind::Array:
        return Value(std::static_pointer_cast<Array>(node));
    case Node::Kind::Bytes:
        return Value(std::static_pointer_cast<ByteBuffer>(node));
    }
    return {};
}

Value Value::xml(const QString& documentText) {
    Value v;
    v.m_type = Type::Xml;
    v.m_text = documentText;
    return v;
}

bool Value::toBool() const {
    switch (m_type) {
    case Type::Null:
        return false;
    case Type::Bool:
    case Type::Number:
        // Booleans keep their state in m_number as well. NaN differs from 0 and so reads as true.
        return m_number != 0;
    case Type::Text:
        // The comparison is exact: "0" and "false" are false, but "0.0", "False" and a single
        // space are true.
        return !m_text.isEmpty() && m_text != QLatin1String("false") && m_text != QLatin1String("0");
    default:
        return true;
    }
}

double Value::toNumber() const {
    switch (m_type) {
    case Type::Bool:
    case Type::Number:
        return m_number;
    case Type::Text: {
        bool ok = false;
        // The whole trimmed text must be a number: " 12 " gives 12, while "12px" gives 0.
        const double d = m_text.trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    default:
        return 0;
    }
}

int Value::toInt() const {
    const double d = toNumber();
    if (std::isnan(d)) return 0;
    // Limits are applied before the cast, since casting a double outside the range of int is
    // undefined. So 3e9 gives 2147483647, and -2.7 is cut towards zero to -2.
    if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(d);
}

QString Value::toText() const {
    switch (m_type) {
    case Type::Null:
        return {};
    case Type::Bool:
        return m_number != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Number:
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads "0.3". Large numbers
        // turn to exponent form, as 1e20 does to "1e+20", and digits past the fifteenth are lost.
        return QString::number(m_number, 'g', 15);
    case Type::Text:
    case Type::Xml:
        return m_text;
    default:
        return {};
    }
}

ObjectPtr Value::toObject() const {
    return m_type == Type::Object ? std::static_pointer_cast<Object>(m_node) : nullptr;
}

ArrayPtr Value::toArray() const {
    return m_type == Type::Array ? std::static_pointer_cast<Array>(m_node) : nullptr;
}

BytesPtr Value::toBytes() const {
    return m_type == Type::Bytes ? std::static_pointer_cast<ByteBuffer>(m_node) : nullptr;
}

// Types must match first, so true and 1 are not equal. Nodes compare by identity: two arrays with
// the same items are different values unless they are the same node. NaN does not equal itself.
bool Value::operator==(const Value& other) const {
    if (m_type != other.m_type) return false;
    switch (m_type) {
    case Type::Null:
        return true;
    case Type::Bool:
    case Type::Number:
        return m_number == other.m_number;
    case Type::Text:
    case Type::Xml:
        return m_text == other.m_text;
    default:
        return m_node == other.m_node;
    }
}

Node::~Node() {
    // Keeps the store's identity map free of entries for nodes that no longer exist.
    if (m_store) m_store->forgetNode(m_id);
}

// Every change to a node's contents must be followed by this call, or the store does not hear of
// it. A node outside a store only gets its flag set, and one already queued is not reported twice.
// shared_from_this() needs the node to be owned by a shared pointer.
void Node::touch() {
    m_dirty = true;
    if (m_store && !m_queued) m_store->markDirty(shared_from_this());
}

void Object::set(const QString& key, const Value& value) {
    auto it = m_fields.find(key);
    // Setting the value already there causes no write. For a node this means the same node; edits
    // inside that child are reported by the child's own touch().
    if (it != m_fields.end() && *it == value && value.type() == it->type()) return;
    m_fields.insert(key, value);
    touch();
}

void Object::remove(const QString& key) {
    if (m_fields.remove(key)) touch();
}

ArrayPtr Array::of(const QList<Value>& items) {
    auto a = create();
    a->m_items = items;
    return a;
}

void Array::append(const Value& v) {
    m_items.append(v);
    touch();
}

void Array::insert(int i, const Value& v) {
    // The index is clamped: -3 inserts at the front, and one past the end appends.
    m_items.insert(qBound(0, i, int(m_items.size())), v);
    touch();
}

void Array::set(int i, const Value& v) {
    if (i < 0) return;
    // Fills the gap with empty values: set(4, v) on a list of two appends three, then replaces the
    // last with v. The list grows to i + 1 items however large i is.
    while (m_items.size() <= i)
        m_items.append(Value());
    m_items[i] = v;
    touch();
}

void Array::removeAt(int i) {
    if (i < 0 || i >= m_items.size()) return;
    m_items.removeAt(i);
    touch();
}

Value Array::takeAt(int i) {
    if (i < 0 || i >= m_items.size()) return {};
    Value v = m_items.takeAt(i);
    touch();
    return v;
}

void Array::clear() {
    if (m_items.isEmpty()) return;
    m_items.clear();
    touch();
}

void Array::replaceAll(const QList<Value>& items) {
    // Counts as a change even when the new items equal the old ones, as no comparison is made.
    m_items = items;
    touch();
}

int Array::indexOf(const Value& v) const {
    // Uses Value equality, so an object is found only if it is the very same node, and NaN is
    // never found.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i) == v) return i;
    return -1;
}

void ByteBuffer::setData(const QByteArray& data) {
    if (m_data.size() == data.size() && m_data == data) return; // same bytes: nothing to write
    m_data = data;
    touch();
}

void ByteBuffer::append(const QByteArray& more) {
    if (more.isEmpty()) return;
    m_data.append(more);
    touch();
}

void ByteBuffer::clear() {
    if (m_data.isEmpty()) return;
    m_data.clear();
    touch();
}

namespace {
// Copies depth first, with done mapping each source node to its copy. A node met again yields the
// copy already made, so a list holding one object twice becomes a list holding one new object
// twice. Scalars are returned as they are.
Value copyInto(const Value& v, QHash<const Node*, NodePtr>& done) {
    const NodePtr n = v.node();
    if (!n) return v;
    if (auto it = done.constFind(n.get()); it != done.constEnd()) return Value::fromNode(*it);
    switch (n->kind()) {
    case Node::Kind::Object: {
        auto src = std::static_pointer_cast<Object>(n);
        auto dst = Object::create();
        // Registered before the fields are copied: a ring leading back here then finds this copy,
        // still being filled, instead of recursing without end.
        done.insert(n.get(), dst);
        for (auto it = src->fields().cbegin(); it != src->fields().cend(); ++it)
            dst->set(it.key(), copyInto(it.value(), done));
        return Value(dst);
    }
    case Node::Kind::Array: {
        auto src = std::static_pointer_cast<Array>(n);
        auto dst = Array::create();
        done.insert(n.get(), dst);
        QList<Value> items;
        items.reserve(src->size());
        for (const Value& item : src->items())
            items.append(copyInto(item, done));
        // The items are gathered first and put in together, so touch() runs once rather than once
        // per item.
        dst->replaceAll(items);
        return Value(dst);
    }
    case Node::Kind::Bytes: {
        auto dst = ByteBuffer::create(std::static_pointer_cast<ByteBuffer>(n)->data());
        done.insert(n.get(), dst);
        return Value(dst);
    }
    }
    return {};
}
} // namespace

Value copyData(const Value& source) {
    // The map lives for one call, so sharing is kept within a single copied graph; copying two
    // values separately gives each its own copy of a node they share.
    QHash<const Node*, NodePtr> done;
    return copyInto(source, done);
}
