#include "core/Store.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {
constexpr quint64 kRefTag = 40000; // CBOR tag: a reference to a node row, by id
constexpr quint64 kXmlTag = 40001; // CBOR tag: an XML document kept as text

QByteArray blobOf(sqlite3_stmt* st, int col) {
    const void* p = sqlite3_column_blob(st, col);
    const int n = sqlite3_column_bytes(st, col);
    return p ? QByteArray(static_cast<const char*>(p), n) : QByteArray();
}

// Collects the node ids a CBOR value refers to (used for rows that are not in memory).
void collectRefs(const QCborValue& v, QList<qint64>* out) {
    if (v.isTag()) {
        if (quint64(v.tag()) == kRefTag) out->append(v.taggedValue().toInteger());
        return;
    }
    if (v.isArray())
        for (const QCborValue& item : v.toArray()) collectRefs(item, out);
    else if (v.isMap())
        for (auto it : v.toMap()) collectRefs(it.second, out);
}

struct Stmt {
    sqlite3_stmt* st;
    explicit Stmt(sqlite3_stmt* s) : st(s) {}
    ~Stmt() {
        if (st) sqlite3_reset(st), sqlite3_clear_bindings(st);
    }
};
} // namespace

Store::Store(const QString& filePath) : m_path(filePath) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    if (openFile()) return;
    // Not a usable store: keep the file for a person to look at, start afresh.
    closeFile();
    const QString aside = m_path + QStringLiteral(".broken-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (QFile::rename(m_path, aside)) m_movedAside = aside;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = m_path + QLatin1String(suffix);
        if (QFile::exists(side)) QFile::rename(side, aside + QLatin1String(suffix));
    }
    qWarning() << "store: unreadable store moved aside to" << aside;
    if (!openFile()) {
        closeFile();
        qWarning() << "store: cannot create" << m_path << "- running without persistence";
    }
}

Store::~Store() {
    closeFile();
    for (auto it = m_identity.begin(); it != m_identity.end(); ++it)
        if (NodePtr n = it->lock()) n->m_store = nullptr;
}

bool Store::exec(const char* sql) {
    if (!m_db) return false;
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        qWarning() << "store:" << sql << (err ? err : "");
        sqlite3_free(err);
        return false;
    }
    return true;
}

sqlite3_stmt* Store::prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) return nullptr;
    return st;
}

bool Store::openFile() {
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db, 2000);
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
        !exec("CREATE TABLE IF NOT EXISTS keys(key TEXT PRIMARY KEY, value BLOB NOT NULL)") ||
        !exec("CREATE TABLE IF NOT EXISTS nodes(id INTEGER PRIMARY KEY, refs INTEGER NOT NULL DEFAULT 0, "
              "body BLOB NOT NULL)"))
        return false;
    m_putKey = prepare("INSERT INTO keys(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    m_delKey = prepare("DELETE FROM keys WHERE key = ?1");
    m_putNode = prepare("INSERT INTO nodes(id, refs, body) VALUES(?1, 0, ?2) "
                        "ON CONFLICT(id) DO UPDATE SET body = excluded.body");
    m_getNode = prepare("SELECT body FROM nodes WHERE id = ?1");
    m_addRefs = prepare("UPDATE nodes SET refs = refs + ?2 WHERE id = ?1 RETURNING refs");
    m_getRefs = prepare("SELECT refs FROM nodes WHERE id = ?1");
    m_delNode = prepare("DELETE FROM nodes WHERE id = ?1");
    if (!m_putKey || !m_delKey || !m_putNode || !m_getNode || !m_addRefs || !m_getRefs || !m_delNode) return false;

    sqlite3_stmt* maxId = prepare("SELECT COALESCE(MAX(id), 0) FROM nodes");
    if (!maxId) return false;
    const int rc = sqlite3_step(maxId);
    if (rc == SQLITE_ROW) m_nextId = sqlite3_column_int64(maxId, 0) + 1;
    sqlite3_finalize(maxId);
    if (rc != SQLITE_ROW) return false;

    m_keys.clear();
    sqlite3_stmt* all = prepare("SELECT key, value FROM keys");
    if (!all) return false;
    int step;
    while ((step = sqlite3_step(all)) == SQLITE_ROW) {
        KeyEntry e;
        e.raw = blobOf(all, 1);
        const QCborValue v = QCborValue::fromCbor(e.raw);
        if (v.isTag() && quint64(v.tag()) == kRefTag) e.savedRef = v.taggedValue().toInteger();
        m_keys.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(all, 0))), e);
    }
    sqlite3_finalize(all);
    return step == SQLITE_DONE;
}

void Store::closeFile() {
    for (sqlite3_stmt** st : {&m_putKey, &m_delKey, &m_putNode, &m_getNode, &m_addRefs, &m_getRefs, &m_delNode}) {
        if (*st) sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// ---- reading ---------------------------------------------------------------------------

Value Store::getProperty(const QString& key) {
    auto it = m_keys.find(key);
    if (it == m_keys.end()) return {};
    if (!it->decoded) {
        it->value = decodeValue(it->raw);
        it->decoded = true;
        it->raw.clear();
    }
    return it->value;
}

bool Store::hasProperty(const QString& key) const { return m_keys.contains(key); }

QStringList Store::keys() const {
    QStringList k = m_keys.keys();
    k.sort();
    return k;
}

Value Store::decodeValue(const QByteArray& cbor) {
    std::function<Value(const QCborValue&)> fromCbor = [&](const QCborValue& c) -> Value {
        switch (c.type()) {
        case QCborValue::False: return Value(false);
        case QCborValue::True: return Value(true);
        case QCborValue::Integer: return Value(double(c.toInteger()));
        case QCborValue::Double: return Value(c.toDouble());
        case QCborValue::String: return Value(c.toString());
        case QCborValue::Tag:
            if (quint64(c.tag()) == kXmlTag) return Value::xml(c.taggedValue().toString());
            if (quint64(c.tag()) == kRefTag) {
                NodePtr n = loadNode(c.taggedValue().toInteger());
                if (!n) return {};
                switch (n->kind()) {
                case Node::Kind::Object: return Value(std::static_pointer_cast<Object>(n));
                case Node::Kind::Array: return Value(std::static_pointer_cast<Array>(n));
                case Node::Kind::Bytes: return Value(std::static_pointer_cast<ByteBuffer>(n));
                }
            }
            return {};
        default: return {};
        }
    };
    return fromCbor(QCborValue::fromCbor(cbor));
}

NodePtr Store::loadNode(qint64 id) {
    if (auto it = m_identity.constFind(id); it != m_identity.constEnd())
        if (NodePtr n = it->lock()) return n;
    if (!m_db) return nullptr;
    QByteArray body;
    {
        Stmt s(m_getNode);
        sqlite3_bind_int64(s.st, 1, id);
        if (sqlite3_step(s.st) != SQLITE_ROW) return nullptr;
        body = blobOf(s.st, 0);
    }
    const QCborArray parts = QCborValue::fromCbor(body).toArray();
    if (parts.size() != 2) return nullptr;
    const auto kind = Node::Kind(parts.at(0).toInteger());
    const QCborValue payload = parts.at(1);

    NodePtr node;
    switch (kind) {
    case Node::Kind::Object: node = std::make_shared<Object>(); break;
    case Node::Kind::Array: node = std::make_shared<Array>(); break;
    case Node::Kind::Bytes: node = std::make_shared<ByteBuffer>(); break;
    default: return nullptr;
    }
    node->m_store = this;
    node->m_id = id;
    node->m_dirty = false;
    m_identity.insert(id, node); // before the children, so cycles and shared children resolve
    collectRefs(payload, &node->m_savedRefs);

    if (kind == Node::Kind::Object) {
        auto* o = static_cast<Object*>(node.get());
        const QCborMap map = payload.toMap();
        for (auto it : map) o->m_fields.insert(it.first.toString(), decodeValue(it.second.toCbor()));
    } else if (kind == Node::Kind::Array) {
        auto* a = static_cast<Array*>(node.get());
        const QCborArray arr = payload.toArray();
        a->m_items.reserve(arr.size());
        for (const QCborValue& item : arr) a->m_items.append(decodeValue(item.toCbor()));
    } else {
        static_cast<ByteBuffer*>(node.get())->m_data = payload.toByteArray();
    }
    return node;
}

qint64 Store::nodeCount() {
    sqlite3_stmt* st = prepare("SELECT COUNT(*) FROM nodes");
    if (!st) return -1;
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// ---- writing ---------------------------------------------------------------------------

void Store::setProperty(const QString& key, const Value& value) {
    KeyEntry& e = m_keys[key];
    e.value = value;
    e.decoded = true;
    e.raw.clear();
    m_dirtyKeys.insert(key);
    m_deletedKeys.remove(key);
}

void Store::deleteProperty(const QString& key) {
    auto it = m_keys.find(key);
    if (it == m_keys.end()) return;
    if (it->savedRef) m_deletedRefs.append(it->savedRef);
    m_deletedKeys.insert(key);
    m_keys.erase(it);
    m_dirtyKeys.remove(key);
}

void Store::clear() {
    m_keys.clear();
    m_dirtyKeys.clear();
    m_deletedKeys.clear();
    for (auto it = m_identity.begin(); it != m_identity.end(); ++it) {
        if (NodePtr n = it->lock()) {
            n->m_store = nullptr;
            n->m_id = 0;
            n->m_dirty = true;
            n->m_queued = false;
            n->m_savedRefs.clear();
        }
    }
    m_identity.clear();
    m_dirtyNodes.clear();
    m_deletedRefs.clear();
    m_cleared = true;
}

void Store::markDirty(const NodePtr& node) {
    node->m_queued = true;
    m_dirtyNodes.append(node);
}

qint64 Store::assignId(const NodePtr& n, QList<NodePtr>* pending) {
    if (n->m_store != this || n->m_id == 0) {
        n->m_store = this;
        n->m_id = m_nextId++;
        n->m_dirty = true;
        n->m_savedRefs.clear();
        m_identity.insert(n->m_id, n);
        pending->append(n);
    }
    return n->m_id;
}

QByteArray Store::encodeValue(const Value& v, QList<qint64>* refs, QList<NodePtr>* pending) {
    std::function<QCborValue(const Value&)> toCbor = [&](const Value& x) -> QCborValue {
        switch (x.type()) {
        case Value::Type::Null: return QCborValue(QCborValue::Null);
        case Value::Type::Bool: return QCborValue(x.toBool());
        case Value::Type::Number: {
            const double d = x.toNumber();
            if (d == double(qint64(d)) && qAbs(d) < 9e15) return QCborValue(qint64(d));
            return QCborValue(d);
        }
        case Value::Type::Text: return QCborValue(x.toText());
        case Value::Type::Xml: return QCborValue(QCborTag(kXmlTag), x.xmlText());
        default: {
            const qint64 id = assignId(x.node(), pending);
            refs->append(id);
            return QCborValue(QCborTag(kRefTag), id);
        }
        }
    };
    return toCbor(v).toCbor();
}

QByteArray Store::encodeNode(Node* n, QList<qint64>* refs, QList<NodePtr>* pending) {
    QCborArray parts;
    parts.append(qint64(n->kind()));
    switch (n->kind()) {
    case Node::Kind::Object: {
        QCborMap map;
        const auto& fields = static_cast<Object*>(n)->m_fields;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            map.insert(it.key(), QCborValue::fromCbor(encodeValue(it.value(), refs, pending)));
        parts.append(map);
        break;
    }
    case Node::Kind::Array: {
        QCborArray arr;
        for (const Value& item : static_cast<Array*>(n)->m_items)
            arr.append(QCborValue::fromCbor(encodeValue(item, refs, pending)));
        parts.append(arr);
        break;
    }
    case Node::Kind::Bytes: parts.append(static_cast<ByteBuffer*>(n)->m_data); break;
    }
    return QCborValue(parts).toCbor();
}

bool Store::adjustRefs(qint64 id, int delta, QList<qint64>* zeroed) {
    Stmt s(m_addRefs);
    sqlite3_bind_int64(s.st, 1, id);
    sqlite3_bind_int(s.st, 2, delta);
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int64(s.st, 0) <= 0) zeroed->append(id);
        while (sqlite3_step(s.st) == SQLITE_ROW) {}
        return true;
    }
    return rc == SQLITE_DONE; // a row already gone
}

bool Store::deleteNode(qint64 id, QList<qint64>* zeroed) {
    QList<qint64> children;
    NodePtr live;
    if (auto it = m_identity.find(id); it != m_identity.end()) {
        live = it->lock();
        m_identity.erase(it);
    }
    if (live) {
        children = live->m_savedRefs;
        // Still held somewhere in memory: it becomes a new node if it is ever stored again.
        live->m_store = nullptr;
        live->m_id = 0;
        live->m_dirty = true;
        live->m_queued = false;
        live->m_savedRefs.clear();
    } else {
        Stmt s(m_getNode);
        sqlite3_bind_int64(s.st, 1, id);
        if (sqlite3_step(s.st) == SQLITE_ROW) collectRefs(QCborValue::fromCbor(blobOf(s.st, 0)), &children);
    }
    {
        Stmt s(m_delNode);
        sqlite3_bind_int64(s.st, 1, id);
        if (sqlite3_step(s.st) != SQLITE_DONE) return false;
    }
    for (qint64 child : children)
        if (!adjustRefs(child, -1, zeroed)) return false;
    return true;
}

bool Store::save() {
    if (!m_db) return false;
    if (!m_cleared && m_dirtyKeys.isEmpty() && m_deletedKeys.isEmpty() && m_dirtyNodes.isEmpty()) return true;

    // What to restore if the transaction fails.
    struct NodeUndo {
        NodePtr node;
        qint64 id;
        QList<qint64> savedRefs;
    };
    QList<NodeUndo> undoNodes;
    QHash<QString, qint64> undoKeyRefs;
    const qint64 undoNextId = m_nextId;

    if (!exec("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (m_cleared) ok = exec("DELETE FROM keys") && exec("DELETE FROM nodes");

    QHash<qint64, int> deltas;
    QList<NodePtr> pending;
    pending.swap(m_dirtyNodes);

    for (const QString& key : std::as_const(m_deletedKeys)) {
        if (!ok) break;
        Stmt s(m_delKey);
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(s.st, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(s.st) == SQLITE_DONE;
    }
    for (const QString& key : std::as_const(m_dirtyKeys)) {
        if (!ok) break;
        KeyEntry& e = m_keys[key];
        QList<qint64> refs;
        const QByteArray raw = encodeValue(e.value, &refs, &pending);
        Stmt s(m_putKey);
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(s.st, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(s.st, 2, raw.constData(), int(raw.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(s.st) == SQLITE_DONE;
        undoKeyRefs.insert(key, e.savedRef);
        if (e.savedRef) deltas[e.savedRef] -= 1;
        e.savedRef = refs.isEmpty() ? 0 : refs.first();
        if (e.savedRef) deltas[e.savedRef] += 1;
    }
    for (auto it = m_deletedRefs.cbegin(); it != m_deletedRefs.cend(); ++it) deltas[*it] -= 1;

    while (ok && !pending.isEmpty()) {
        NodePtr n = pending.takeLast();
        n->m_queued = false;
        if (n->m_store != this || !n->m_dirty) continue;
        undoNodes.append({n, n->m_id, n->m_savedRefs});
        QList<qint64> refs;
        const QByteArray body = encodeNode(n.get(), &refs, &pending);
        Stmt s(m_putNode);
        sqlite3_bind_int64(s.st, 1, n->m_id);
        sqlite3_bind_blob(s.st, 2, body.constData(), int(body.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(s.st) == SQLITE_DONE;
        for (qint64 r : std::as_const(n->m_savedRefs)) deltas[r] -= 1;
        for (qint64 r : std::as_const(refs)) deltas[r] += 1;
        n->m_savedRefs = refs;
        n->m_dirty = false;
    }

    QList<qint64> zeroed;
    for (auto it = deltas.cbegin(); ok && it != deltas.cend(); ++it)
        if (it.value() != 0) ok = adjustRefs(it.key(), it.value(), &zeroed);
    while (ok && !zeroed.isEmpty()) ok = deleteNode(zeroed.takeLast(), &zeroed);

    if (ok) ok = exec("COMMIT");
    if (!ok) {
        exec("ROLLBACK");
        m_nextId = undoNextId;
        for (const NodeUndo& u : undoNodes) {
            u.node->m_savedRefs = u.savedRefs;
            u.node->m_dirty = true;
            if (u.id >= undoNextId) { // a node first stored in this failed save
                m_identity.remove(u.id);
                u.node->m_store = nullptr;
                u.node->m_id = 0;
            } else if (!u.node->m_queued) {
                u.node->m_queued = true;
                m_dirtyNodes.append(u.node);
            }
        }
        for (auto it = undoKeyRefs.cbegin(); it != undoKeyRefs.cend(); ++it)
            if (m_keys.contains(it.key())) m_keys[it.key()].savedRef = it.value();
        return false;
    }
    m_dirtyKeys.clear();
    m_deletedKeys.clear();
    m_deletedRefs.clear();
    m_cleared = false;
    if (++m_savesSincePurge >= 64) {
        m_savesSincePurge = 0;
        for (auto it = m_identity.begin(); it != m_identity.end();)
            it = it->expired() ? m_identity.erase(it) : std::next(it);
    }
    return true;
}
