#include "core/Store.h"

#include "core/StoreCodec.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace {
// The log is copied into the main file once a commit leaves it holding this many pages (SQLite's
// own default is 1000): a lost or damaged log then costs little.
constexpr int kAutoCheckpointPages = 256;

QByteArray blobOf(sqlite3_stmt* st, int col) {
    const void* p = sqlite3_column_blob(st, col);
    const int n = sqlite3_column_bytes(st, col);
    return p ? QByteArray(static_cast<const char*>(p), n) : QByteArray();
}

QString textOf(sqlite3_stmt* st, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return QString::fromUtf8(text, sqlite3_column_bytes(st, col));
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

// Errors that say the file's contents are damaged (or were never a database).
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isNotAStoreError(int rc) {
    return isDamage(rc) ||
           (rc & 0xff) == SQLITE_ERROR; // tables of the wrong shape, a schema that cannot be read
}

// Whether SQLite would apply the write-ahead log at `path` when the store is opened: true when
// there is none, or when its header is sound and it ends where a writer can leave it (after
// a whole frame, or after a frame's header whose page was never written). A damaged, zeroed or
// cut log is ignored by SQLite in part or in whole, and the next write would overwrite it.
bool logApplies(const QString& path) {
    QFile f(path);
    const qint64 size = f.size();
    if (size <= 0) return true;
    if (!f.open(QIODevice::ReadOnly)) return true; // cannot look: SQLite will say
    constexpr qint64 kHeader = 32, kFrameHeader = 24;
    if (size < kHeader) return false;
    const QByteArray h = f.read(kHeader);
    if (h.size() != kHeader) return false;
    const auto* b = reinterpret_cast<const uchar*>(h.constData());
    const quint32 magic = qFromBigEndian<quint32>(b);
    if ((magic & ~1u) != 0x377f0682u || qFromBigEndian<quint32>(b + 4) != 3007000u) return false;
    qint64 pageSize = qFromBigEndian<quint32>(b + 8);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return false;
    // The header's checksum over its first 24 bytes, in the word order the magic names.
    const bool bigEndianWords = magic & 1;
    quint32 s1 = 0, s2 = 0;
    for (int i = 0; i < 24; i += 8) {
        const quint32 x0 =
            bigEndianWords ? qFromBigEndian<quint32>(b + i) : qFromLittleEndian<quint32>(b + i);
        const quint32 x1 =
            bigEndianWords ? qFromBigEndian<quint32>(b + i + 4) : qFromLittleEndian<quint32>(b + i + 4);
        s1 += x0 + s2;
        s2 += x1 + s1;
    }
    if (s1 != qFromBigEndian<quint32>(b + 24) || s2 != qFromBigEndian<quint32>(b + 28)) return false;
    const qint64 tail = (size - kHeader) % (kFrameHeader + pageSize);
    return tail == 0 || tail == kFrameHeader;
}
} // namespace

// One reading of a stored value: the nodes it created, and whether it met damage (a row that
// does not decode or is not there) or another failure (the file could not be read just now).
struct Store::Load {
    QList<NodePtr> created;
    QString damage;
    bool failed = false;
    bool ok() const { return damage.isEmpty() && !failed; }
};

// What a recovery could read whole from a damaged file.
struct Store::Salvage {
    QHash<QString, qint64> keys; // key -> the node its value refers to (0: none)
    QSet<qint64> nodes;
    int keysSeen = 0;
};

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

// Copies the log into the main file on a connection of its own, on a thread of its own, so
// that a save never waits for a checkpoint's disk syncs. A request made while one runs is
// served by one more pass; the thread starts at the first request and ends with the store's
// connection.
class Store::Checkpointer {
public:
    explicit Checkpointer(QByteArray path) : m_path(std::move(path)) {}
    ~Checkpointer() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// Called by the saving thread only.
    void request() {
        {
            const std::lock_guard lock(m_mutex);
            m_wanted = true;
        }
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
        m_wake.notify_one();
    }

private:
    void run() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(m_path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            qWarning() << "store: the log cannot be folded in:"
                       << (db ? sqlite3_errmsg(db) : "no connection");
            sqlite3_close_v2(db);
            return;
        }
        // A connection finds the log at its first read: until then it checkpoints nothing.
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
            if (m_stopping) break;
            m_wanted = false;
            lock.unlock();
            // Passive: it copies what no reader still needs and never blocks the next save.
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        lock.unlock();
        sqlite3_close_v2(db);
    }

    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wanted = false;
    bool m_stopping = false;
    std::thread m_thread;
};

int Store::logGrew(void* store, sqlite3*, const char*, int pages) {
    if (pages >= kAutoCheckpointPages) static_cast<Store*>(store)->m_checkpointer->request();
    return SQLITE_OK;
}

Store::Store(const QString& filePath, Mode mode) : m_path(filePath), m_mode(mode) {
    if (m_mode == Mode::ReadOnly) {
        if (openFile() != OpenResult::Ok || !loadKeys()) closeFile();
        return;
    }
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // A damaged file is recognised through a read-only connection first: a read-write one
    // would fold a log beside it into it, or delete the log, when it closes.
    OpenResult r = probeFile();
    if (r == OpenResult::Ok) r = openFile();
    if (r == OpenResult::Ok && loadKeys()) return;
    if (r == OpenResult::Ok)
        r = isDamage(sqlite3_errcode(m_db)) ? OpenResult::NotAStore : OpenResult::Unavailable;
    closeFile(true);
    if (r == OpenResult::Unavailable) {
        // Locked, unreadable or in a folder we cannot write: the file may well be good, so it
        // is left as it is and this run keeps its data in memory.
        qWarning() << "store: cannot open" << m_path << "- running without persistence";
        return;
    }
    recover();
}

Store::~Store() {
    if (m_db && m_mode == Mode::ReadWrite) checkpoint();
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
    if (!logApplies(m_path + QStringLiteral("-wal"))) {
        qWarning() << "store: the log beside" << m_path << "is damaged or cut";
        return OpenResult::NotAStore;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    OpenResult result = OpenResult::Ok;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, 2000);
        // The page structure of every table and index (a few milliseconds for a store of some
        // megabytes), then every key's value: both are read before anything is written.
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            const QString verdict = textOf(st, 0);
            if (verdict != QLatin1String("ok")) {
                qWarning() << "store:" << m_path << "is damaged:" << verdict;
                result = OpenResult::NotAStore;
            }
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        st = nullptr;
        if (rc == SQLITE_OK && result == OpenResult::Ok &&
            (rc = sqlite3_prepare_v2(db, "SELECT key, value FROM keys", -1, &st, nullptr)) == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                if (!StoreCodec::decodeKey(blobOf(st, 1))) {
                    qWarning() << "store: the value of" << textOf(st, 0) << "in" << m_path << "is damaged";
                    result = OpenResult::NotAStore;
                    break;
                }
            if (rc == SQLITE_DONE || rc == SQLITE_ROW) rc = SQLITE_OK;
        } else if (rc == SQLITE_ERROR) {
            rc = SQLITE_OK; // no keys table yet: made at open
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    if (result != OpenResult::Ok) return result;
    if (isDamage(rc)) return OpenResult::NotAStore;
    return rc == SQLITE_OK ? OpenResult::Ok : OpenResult::Unavailable;
}

bool Store::moveAside() {
    // Not a usable store: keep the file for a person to look at, start afresh.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString aside = m_path + QStringLiteral(".broken-") + stamp;
    for (int i = 2; QFile::exists(aside); ++i)
        aside = m_path + QStringLiteral(".broken-") + stamp + QLatin1Char('-') + QString::number(i);
    if (QFileInfo::exists(m_path) && !QFile::rename(m_path, aside)) {
        qWarning() << "store: cannot move the unreadable store" << m_path << "aside";
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = m_path + QLatin1String(suffix);
        if (QFile::exists(side)) QFile::rename(side, aside + QLatin1String(suffix));
    }
    m_movedAside = aside;
    qWarning() << "store: unreadable store moved aside to" << aside;
    return true;
}

// Moves the damaged file aside and goes on with a fresh one holding what could be read of
// it. The nodes and keys this store holds in memory stay as they are where the fresh file
// has their rows; the others are written afresh at the next save.
bool Store::recover() {
    const bool midRun = m_db != nullptr;
    closeFile(true);
    const qint64 nextId = m_nextId;
    if (!moveAside() || openFile() != OpenResult::Ok) {
        closeFile();
        qWarning() << "store: cannot create" << m_path << "- running without persistence";
        return false;
    }
    Salvage kept;
    copyReadable(m_movedAside, kept);
    m_nextId = std::max(m_nextId, nextId);
    checkpoint();
    qWarning().noquote() << QStringLiteral("store: %1 of %2 keys read back from %3")
                                .arg(kept.keys.size())
                                .arg(kept.keysSeen)
                                .arg(m_movedAside);
    if (midRun) {
        adopt(kept);
        return true;
    }
    if (loadKeys()) return true;
    closeFile();
    return false;
}

void Store::copyReadable(const QString& from, Salvage& out) {
    sqlite3* src = nullptr;
    if (sqlite3_open_v2(from.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(src);
        return;
    }
    sqlite3_db_config(src, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(src, 2000);

    // Every key, as far as the table can be read.
    QList<QPair<QString, QByteArray>> keyRows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(src, "SELECT key, value FROM keys", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            keyRows.append({textOf(st, 0), blobOf(st, 1)});
    sqlite3_finalize(st);
    out.keysSeen = int(keyRows.size());

    // A key is kept when its value and every node it reaches decode. Node rows are read one
    // by one through the table's own tree, so one damaged page costs only the rows on it.
    struct Row {
        QByteArray body;
        QList<qint64> refs;
    };
    QHash<qint64, std::optional<Row>> rows; // id -> the row, or nothing when it cannot be read
    sqlite3_stmt* getNode = nullptr;
    sqlite3_prepare_v2(src, "SELECT body FROM nodes WHERE id = ?1", -1, &getNode, nullptr);
    // Appends the ids the row refers to; false when it cannot be read.
    auto readRow = [&](qint64 id, QList<qint64>* refs) {
        auto it = rows.constFind(id);
        if (it == rows.constEnd()) {
            std::optional<Row> row;
            if (getNode) {
                sqlite3_bind_int64(getNode, 1, id);
                if (sqlite3_step(getNode) == SQLITE_ROW) {
                    const QByteArray body = blobOf(getNode, 0);
                    if (auto decoded = StoreCodec::decodeNode(body)) row = Row{body, decoded->refs};
                }
                sqlite3_reset(getNode);
            }
            it = rows.insert(id, row);
        }
        if (!*it) return false;
        *refs += (*it)->refs;
        return true;
    };
    QList<QPair<QString, QByteArray>> keptKeys;
    for (const auto& [key, raw] : std::as_const(keyRows)) {
        const auto value = StoreCodec::decodeKey(raw);
        bool whole = bool(value);
        QSet<qint64> reached;
        QList<qint64> pending;
        if (value && value->ref) pending.append(value->ref);
        while (whole && !pending.isEmpty()) {
            const qint64 id = pending.takeLast();
            if (reached.contains(id)) continue;
            reached.insert(id);
            whole = readRow(id, &pending);
        }
        if (!whole) {
            qWarning() << "store: the value of" << key << "cannot be read back; it is left in" << from;
            continue;
        }
        keptKeys.append({key, raw});
        out.keys.insert(key, value->ref);
        out.nodes.unite(reached);
    }
    sqlite3_finalize(getNode);
    sqlite3_close_v2(src);

    // The kept rows, as they were, with their reference counts taken afresh.
    QHash<qint64, qint64> counts;
    for (auto it = out.keys.cbegin(); it != out.keys.cend(); ++it)
        if (it.value()) counts[it.value()] += 1;
    for (qint64 id : std::as_const(out.nodes))
        for (qint64 child : std::as_const((*rows.constFind(id))->refs))
            counts[child] += 1;
    sqlite3_stmt* putNode = prepare("INSERT INTO nodes(id, refs, body) VALUES(?1, ?2, ?3)");
    bool ok = putNode && exec("BEGIN IMMEDIATE");
    for (const auto& [key, raw] : std::as_const(keptKeys)) {
        if (!ok) break;
        const QByteArray k = key.toUtf8();
        Stmt s(m_putKey);
        sqlite3_bind_text(s.st, 1, k.constData(), int(k.size()), SQLITE_STATIC);
        sqlite3_bind_blob(s.st, 2, raw.constData(), int(raw.size()), SQLITE_STATIC);
        ok = s.done();
    }
    qint64 maxId = 0;
    for (qint64 id : std::as_const(out.nodes)) {
        if (!ok) break;
        const QByteArray& body = (*rows.constFind(id))->body;
        Stmt s(putNode);
        sqlite3_bind_int64(s.st, 1, id);
        sqlite3_bind_int64(s.st, 2, counts.value(id));
        sqlite3_bind_blob(s.st, 3, body.constData(), int(body.size()), SQLITE_STATIC);
        ok = s.done();
        maxId = std::max(maxId, id);
    }
    if (putNode) sqlite3_finalize(putNode);
    if (ok && exec("COMMIT")) {
        m_nextId = std::max(m_nextId, maxId + 1);
        return;
    }
    qWarning() << "store: cannot write what was read back:" << sqlite3_errmsg(m_db);
    if (!sqlite3_get_autocommit(m_db)) exec("ROLLBACK");
    out = Salvage{};
}

void Store::adopt(const Salvage& kept) {
    // Nodes whose rows stayed behind become new nodes again.
    for (auto it = m_identity.begin(); it != m_identity.end();) {
        if (kept.nodes.contains(it.key())) {
            ++it;
            continue;
        }
        if (NodePtr n = it->lock()) {
            n->m_store = nullptr;
            n->m_id = 0;
            n->m_dirty = true;
            n->m_savedRefs.clear();
        }
        it = m_identity.erase(it);
    }
    // Keys: a value already read is written again if its row stayed behind; one not read
    // yet is lost with its row.
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        if (auto k = kept.keys.constFind(it.key()); k != kept.keys.constEnd()) {
            it->savedRef = *k;
            ++it;
        } else if (it->decoded) {
            it->savedRef = 0;
            m_dirtyKeys.insert(it.key());
            ++it;
        } else {
            it = m_keys.erase(it);
        }
    }
    m_deletedRefs.clear();
    for (const QString& key : std::as_const(m_deletedKeys))
        if (const qint64 ref = kept.keys.value(key)) m_deletedRefs.append(ref);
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
    const bool readOnly = m_mode == Mode::ReadOnly;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (readOnly && !QFileInfo::exists(m_path)) return OpenResult::Unavailable;
    const bool fresh = !readOnly && QFileInfo(m_path).size() <= 0;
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
    } else if (
        // A new file holds nothing to lose: it is laid out without waiting for the disk (a cut
        // write leaves a damaged empty file, which the next open sets aside), and every save
        // after it is durable again.
        (fresh && !exec("PRAGMA synchronous=OFF")) || !exec("PRAGMA journal_mode=WAL") ||
        !exec("CREATE TABLE IF NOT EXISTS keys(key TEXT PRIMARY KEY, value BLOB NOT NULL)") ||
        !exec("CREATE TABLE IF NOT EXISTS nodes(id INTEGER PRIMARY KEY, refs INTEGER NOT NULL DEFAULT 0, "
              "body BLOB NOT NULL)") ||
        !exec("PRAGMA synchronous=NORMAL")) {
        return failed();
    }
    if (!readOnly) {
        m_checkpointer = std::make_unique<Checkpointer>(m_path.toUtf8());
        sqlite3_wal_hook(m_db, &Store::logGrew, this); // in place of SQLite's own checkpoint by size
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
    const int rc = sqlite3_step(maxId);
    if (rc == SQLITE_ROW) m_nextId = sqlite3_column_int64(maxId, 0) + 1;
    sqlite3_finalize(maxId);
    if (rc != SQLITE_ROW) return failed();
    return OpenResult::Ok;
}

bool Store::loadKeys() {
    m_keys.clear();
    sqlite3_stmt* all = prepare("SELECT key, value FROM keys");
    if (!all) return false;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        KeyEntry e;
        e.raw = blobOf(all, 1);
        const QString key = textOf(all, 0);
        // A row that does not decode (only a read-only store meets one: a writable one was
        // checked before it opened) is found damaged when it is read.
        if (const auto row = StoreCodec::decodeKey(e.raw)) e.savedRef = row->ref;
        m_keys.insert(key, e);
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        m_keys.clear();
        return false;
    }
    return true;
}

void Store::closeFile(bool keepLog) {
    m_checkpointer.reset(); // its connection goes first: the last one to close decides the log's fate
    for (sqlite3_stmt** st : {&m_putKey, &m_delKey, &m_putNode, &m_getNode, &m_addRefs, &m_delNode, &m_begin,
                              &m_commit, &m_rollback}) {
        if (*st) sqlite3_finalize(*st);
        *st = nullptr;
    }
    // A damaged file keeps its log as it is, for whoever looks at it.
    if (m_db && keepLog) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool Store::checkpoint() {
    if (!m_db || m_mode == Mode::ReadOnly) return false;
    int logged = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    return rc == SQLITE_OK && logged == copied;
}

// ---- reading ---------------------------------------------------------------------------

Value Store::getProperty(const QString& key) {
    auto it = m_keys.find(key);
    if (it == m_keys.end()) return {};
    if (it->decoded) return it->value;
    Load load;
    Value v;
    if (const auto row = StoreCodec::decodeKey(it->raw))
        v = fromCbor(row->value, load); // loads the graph it refers to
    else
        load.damage = QStringLiteral("its row does not decode");
    if (!load.ok()) {
        discard(load);
        if (load.failed) return {}; // not damage: the next read tries again
        qWarning().noquote() << QStringLiteral(
                                    "store: the value of \"%1\" is damaged (%2); it counts as absent")
                                    .arg(key, load.damage);
        m_keys.erase(it);
        if (m_mode == Mode::ReadWrite && m_db) recover();
        return {};
    }
    it = m_keys.find(key);
    it->value = v;
    it->decoded = true;
    it->raw.clear();
    return v;
}

bool Store::hasProperty(const QString& key) const {
    return m_keys.contains(key);
}

QStringList Store::keys() const {
    QStringList k = m_keys.keys();
    k.sort();
    return k;
}

Value Store::fromCbor(const QCborValue& c, Load& load) {
    return StoreCodec::toValue(c, [&](qint64 id) { return loadNode(id, load); });
}

NodePtr Store::loadNode(qint64 id, Load& load) {
    if (!load.ok()) return nullptr;
    if (auto it = m_identity.constFind(id); it != m_identity.constEnd())
        if (NodePtr n = it->lock()) return n;
    if (!m_db) {
        load.failed = true;
        return nullptr;
    }
    QByteArray body;
    {
        Stmt s(m_getNode);
        sqlite3_bind_int64(s.st, 1, id);
        const int rc = sqlite3_step(s.st);
        if (rc == SQLITE_DONE) {
            load.damage = QStringLiteral("node %1 is not there").arg(id);
            return nullptr;
        }
        if (rc != SQLITE_ROW) {
            if (isDamage(rc))
                load.damage = QStringLiteral("node %1 cannot be read").arg(id);
            else
                load.failed = true;
            return nullptr;
        }
        body = blobOf(s.st, 0);
    }
    const auto row = StoreCodec::decodeNode(body);
    if (!row) {
        load.damage = QStringLiteral("node %1 does not decode").arg(id);
        return nullptr;
    }

    const NodePtr node = StoreCodec::newNode(*row);
    node->m_store = this;
    node->m_id = id;
    node->m_dirty = false;
    node->m_savedRefs = row->refs;
    m_identity.insert(id, node); // before the children, so cycles and shared children resolve
    load.created.append(node);
    StoreCodec::fill(*node, *row, [&](qint64 ref) { return loadNode(ref, load); });
    return node;
}

void Store::discard(Load& load) {
    // The nodes of a graph that could not be read whole: no longer this store's, and their
    // links to each other cut so that they are freed.
    for (const NodePtr& n : std::as_const(load.created)) {
        m_identity.remove(n->m_id);
        n->m_store = nullptr;
        n->m_id = 0;
        if (n->kind() == Node::Kind::Object) static_cast<Object*>(n.get())->m_fields.clear();
        if (n->kind() == Node::Kind::Array) static_cast<Array*>(n.get())->m_items.clear();
    }
    load.created.clear();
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
    if (const NodePtr& n = v.node()) {
        const qint64 id = idFor(n, t);
        refs->append(id);
        return StoreCodec::reference(id);
    }
    return StoreCodec::fromScalar(v);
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
        if (rc == SQLITE_ROW) {
            const auto row = StoreCodec::decodeNode(blobOf(s.st, 0));
            if (!row) {
                m_sawDamage = true; // which rows it refers to cannot be known
                return false;
            }
            children = row->refs;
        } else if (rc != SQLITE_DONE) {
            return false;
        }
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
    SaveResult r = trySave();
    // A damaged file fails every save from now on: go on with what can be read of it, and
    // write this save's changes there.
    if (r == SaveResult::Damaged && recover()) r = trySave();
    return r == SaveResult::Ok;
}

Store::SaveResult Store::trySave() {
    m_sawDamage = false;
    int rc = SQLITE_OK;
    {
        Stmt begin(m_begin);
        rc = sqlite3_step(begin.st);
    }
    if (rc != SQLITE_DONE) {
        qWarning() << "store: cannot start a save:" << sqlite3_errmsg(m_db);
        return isDamage(rc) ? SaveResult::Damaged : SaveResult::Failed;
    }
    SaveTxn t;
    t.nextId = m_nextId;
    bool ok = writeChanges(t);
    if (ok) {
        Stmt commit(m_commit);
        ok = commit.done();
    }
    if (!ok) {
        rc = sqlite3_extended_errcode(m_db);
        qWarning() << "store: save failed:" << sqlite3_errmsg(m_db);
        if (!sqlite3_get_autocommit(m_db)) {
            Stmt rollback(m_rollback);
            rollback.done();
        }
        return (isDamage(rc) || m_sawDamage) ? SaveResult::Damaged : SaveResult::Failed;
    }
    applyCommitted(t);
    return SaveResult::Ok;
}
