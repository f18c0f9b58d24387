#include "core/Store.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <sqlite3.h>

namespace {
constexpr quint64 kRefTag = 40000;                      // CBOR tag: a reference to a node row, by id
constexpr quint64 kXmlTag = 40001;                      // CBOR tag: an XML document kept as text
constexpr double kMaxExactInteger = 9007199254740992.0; // 2^53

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
        for (const QCborValue& item : v.toArray())
            collectRefs(item, out);
    else if (v.isMap())
        for (auto it : v.toMap())
            collectRefs(it.second, out);
}

// Resets a shared statement when it goes out of scope.
struct Stmt {
    sqlite3_stmt* st;
    explicit Stmt(sqlite3_stmt* s) : st(s) {}
    ~Stmt() {
        if (st) sqlite3_reset(st), sqlite3_clear_bindings(st);
    }
    bool done() { return sqlite3_step(st) == SQLITE_DONE; }
};

bool isNotAStoreError(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR: // tables of the wrong shape, a schema that cannot be read
        return true;
    default:
        return false;
    }
}
} // namespace

// What one save is about to write. Nothing in memory changes until the transaction has
// committed, so a failed save leaves the objects exactly as they were.
struct Store::SaveTxn {
    qint64 nextId = 1;
    QHash<const Node*, qint64> newIds; // nodes that get their row in this save
    QHash<qint64, NodePtr> newById;
    QList<NodePtr> queue;                          // nodes still to be written
    QHash<qint64, NodePtr> writtenById;            // every node written, by id
    QHash<const Node*, QList<qint64>> writtenRefs; // the references each written body holds
    QHash<QString, qint64> keyRefs;                // the node each written key now refers to (0: none)
    QHash<qint64, int> deltas;                     // reference count changes, by node id
    QSet<qint64> deleted;                          // rows removed in this save
};

Store::Store(const QString& filePath, Mode mode) : m_path(filePath), m_mode(mode) {
    if (m_mode == Mode::ReadOnly) {
        if (openFile() != OpenResult::Ok) closeFile();
        return;
    }
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // A broken file is recognised through a read-only connection first: a read-write one
    // would fold a log beside it into it, or delete the log, when it closes.
    const OpenResult r = probeFile() == OpenResult::NotAStore ? OpenResult::NotAStore : openFile();
    if (r == OpenResult::Ok) return;
    closeFile();
    if (r == OpenResult::Unavailable) {
        // Locked, unreadable or in a folder we cannot write: the file may well be good, so it
        // is left as it is and this run keeps its data in memory.
        qWarning() << "store: cannot open" << m_path << "- running without persistence";
        return;
    }
    moveAside();
    if (openFile() != OpenResult::Ok) {
        closeFile();
        qWarning() << "store: cannot create" << m_path << "- running without persistence";
    }
}

Store::~Store() {
    closeFile();
    QList<NodePtr> live;
    for (auto it = m_identity.cbegin(); it != m_identity.cend(); ++it)
        if (NodePtr n = it->lock()) live.append(n);
    for (const NodePtr& n : live)
        n->m_store = nullptr;
    m_identity.clear();
}

Store::OpenResult Store::probeFile() const {
    if (QFileInfo(m_path).size() <= 0) return OpenResult::Ok; // absent or empty: a new store
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::NotAStore;
    return rc == SQLITE_OK ? OpenResult::Ok : OpenResult::Unavailable;
}

void Store::moveAside() {
    // Not a usable store: keep the file for a person to look at, start afresh.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString aside = m_path + QStringLiteral(".broken-") + stamp;
    for (int i = 2; QFile::exists(aside); ++i)
        aside = m_path + QStringLiteral(".broken-") + stamp + QLatin1Char('-') + QString::number(i);
    if (!QFile::rename(m_path, aside)) {
        qWarning() << "store: cannot move the unreadable store" << m_path << "aside";
        return;
    }
    m_movedAside = aside;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = m_path + QLatin1String(suffix);
        if (QFile::exists(side)) QFile::rename(side, aside + QLatin1String(suffix));
    }
    qWarning() << "store: unreadable store moved aside to" << aside;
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
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        return nullptr;
    return st;
}

Store::OpenResult Store::openFile() {
    m_keys.clear();
    const bool readOnly = m_mode == Mode::ReadOnly;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (readOnly && !QFileInfo::exists(m_path)) return OpenResult::Unavailable;
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const int rc = m_db ? sqlite3_errcode(m_db) : SQLITE_CANTOPEN;
        return isNotAStoreError(rc) ? OpenResult::NotAStore : OpenResult::Unavailable;
    }
    const auto failed = [this]() {
        return isNotAStoreError(sqlite3_errcode(m_db)) ? OpenResult::NotAStore : OpenResult::Unavailable;
    };
    sqlite3_busy_timeout(m_db, 2000);
    if (readOnly) {
        if (!exec("PRAGMA query_only=1")) return failed();
    } else if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
               !exec("CREATE TABLE IF NOT EXISTS keys(key TEXT PRIMARY KEY, value BLOB NOT NULL)") ||
               !exec("CREATE TABLE IF NOT EXISTS nodes(id INTEGER PRIMARY KEY, refs INTEGER NOT NULL DEFAULT "
                     "0, "
                     "body BLOB NOT NULL)")) {
        return failed();
    }
    struct {
        sqlite3_stmt** st;
        const char* sql;
    } statements[] = {
        {&m_putKey, "INSERT INTO keys(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&m_delKey, "DELETE FROM keys WHERE key = ?1"},
        {&m_putNode, "INSERT INTO nodes(id, refs, body) VALUES(?1, 0, ?2) "
                     "ON CONFLICT(id) DO UPDATE SET body = excluded.body"},
        {&m_getNode, "SELECT body FROM nodes WHERE id = ?1"},
        {&m_addRefs, "UPDATE nodes SET refs = refs + ?2 WHERE id = ?1 RETURNING refs"},
        {&m_delNode, "DELETE FROM nodes WHERE id = ?1"},
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
    };
    for (const auto& s : statements) {
        *s.st = prepare(s.sql);
        if (!*s.st) {
            qWarning() << "store:" << s.sql << sqlite3_errmsg(m_db);
            return failed();
        }
    }

    sqlite3_stmt* maxId = prepare("SELECT COALESCE(MAX(id), 0) FROM nodes");
    if (!maxId) return failed();
    int rc = sqlite3_step(maxId);
    if (rc == SQLITE_ROW) m_nextId = sqlite3_column_int64(maxId, 0) + 1;
    sqlite3_finalize(maxId);
    if (rc != SQLITE_ROW) return failed();

    sqlite3_stmt* all = prepare("SELECT key, value FROM keys");
    if (!all) return failed();
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        KeyEntry e;
        e.raw = blobOf(all, 1);
        const QCborValue v = QCborValue::fromCbor(e.raw);
        if (v.isTag() && quint64(v.tag()) == kRefTag) e.savedRef = v.taggedValue().toInteger();
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        m_keys.insert(QString::fromUtf8(text, sqlite3_column_bytes(all, 0)), e);
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        m_keys.clear();
        return failed();
    }
    return OpenResult::Ok;
}

void Store::closeFile() {
    for (sqlite3_stmt** st : {&m_putKey, &m_delKey, &m_putNode, &m_getNode, &m_addRefs, &m_delNode, &m_begin,
                              &m_commit, &m_rollback}) {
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
        it->value = fromCbor(QCborValue::fromCbor(it->raw)); // loads the graph it refers to
        it->decoded = true;
        it->raw.clear();
    }
    return it->value;
}

bool Store::hasProperty(const QString& key) const {
    return m_keys.contains(key);
}

QStringList Store::keys() const {
    QStringList k = m_keys.keys();
    k.sort();
    return k;
}

Value Store::fromCbor(const QCborValue& c) {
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
        if (quint64(c.tag()) == kRefTag) return Value::fromNode(loadNode(c.taggedValue().toInteger()));
        return {};
    default:
        return {};
    }
}

NodePtr Store::loadNode(qint64 id) {
    if (auto it = m_identity.constFind(id); it != m_identity.constEnd())
        if (NodePtr n = it->lock()) return n;
    if (!m_db || id <= 0) return nullptr;
    QByteArray body;
    {
        Stmt s(m_getNode);
        sqlite3_bind_int64(s.st, 1, id);
        if (sqlite3_step(s.st) != SQLITE_ROW) return nullptr;
        body = blobOf(s.st, 0);
    }
    const QCborArray parts = QCborValue::fromCbor(body).toArray();
    if (parts.size() != 2 || !parts.at(0).isInteger()) return nullptr;
    const qint64 kindNumber = parts.at(0).toInteger();
    const QCborValue payload = parts.at(1);

    NodePtr node;
    switch (kindNumber) {
    case qint64(Node::Kind::Object):
        node = std::make_shared<Object>();
        break;
    case qint64(Node::Kind::Array):
        node = std::make_shared<Array>();
        break;
    case qint64(Node::Kind::Bytes):
        node = std::make_shared<ByteBuffer>();
        break;
    default:
        return nullptr;
    }
    node->m_store = this;
    node->m_id = id;
    node->m_dirty = false;
    m_identity.insert(id, node); // before the children, so cycles and shared children resolve
    collectRefs(payload, &node->m_savedRefs);

    switch (node->kind()) {
    case Node::Kind::Object: {
        auto* o = static_cast<Object*>(node.get());
        const QCborMap map = payload.toMap();
        for (auto it : map)
            o->m_fields.insert(it.first.toString(), fromCbor(it.second));
        break;
    }
    case Node::Kind::Array: {
        auto* a = static_cast<Array*>(node.get());
        const QCborArray arr = payload.toArray();
        a->m_items.reserve(arr.size());
        for (const QCborValue& item : arr)
            a->m_items.append(fromCbor(item));
        break;
    }
    case Node::Kind::Bytes:
        static_cast<ByteBuffer*>(node.get())->m_data = payload.toByteArray();
        break;
    }
    return node;
}

qint64 Store::nodeCount() {
    if (!m_db) return -1;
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
    m_dirtyKeys.remove(key);
    m_keys.erase(it);
}

void Store::clear() {
    QList<NodePtr> live;
    for (auto it = m_identity.cbegin(); it != m_identity.cend(); ++it)
        if (NodePtr n = it->lock()) live.append(n);
    for (const NodePtr& n : live) {
        n->m_store = nullptr;
        n->m_id = 0;
        n->m_dirty = true;
        n->m_queued = false;
        n->m_savedRefs.clear();
    }
    m_identity.clear();
    m_keys.clear();
    m_dirtyNodes.clear();
    m_dirtyKeys.clear();
    m_deletedKeys.clear();
    m_deletedRefs.clear();
    m_cleared = true;
}

void Store::markDirty(const NodePtr& node) {
    node->m_queued = true;
    m_dirtyNodes.append(node);
}

void Store::forgetNode(qint64 id) {
    auto it = m_identity.find(id);
    if (it != m_identity.end() && it->expired()) m_identity.erase(it);
}

qint64 Store::idFor(const NodePtr& n, SaveTxn& t) {
    if (isStoredHere(n.get())) return n->m_id;
    if (auto it = t.newIds.constFind(n.get()); it != t.newIds.constEnd()) return *it;
    const qint64 id = t.nextId++;
    t.newIds.insert(n.get(), id);
    t.newById.insert(id, n);
    t.queue.append(n);
    return id;
}

QCborValue Store::toCbor(const Value& v, SaveTxn& t, QList<qint64>* refs) {
    switch (v.type()) {
    case Value::Type::Null:
        return QCborValue(QCborValue::Null);
    case Value::Type::Bool:
        return QCborValue(v.toBool());
    case Value::Type::Number: {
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
    case Value::Type::Object:
    case Value::Type::Array:
    case Value::Type::Bytes: {
        const qint64 id = idFor(v.node(), t);
        refs->append(id);
        return QCborValue(QCborTag(kRefTag), id);
    }
    }
    return QCborValue(QCborValue::Null);
}

QByteArray Store::encodeNode(Node* n, SaveTxn& t, QList<qint64>* refs) {
    QCborArray parts;
    parts.append(qint64(n->kind()));
    switch (n->kind()) {
    case Node::Kind::Object: {
        QCborMap map;
        const auto& fields = static_cast<Object*>(n)->m_fields;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            map.insert(it.key(), toCbor(it.value(), t, refs));
        parts.append(map);
        break;
    }
    case Node::Kind::Array: {
        QCborArray arr;
        for (const Value& item : static_cast<Array*>(n)->m_items)
            arr.append(toCbor(item, t, refs));
        parts.append(arr);
        break;
    }
    case Node::Kind::Bytes:
        parts.append(static_cast<ByteBuffer*>(n)->m_data);
        break;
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
        return s.done();
    }
    return rc == SQLITE_DONE; // a row already gone
}

bool Store::deleteNode(qint64 id, SaveTxn& t, QList<qint64>* zeroed) {
    // The references the row holds, as they stand in this transaction.
    QList<qint64> children;
    if (auto w = t.writtenById.constFind(id); w != t.writtenById.constEnd()) {
        children = t.writtenRefs.value(w->get());
    } else if (NodePtr live = m_identity.value(id).lock()) {
        children = live->m_savedRefs; // clean (dirty nodes were all written above)
    } else {
        Stmt s(m_getNode);
        sqlite3_bind_int64(s.st, 1, id);
        const int rc = sqlite3_step(s.st);
        if (rc == SQLITE_ROW)
            collectRefs(QCborValue::fromCbor(blobOf(s.st, 0)), &children);
        else if (rc != SQLITE_DONE)
            return false;
    }
    {
        Stmt s(m_delNode);
        sqlite3_bind_int64(s.st, 1, id);
        if (!s.done()) return false;
    }
    t.deleted.insert(id);
    for (qint64 child : std::as_const(children))
        if (!adjustRefs(child, -1, zeroed)) return false;
    return true;
}

bool Store::writeChanges(SaveTxn& t) {
    if (m_cleared && !(exec("DELETE FROM keys") && exec("DELETE FROM nodes"))) return false;

    for (const QString& key : std::as_const(m_deletedKeys)) {
        const QByteArray k = key.toUtf8();
        Stmt s(m_delKey);
        sqlite3_bind_text(s.st, 1, k.constData(), int(k.size()), SQLITE_STATIC);
        if (!s.done()) return false;
    }
    for (const QString& key : std::as_const(m_dirtyKeys)) {
        const auto entry = m_keys.constFind(key);
        if (entry == m_keys.constEnd()) continue;
        const KeyEntry& e = *entry;
        QList<qint64> refs;
        const QByteArray raw = toCbor(e.value, t, &refs).toCbor();
        const QByteArray k = key.toUtf8();
        Stmt s(m_putKey);
        sqlite3_bind_text(s.st, 1, k.constData(), int(k.size()), SQLITE_STATIC);
        sqlite3_bind_blob(s.st, 2, raw.constData(), int(raw.size()), SQLITE_STATIC);
        if (!s.done()) return false;
        const qint64 ref = refs.isEmpty() ? 0 : refs.first();
        t.keyRefs.insert(key, ref);
        if (e.savedRef) t.deltas[e.savedRef] -= 1;
        if (ref) t.deltas[ref] += 1;
    }
    for (qint64 r : std::as_const(m_deletedRefs))
        t.deltas[r] -= 1;

    t.queue += m_dirtyNodes;
    while (!t.queue.isEmpty()) {
        const NodePtr n = t.queue.takeLast();
        if (t.writtenRefs.contains(n.get())) continue;
        const auto newId = t.newIds.constFind(n.get());
        const bool isNew = newId != t.newIds.constEnd();
        if (!isNew && !(isStoredHere(n.get()) && n->m_dirty)) continue;
        const qint64 id = isNew ? *newId : n->m_id;
        QList<qint64> refs;
        const QByteArray body = encodeNode(n.get(), t, &refs);
        Stmt s(m_putNode);
        sqlite3_bind_int64(s.st, 1, id);
        sqlite3_bind_blob(s.st, 2, body.constData(), int(body.size()), SQLITE_STATIC);
        if (!s.done()) return false;
        if (!isNew)
            for (qint64 r : std::as_const(n->m_savedRefs))
                t.deltas[r] -= 1;
        for (qint64 r : std::as_const(refs))
            t.deltas[r] += 1;
        t.writtenRefs.insert(n.get(), refs);
        t.writtenById.insert(id, n);
    }

    QList<qint64> zeroed;
    for (auto it = t.deltas.cbegin(); it != t.deltas.cend(); ++it)
        if (it.value() != 0 && !adjustRefs(it.key(), it.value(), &zeroed)) return false;
    while (!zeroed.isEmpty()) {
        const qint64 id = zeroed.takeLast();
        if (!t.deleted.contains(id) && !deleteNode(id, t, &zeroed)) return false;
    }
    return true;
}

void Store::applyCommitted(SaveTxn& t) {
    m_nextId = t.nextId;
    for (auto it = t.newById.cbegin(); it != t.newById.cend(); ++it) {
        if (t.deleted.contains(it.key())) continue;
        const NodePtr& n = it.value();
        if (n->m_store && n->m_store != this) {
            // Moved over from another open store: that store no longer tracks it.
            Store* other = n->m_store;
            if (other->m_identity.value(n->m_id).lock() == n) other->m_identity.remove(n->m_id);
            n->m_queued = false; // that store's dirty list no longer counts for it
        }
        n->m_store = this;
        n->m_id = it.key();
        m_identity.insert(it.key(), n);
    }
    for (auto it = t.writtenById.cbegin(); it != t.writtenById.cend(); ++it) {
        if (t.deleted.contains(it.key())) continue;
        it.value()->m_savedRefs = t.writtenRefs.value(it.value().get());
        it.value()->m_dirty = false;
    }
    for (qint64 id : std::as_const(t.deleted)) {
        NodePtr n = t.newById.value(id);
        if (!n) n = m_identity.value(id).lock();
        m_identity.remove(id);
        if (!n) continue;
        // Still held somewhere in memory: it becomes a new node if it is ever stored again.
        if (n->m_store == this) {
            n->m_store = nullptr;
            n->m_id = 0;
        }
        n->m_dirty = true;
        n->m_savedRefs.clear();
    }
    for (auto it = t.keyRefs.cbegin(); it != t.keyRefs.cend(); ++it)
        if (auto e = m_keys.find(it.key()); e != m_keys.end()) e->savedRef = it.value();

    for (const NodePtr& n : std::as_const(m_dirtyNodes))
        n->m_queued = false;
    const QList<NodePtr> written = std::move(m_dirtyNodes); // released last: may free nodes
    m_dirtyNodes.clear();
    m_dirtyKeys.clear();
    m_deletedKeys.clear();
    m_deletedRefs.clear();
    m_cleared = false;
}

bool Store::save() {
    if (!m_db || m_mode == Mode::ReadOnly) return false;
    if (!m_cleared && m_dirtyKeys.isEmpty() && m_deletedKeys.isEmpty() && m_dirtyNodes.isEmpty()) return true;

    {
        Stmt begin(m_begin);
        if (!begin.done()) {
            qWarning() << "store: cannot start a save:" << sqlite3_errmsg(m_db);
            return false;
        }
    }
    SaveTxn t;
    t.nextId = m_nextId;
    bool ok = writeChanges(t);
    if (ok) {
        Stmt commit(m_commit);
        ok = commit.done();
    }
    if (!ok) {
        qWarning() << "store: save failed:" << sqlite3_errmsg(m_db);
        if (!sqlite3_get_autocommit(m_db)) {
            Stmt rollback(m_rollback);
            rollback.done();
        }
        return false;
    }
    applyCommitted(t);
    return true;
}
