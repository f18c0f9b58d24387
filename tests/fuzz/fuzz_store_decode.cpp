// The store's row decoders on arbitrary bytes: each input is tried as a key's row and as a
// node's row, and whatever is accepted is turned into values and nodes the way the store
// does it, with every reference answered by a fresh node.
#include "core/StoreCodec.h"

#include <cstddef>
#include <cstdint>

namespace {
// Reads a value the way a screen would.
void touch(const Value& v) {
    (void)v.toText();
    (void)v.toNumber();
    (void)v.xmlText();
    if (const ObjectPtr o = v.toObject()) (void)o->keys();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    int resolved = 0;
    const auto resolve = [&resolved](qint64) -> NodePtr {
        ++resolved;
        return Object::create();
    };
    if (const auto key = StoreCodec::decodeKey(bytes)) touch(StoreCodec::toValue(key->value, resolve));
    if (const auto row = StoreCodec::decodeNode(bytes)) {
        const NodePtr node = StoreCodec::newNode(*row);
        StoreCodec::fill(*node, *row, resolve);
        const Value v = Value::fromNode(node);
        touch(v);
        if (const ArrayPtr a = v.toArray())
            for (const Value& item : a->items())
                touch(item);
        if (const ObjectPtr o = v.toObject())
            for (const Value& field : o->fields())
                touch(field);
        if (const BytesPtr b = v.toBytes()) (void)b->data().size();
        // Every reference the row names was asked for exactly once.
        if (resolved != row->refs.size()) __builtin_trap();
    }
    return 0;
}
