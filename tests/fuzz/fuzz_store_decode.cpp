// The store's row decoders on arbitrary bytes: each input is tried as a key's row and as a
// node's row, and whatever is accepted is turned into values and nodes the way the store
// does it, with every reference answered by a fresh node.
#include "FuzzSupport.h"
#include "core/StoreCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);
    int resolved = 0;
    const auto resolve = [&resolved](qint64) -> NodePtr {
        ++resolved;
        return Object::create();
    };
    if (const auto key = StoreCodec::decodeKey(bytes)) {
        const Value v = StoreCodec::toValue(key->value, resolve);
        Fuzz::walk(v);
        v.toNumber();
        v.xmlText();
        if ((key->ref != 0) != v.isObject()) Fuzz::fail("a key's reference and its value disagree");
    }
    resolved = 0;
    if (const auto row = StoreCodec::decodeNode(bytes)) {
        const NodePtr node = StoreCodec::newNode(*row);
        StoreCodec::fill(*node, *row, resolve);
        const Value v = Value::fromNode(node);
        Fuzz::walk(v);
        if (const BytesPtr b = v.toBytes()) b->data().size();
        if (resolved != row->refs.size()) Fuzz::fail("a reference of the row was not resolved once");
    }
    return 0;
}
