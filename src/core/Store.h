#pragma once
#include <memory>
// The app-wide key-value store over SQLite.
//
// Values are whole object graphs. Nodes (objects, arrays, byte buffers) are rows of their own
// and references between them are node ids, so one node under two keys, or twice in one list,
// is one object again after a restart. The store keeps an identity map of the nodes it has
// loaded: getProperty() returns the live object, and an edit in place reaches disk at the next
// save(). A save writes, in one transaction, only the keys and nodes changed since the last one;
// nodes no longer reachable are removed by reference counts kept beside each row.
//
// Layout: keys(key TEXT PRIMARY KEY, value BLOB)   -- CBOR of one Value
//         nodes(id INTEGER PRIMARY KEY, refs INTEGER, body BLOB)  -- CBOR [kind, payload]
// (StoreCodec has the row formats). `refs` counts the references to the row from keys and
// from other rows.
//
// Damage: a file SQLite finds damaged (checked at open, or met by a save), a log beside it
// that SQLite would not apply, a row that does not decode or a reference to a row that is
// not there are all handled alike: the file and its log are moved aside untouched, every key
// whose value can still be read whole is copied with its rows into a fresh file, and the
// store goes on with that. A key whose value cannot be read whole counts as absent.
//
// Reference counts cannot see cycles: nodes that only refer to each other in a ring stay on
// disk once nothing else refers to them. The app does not store such rings (run-time links
// such as parent pointers live in C++ members).

#include "core/Value.h"

#include <QHash>
#include <QSet>
#include <QString>

class QCborValue;
struct sqlite3;
struct sqlite3_stmt;

class Store {
public:
    enum class Mode {
        ReadWrite, ///< the app's store: created when absent, a broken file is moved aside
        ReadOnly,  ///< for tools: never creates, moves or writes anything; save() fails
    };

    /// Opens (or creates) the store file. A file that is not a usable store is moved aside
    /// (renamed with a ".broken-<time>" suffix, never deleted) and what can still be read of
    /// it is copied into a fresh store.
    /// When the file cannot be opened for another reason (no permission, locked) it is left
    /// alone and the store runs in memory only: isOpen() is false and save() fails.
    explicit Store(const QString& filePath, Mode mode = Mode::ReadWrite);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_mode == Mode::ReadOnly; }
    QString filePath() const { return m_path; }
    /// Where a damaged file was last moved (at open, or when damage was met later), or empty.
    QString movedAsidePath() const { return m_movedAside; }

    Value getProperty(const QString& key);
    void setProperty(const QString& key, const Value& value);
    void deleteProperty(const QString& key);
    bool hasProperty(const QString& key) const;
    /// Every key, sorted.
    QStringList keys() const;
    /// Drops every key; takes effect on disk at the next save.
    void clear();
    /// Writes every change since the last save in one transaction. Returns false when the
    /// write failed: the file then holds the previous save, and the in-memory state stays as
    /// it was, so the next save writes everything again.
    bool save();
    /// Copies what the log holds into the main file, so that the file alone holds every save
    /// (the app calls it after a first start and when it is paused). Never waits for readers;
    /// returns false when part of the log could not be copied yet.
    bool checkpoint();

    /// Number of node rows on disk (for tests and tools).
    qint64 nodeCount();

private:
    friend class Node;
    struct SaveTxn;
    struct Load;
    struct Salvage;
    class Checkpointer;
    enum class OpenResult { Ok, NotAStore, Unavailable };
    enum class SaveResult { Ok, Failed, Damaged };

    void markDirty(const NodePtr& node);
    void forgetNode(qint64 id);

    OpenResult probeFile() const;
    OpenResult openFile();
    bool loadKeys();
    void closeFile(bool keepLog = false);
    bool moveAside();
    bool recover();
    void copyReadable(const QString& from, Salvage& out);
    void adopt(const Salvage& kept);
    bool exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);

    Value fromCbor(const QCborValue& c, Load& load);
    NodePtr loadNode(qint64 id, Load& load);
    void discard(Load& load);
    QCborValue toCbor(const Value& v, SaveTxn& t, QList<qint64>* refs);
    QByteArray encodeNode(Node* n, SaveTxn& t, QList<qint64>* refs);
    qint64 idFor(const NodePtr& n, SaveTxn& t);
    bool isStoredHere(const Node* n) const { return n->m_store == this && n->m_id != 0; }
    bool adjustRefs(qint64 id, int delta, QList<qint64>* zeroed);
    bool deleteNode(qint64 id, SaveTxn& t, QList<qint64>* zeroed);
    bool writeChanges(SaveTxn& t);
    void applyCommitted(SaveTxn& t);
    SaveResult trySave();
    static int logGrew(void* store, sqlite3* db, const char* name, int pages);

    QString m_path;
    QString m_movedAside;
    Mode m_mode;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Checkpointer> m_checkpointer; // folds the log in, off the saving thread
    qint64 m_nextId = 1;
    bool m_sawDamage = false; // a save met a row that does not decode

    struct KeyEntry {
        QByteArray raw; // encoded value as on disk (checked at open, turned into a Value on first get)
        Value value;
        bool decoded = false;
        qint64 savedRef = 0; // node id the stored value refers to, or 0
    };
    QHash<QString, KeyEntry> m_keys;
    QSet<QString> m_dirtyKeys;                     // set or changed since the last save
    QSet<QString> m_deletedKeys;                   // removed since the last save
    QList<qint64> m_deletedRefs;                   // node ids that removed keys referred to on disk
    QHash<qint64, std::weak_ptr<Node>> m_identity; // every live node stored here, by id
    QList<NodePtr> m_dirtyNodes;                   // stored nodes changed since the last save
    bool m_cleared = false;

    sqlite3_stmt* m_putKey = nullptr;
    sqlite3_stmt* m_delKey = nullptr;
    sqlite3_stmt* m_putNode = nullptr;
    sqlite3_stmt* m_getNode = nullptr;
    sqlite3_stmt* m_addRefs = nullptr;
    sqlite3_stmt* m_delNode = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
};
