#pragma once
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
//         nodes(id INTEGER PRIMARY KEY, refs INTEGER, body BLOB)  -- CBOR of one node

#include "core/Value.h"

#include <QHash>
#include <QSet>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class Store {
public:
    /// Opens (or creates) the store file. A file that is not a usable store is moved aside
    /// (renamed with a ".broken-<time>" suffix, never deleted) and an empty store is made.
    explicit Store(const QString& filePath);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    QString filePath() const { return m_path; }
    /// Where a broken file was moved at open, or empty.
    QString movedAsidePath() const { return m_movedAside; }

    Value getProperty(const QString& key);
    void setProperty(const QString& key, const Value& value);
    void deleteProperty(const QString& key);
    bool hasProperty(const QString& key) const;
    QStringList keys() const;
    /// Drops every key; takes effect on disk at the next save.
    void clear();
    /// Writes every change since the last save in one transaction. Returns false when the
    /// write failed (the in-memory state then stays dirty and the next save tries again).
    bool save();

    /// Number of node rows on disk (for tests and tools).
    qint64 nodeCount();

private:
    friend class Node;
    void markDirty(const NodePtr& node);

    bool openFile();
    void closeFile();
    bool exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    void loadKeys();

    Value decodeValue(const QByteArray& cbor);
    NodePtr loadNode(qint64 id);
    QByteArray encodeValue(const Value& v, QList<qint64>* refs, QList<NodePtr>* pending);
    QByteArray encodeNode(Node* n, QList<qint64>* refs, QList<NodePtr>* pending);
    qint64 assignId(const NodePtr& n, QList<NodePtr>* pending);
    bool adjustRefs(qint64 id, int delta, QList<qint64>* zeroed);
    bool deleteNode(qint64 id, QList<qint64>* zeroed);

    QString m_path;
    QString m_movedAside;
    sqlite3* m_db = nullptr;
    qint64 m_nextId = 1;

    struct KeyEntry {
        QByteArray raw;   // encoded value as on disk (decoded on first get)
        Value value;
        bool decoded = false;
        qint64 savedRef = 0; // node id the stored value refers to, or 0
    };
    QHash<QString, KeyEntry> m_keys;
    QSet<QString> m_dirtyKeys;    // set or changed since the last save
    QSet<QString> m_deletedKeys;  // removed since the last save
    QList<qint64> m_deletedRefs;  // node ids that removed keys referred to on disk
    int m_savesSincePurge = 0;
    QHash<qint64, std::weak_ptr<Node>> m_identity;
    QList<NodePtr> m_dirtyNodes;
    bool m_cleared = false;

    sqlite3_stmt* m_putKey = nullptr;
    sqlite3_stmt* m_delKey = nullptr;
    sqlite3_stmt* m_putNode = nullptr;
    sqlite3_stmt* m_getNode = nullptr;
    sqlite3_stmt* m_addRefs = nullptr;
    sqlite3_stmt* m_getRefs = nullptr;
    sqlite3_stmt* m_delNode = nullptr;
};
