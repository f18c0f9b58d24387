// The app-wide store: identity of shared records across save, reopen and a new process;
// edits in place; saves that write only what changed; removal of unreachable nodes; clear;
// byte buffers and XML; failed saves; kills at random moments; files that are not a store.
//
// The test looks at the file through a second SQLite connection: triggers it installs log
// every row the store writes, or make a chosen statement fail.
#include "core/Config.h"
#include "core/Store.h"
#include "support/TestEnv.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr quint64 kRefTag = 40000; // how the file marks a reference to a node row

// A second connection to the store file.
class Db {
public:
    explicit Db(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~Db() { sqlite3_close_v2(m_db); }
    bool exec(const QString& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) qWarning() << sql << err;
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }
    // Rows of (integer or text or blob) columns, as QVariants.
    QList<QVariantList> rows(const QString& sql) {
        QList<QVariantList> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            qWarning() << sql << sqlite3_errmsg(m_db);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    row << qint64(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_TEXT:
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                    break;
                case SQLITE_BLOB:
                    row << QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                      sqlite3_column_bytes(st, c));
                    break;
                default:
                    row << QVariant();
                }
            }
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    }
    QVariant scalar(const QString& sql) {
        const auto r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }

    // Logs every row the store writes into write_log.
    void installWriteLog() {
        exec("CREATE TABLE IF NOT EXISTS write_log(what TEXT)");
        exec("CREATE TRIGGER IF NOT EXISTS log1 AFTER INSERT ON nodes BEGIN "
             "INSERT INTO write_log VALUES('node ' || new.id); END");
        exec("CREATE TRIGGER IF NOT EXISTS log2 AFTER UPDATE OF body ON nodes BEGIN "
             "INSERT INTO write_log VALUES('node ' || new.id); END");
        exec("CREATE TRIGGER IF NOT EXISTS log3 AFTER DELETE ON nodes BEGIN "
             "INSERT INTO write_log VALUES('gone ' || old.id); END");
        exec("CREATE TRIGGER IF NOT EXISTS log4 AFTER INSERT ON keys BEGIN "
             "INSERT INTO write_log VALUES('key ' || new.key); END");
        exec("CREATE TRIGGER IF NOT EXISTS log5 AFTER UPDATE ON keys BEGIN "
             "INSERT INTO write_log VALUES('key ' || new.key); END");
        exec("CREATE TRIGGER IF NOT EXISTS log6 AFTER DELETE ON keys BEGIN "
             "INSERT INTO write_log VALUES('unkey ' || old.key); END");
    }
    // What was written since the last call, sorted.
    QStringList takeWriteLog() {
        QStringList out;
        for (const auto& r : rows("SELECT what FROM write_log"))
            out << r.first().toString();
        exec("DELETE FROM write_log");
        out.sort();
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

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

// Checks the file as a whole: SQLite's own integrity check, every reference pointing at a
// row, every row's count equal to the references to it, and no row left unreferenced.
// Returns what is wrong, or an empty text.
QString checkFile(const QString& path) {
    Db db(path);
    const QString integrity = db.scalar("PRAGMA integrity_check").toString();
    if (integrity != QLatin1String("ok")) return "integrity_check: " + integrity;
    QHash<qint64, qint64> counted, stored;
    for (const auto& r : db.rows("SELECT value FROM keys")) {
        QList<qint64> refs;
        collectRefs(QCborValue::fromCbor(r.first().toByteArray()), &refs);
        for (qint64 id : refs)
            counted[id] += 1;
    }
    for (const auto& r : db.rows("SELECT id, refs, body FROM nodes")) {
        stored.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
        QList<qint64> refs;
        collectRefs(QCborValue::fromCbor(r.at(2).toByteArray()), &refs);
        for (qint64 id : refs)
            counted[id] += 1;
    }
    for (auto it = counted.cbegin(); it != counted.cend(); ++it) {
        if (!stored.contains(it.key()))
            return QStringLiteral("node %1 is referenced but missing").arg(it.key());
        if (stored.value(it.key()) != it.value())
            return QStringLiteral("node %1 counts %2 references, has %3")
                .arg(it.key())
                .arg(stored.value(it.key()))
                .arg(it.value());
    }
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!counted.contains(it.key()))
            return QStringLiteral("node %1 is unreachable but kept").arg(it.key());
    return {};
}

#define CHECK_FILE(path)                                                                                     \
    do {                                                                                                     \
        const QString problem = checkFile(path);                                                             \
        QVERIFY2(problem.isEmpty(), qPrintable(problem));                                                    \
    } while (0)

// The write-log lines for node rows, sorted as takeWriteLog() sorts them.
QStringList nodeRows(std::initializer_list<const Node*> nodes) {
    QStringList out;
    for (const Node* n : nodes)
        out << QStringLiteral("node %1").arg(n->storeId());
    out.sort();
    return out;
}

ObjectPtr line(const QString& sub) {
    auto o = Object::create();
    o->set("eSub", sub);
    o->set("mp3", sub + ".mp3");
    return o;
}

// The graph most tests start from:
//   "lesson" -> L { msArray: M [line1, line2], extra: E { deep: D [line3] } }
//   "queue"  -> Q [line1]
//   "title"  -> "old"
// 8 node rows: L, M, line1, line2, E, D, line3, Q.
void putLesson(Store& s) {
    auto line1 = line("a");
    auto m = Array::of({Value(line1), Value(line("b"))});
    auto e = Object::create();
    e->set("deep", Array::of({Value(line("c"))}));
    auto l = Object::create();
    l->set("msArray", m);
    l->set("extra", e);
    s.setProperty("lesson", l);
    s.setProperty("queue", Array::of({Value(line1)}));
    s.setProperty("title", "old");
}

QByteArray randomBytes(int n, quint32 seed) {
    QRandomGenerator g(seed);
    QByteArray b(n, Qt::Uninitialized);
    g.fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    for (int i = n / 4 * 4; i < n; ++i)
        b[i] = char(g.generate());
    return b;
}

// ---- damaged files ---------------------------------------------------------------------------

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(offset)) return false;
    return f.write(bytes) == bytes.size();
}

// Ten small graphs, each with a marker text in every row:
//   "unit<i>" -> { eSub: "unit<i>-obj", pad, items: ["unit<i>-arr", { eSub: "unit<i>-inner" }] }
constexpr int kUnits = 10;
QString unitKey(int i) {
    return QStringLiteral("unit%1").arg(i);
}
void putUnits(Store& s) {
    for (int i = 0; i < kUnits; ++i) {
        auto inner = Object::create();
        inner->set("eSub", unitKey(i) + "-inner");
        auto o = Object::create();
        o->set("eSub", unitKey(i) + "-obj");
        o->set("pad", QString(1200, QLatin1Char('a' + i)));
        o->set("items", Array::of({Value(unitKey(i) + "-arr"), Value(inner)}));
        s.setProperty(unitKey(i), o);
    }
}
bool unitIsWhole(Store& s, int i) {
    const ObjectPtr o = s.getProperty(unitKey(i)).toObject();
    const ArrayPtr items = o ? o->get("items").toArray() : nullptr;
    return items && o->text("eSub") == unitKey(i) + "-obj" &&
           o->text("pad") == QString(1200, QLatin1Char('a' + i)) && items->size() == 2 &&
           items->at(0).toText() == unitKey(i) + "-arr" && items->at(1).toObject() &&
           items->at(1).toObject()->text("eSub") == unitKey(i) + "-inner";
}
// Whether the key reads back as it was written by writeKilledStore.
bool keyIsWhole(Store& s, const QString& key) {
    if (key.startsWith("unit")) return unitIsWhole(s, key.mid(4).toInt());
    if (key == "newVersion") return s.getProperty(key).toBool();
    if (key == "installTime") return s.getProperty(key).toText() == QLatin1String("2019-3-5 9:7:2");
    if (key == "loginTime") return s.getProperty(key).toInt() == 2;
    if (key == "title") return s.getProperty(key).toText() == QLatin1String("old");
    // Null-safe steps through a graph.
    const auto obj = [](const Value& v) { return v.toObject() ? v.toObject() : Object::create(); };
    const auto arr = [](const Value& v) { return v.toArray() ? v.toArray() : Array::create(); };
    if (key == "lesson") {
        const ObjectPtr l = obj(s.getProperty(key));
        const ArrayPtr m = arr(l->get("msArray"));
        return m->size() == 2 && obj(m->at(1))->text("eSub") == QLatin1String("b") &&
               obj(arr(obj(l->get("extra"))->get("deep"))->at(0))->text("mp3") == QLatin1String("c.mp3");
    }
    if (key == "queue") {
        const ArrayPtr q = arr(s.getProperty(key));
        return q->size() == 1 && obj(q->at(0))->text("mp3") == QLatin1String("a.mp3");
    }
    return false;
}
const QStringList kFirstStartKeys{"installTime", "lesson", "newVersion", "queue", "title"};
QStringList unitKeys() {
    QStringList k;
    for (int i = 0; i < kUnits; ++i)
        k << unitKey(i);
    return k;
}

// Writes into `dir` the store a killed app leaves: what its first start saved was copied into
// the main file, two later saves ("loginTime", then the units) are only in the log.
void writeKilledStore(const QString& dir) {
    QTemporaryDir live;
    const QString p = live.filePath("store.sqlite");
    Store s(p);
    s.setProperty("newVersion", true);
    s.setProperty("installTime", "2019-3-5 9:7:2");
    putLesson(s);
    QVERIFY(s.save());
    QVERIFY(s.checkpoint());
    s.setProperty("loginTime", 2);
    QVERIFY(s.save());
    putUnits(s);
    QVERIFY(s.save());
    // The files as they are at this moment, as a kill would leave them.
    QVERIFY(QFile::copy(p, dir + "/store.sqlite"));
    QVERIFY(QFile::copy(p + "-wal", dir + "/store.sqlite-wal"));
    QVERIFY(QFile::copy(p + "-shm", dir + "/store.sqlite-shm"));
}

// The end of the log's first committed save (which holds "loginTime").
qint64 endOfFirstCommit(const QByteArray& log) {
    const auto* b = reinterpret_cast<const uchar*>(log.constData());
    const qint64 frame = 24 + qFromBigEndian<quint32>(b + 8);
    for (qint64 at = 32; at + frame <= log.size(); at += frame)
        if (qFromBigEndian<quint32>(b + at + 4) != 0) return at + frame; // a commit frame
    return -1;
}

int varint(const uchar* p, int* len) {
    qint64 v = 0;
    int i = 0;
    while (i < 8 && (p[i] & 0x80))
        v = (v << 7) | (p[i++] & 0x7f);
    v = (v << 7) | p[i++];
    *len = i;
    return int(v);
}

// The rowids of the cells on a leaf page of a table (page > 1).
QSet<qint64> rowidsOnLeaf(const QByteArray& page) {
    QSet<qint64> ids;
    const auto* b = reinterpret_cast<const uchar*>(page.constData());
    if (b[0] != 0x0d) return ids;
    const int cells = qFromBigEndian<quint16>(b + 3);
    for (int c = 0; c < cells; ++c) {
        const uchar* cell = b + qFromBigEndian<quint16>(b + 8 + 2 * c);
        int n = 0, m = 0;
        varint(cell, &n); // payload length
        ids.insert(varint(cell + n, &m));
    }
    return ids;
}

// The node rows each key reaches.
QHash<QString, QSet<qint64>> reachByKey(Db& db) {
    QHash<qint64, QList<qint64>> children;
    for (const auto& r : db.rows("SELECT id, body FROM nodes")) {
        QList<qint64> refs;
        collectRefs(QCborValue::fromCbor(r.at(1).toByteArray()), &refs);
        children.insert(r.at(0).toLongLong(), refs);
    }
    QHash<QString, QSet<qint64>> out;
    for (const auto& r : db.rows("SELECT key, value FROM keys")) {
        QList<qint64> pending;
        collectRefs(QCborValue::fromCbor(r.at(1).toByteArray()), &pending);
        QSet<qint64>& reached = out[r.at(0).toString()];
        while (!pending.isEmpty()) {
            const qint64 id = pending.takeLast();
            if (!reached.contains(id)) reached.insert(id), pending += children.value(id);
        }
    }
    return out;
}

// ---- child processes ------------------------------------------------------------------------

// Opens the store written by sharedRecordIsOneObjectInANewProcess, checks the sharing and
// edits through one of the places.
int childCheckShared(const QString& path) {
    Store s(path);
    const ArrayPtr list = s.getProperty("b").toArray();
    const ObjectPtr a = s.getProperty("a").toObject();
    const bool ok = a && list && list->size() == 3 && list->at(0).toObject() == a &&
                    list->at(2).toObject() == a && list->at(1).toObject() != a && a->get("rec").toBytes() &&
                    s.getProperty("rec").toBytes() == a->get("rec").toBytes();
    if (!ok) return 1;
    a->set("seenBy", "child");
    if (!s.save()) return 2;
    std::printf("shared ok\n");
    return 0;
}

// Changes and saves in a loop until killed; prints "saving N" before each save and the
// counter N after it has succeeded.
// Every save sets the counter, stamps it on every item and rewrites a buffer with it, and
// now and then swaps an item for a new one, so a kill can land in any part of a save. The
// graph also grows: every save appends a record with a list of its own to "log", and every
// fifth save drops the two oldest, so saves get longer and rows are added and removed.
constexpr int kItems = 24;
// How many records "log" holds after save N.
int logSizeAfter(int counter) {
    int size = 0;
    for (int c = 1; c <= counter; ++c) {
        size += 1;
        if (c % 5 == 0) size -= qMin(2, size);
    }
    return size;
}
// With killAtSave > 0 the writer kills itself (SIGKILL) at a random moment of that save
// of this run, within the time the saves before it took.
int childWriter(const QString& path, quint32 seed, int killAtSave) {
    QRandomGenerator random(seed);
    Store s(path);
    std::atomic<qint64> fireAtNs{std::numeric_limits<qint64>::max()};
    QElapsedTimer clock;
    clock.start();
    if (killAtSave > 0)
        std::thread([&fireAtNs, &clock] {
            while (clock.nsecsElapsed() < fireAtNs.load())
                std::this_thread::yield();
            ::kill(::getpid(), SIGKILL);
        }).detach();
    qint64 savesNs = 0;
    for (int saves = 1;; ++saves) {
        const int counter = s.getProperty("counter").toInt() + 1;
        ArrayPtr items = s.getProperty("items").toArray();
        if (!items) {
            items = Array::create();
            for (int i = 0; i < kItems; ++i)
                items->append(line(QString::number(i)));
            s.setProperty("items", items);
            s.setProperty("first", items->at(0));
            s.setProperty("rec", ByteBuffer::create());
        }
        ArrayPtr log = s.getProperty("log").toArray();
        if (!log) {
            log = Array::create();
            s.setProperty("log", log);
        }
        auto entry = line(QStringLiteral("log%1").arg(counter));
        entry->set("n", counter);
        entry->set("child", Array::of({Value(line("inner")), Value(items->at(0))}));
        log->append(entry);
        if (counter % 5 == 0)
            for (int i = 0; i < 2 && !log->isEmpty(); ++i)
                log->removeAt(0);
        for (int i = 0; i < items->size(); ++i)
            items->at(i).toObject()->set("gen", counter);
        if (random.bounded(3) == 0) {
            // Replace one item (never the first, which "first" shares) by a new record.
            const int i = 1 + int(random.bounded(kItems - 1));
            auto fresh = line(QStringLiteral("new%1").arg(counter));
            fresh->set("gen", counter);
            fresh->set("child", Array::of({Value(line("inner"))}));
            items->set(i, fresh);
        }
        const int size = 4096 * (1 + int(random.bounded(64)));
        QByteArray bytes(size, char(counter & 0xff));
        bytes.replace(0, 4, QByteArray::number(counter % 10000).rightJustified(4, '0'));
        s.getProperty("rec").toBytes()->setData(bytes);
        s.setProperty("counter", counter);
        std::printf("saving %d\n", counter);
        std::fflush(stdout);
        const qint64 started = clock.nsecsElapsed();
        if (saves == killAtSave) {
            const qint64 typical = saves > 1 ? savesNs / (saves - 1) : 200000;
            fireAtNs = started + qint64(random.bounded(double(typical)));
        }
        if (!s.save()) return 3;
        savesNs += clock.nsecsElapsed() - started;
        std::printf("%d\n", counter);
        std::fflush(stdout);
    }
}
} // namespace

Q_DECLARE_METATYPE(Store*)

class TstStore : public QObject {
    Q_OBJECT
public:
    QTemporaryDir* dir = nullptr;
    QString path() const { return dir->filePath("store.sqlite"); }

private slots:
    void init() { dir = new QTemporaryDir; }
    void cleanup() {
        delete dir;
        dir = nullptr;
    }

    void sharedRecordIsOneObjectAfterReopen_data();
    void sharedRecordIsOneObjectAfterReopen();
    void sharedRecordIsOneObjectInANewProcess();
    void ringOfRecordsRoundTrips();
    void configStoreKeepsIdentityAcrossReopen();
    void editInPlaceReachesDiskAtNextSave();
    void saveWritesOnlyWhatChanged();
    void unreachableNodesAreRemoved_data();
    void unreachableNodesAreRemoved();
    void recordMovedBetweenListsKeepsItsRow();
    void clearThenSaveEmptiesEverything();
    void bytesRoundTripAndAreRewrittenOnlyWhenChanged();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void failedSaveKeepsLastCommitAndRetries_data();
    void failedSaveKeepsLastCommitAndRetries();
    void killedWriterLeavesLastCommittedSave_data();
    void killedWriterLeavesLastCommittedSave();
    void brokenFileIsMovedAside_data();
    void brokenFileIsMovedAside();
    void damagedStoreKeepsWhatCanBeRead_data();
    void damagedStoreKeepsWhatCanBeRead();
    void damageMetBySaveIsRecovered();
    void unopenableFileIsLeftAlone();
    void readOnlyStoreNeverWrites();
    void growingLogIsFoldedIntoTheMainFile();
};

void TstStore::sharedRecordIsOneObjectAfterReopen_data() {
    QTest::addColumn<bool>("listFirst");
    QTest::newRow("key read first") << false;
    QTest::newRow("list read first") << true;
}

void TstStore::sharedRecordIsOneObjectAfterReopen() {
    QFETCH(bool, listFirst);
    {
        Store s(path());
        auto rec = line("Bonjour");
        auto other = line("Salut");
        auto bytes = ByteBuffer::create("abc");
        rec->set("rec", bytes);
        s.setProperty("a", rec);
        s.setProperty("b", Array::of({Value(rec), Value(other), Value(rec)}));
        s.setProperty("rec", bytes);
        QVERIFY(s.save());
        QCOMPARE(s.nodeCount(), 4); // rec, other, the list, the buffer: each once
    }
    Store s(path());
    ArrayPtr list;
    ObjectPtr a;
    if (listFirst) list = s.getProperty("b").toArray();
    a = s.getProperty("a").toObject();
    if (!listFirst) list = s.getProperty("b").toArray();
    QVERIFY(a && list);
    QCOMPARE(list->size(), 3);
    QCOMPARE(list->at(0).toObject(), a);
    QCOMPARE(list->at(2).toObject(), a);
    QVERIFY(list->at(1).toObject() != a);
    QCOMPARE(s.getProperty("rec").toBytes(), a->get("rec").toBytes());
    QCOMPARE(a->text("eSub"), QStringLiteral("Bonjour"));
    // Reading the same key again gives the same live object.
    QCOMPARE(s.getProperty("a").toObject(), a);
    a->set("isLoad", true);
    QVERIFY(list->at(2).toObject()->flag("isLoad"));
}

void TstStore::sharedRecordIsOneObjectInANewProcess() {
    {
        Store s(path());
        auto rec = line("Bonjour");
        auto bytes = ByteBuffer::create(randomBytes(5000, 1));
        rec->set("rec", bytes);
        s.setProperty("a", rec);
        s.setProperty("b", Array::of({Value(rec), Value(line("Salut")), Value(rec)}));
        s.setProperty("rec", bytes);
        QVERIFY(s.save());
    }
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--check-shared", path()});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("shared ok"));

    // The child's edit through "a" is seen through every place in this process.
    Store s(path());
    const ArrayPtr list = s.getProperty("b").toArray();
    QCOMPARE(list->at(2).toObject()->text("seenBy"), QStringLiteral("child"));
    QCOMPARE(list->at(0).toObject(), s.getProperty("a").toObject());
    CHECK_FILE(path());
}

void TstStore::ringOfRecordsRoundTrips() {
    {
        Store s(path());
        auto a = line("a");
        auto b = line("b");
        a->set("next", b);
        b->set("next", a);
        s.setProperty("ring", a);
        QVERIFY(s.save());
        a->remove("next"); // let the shared pointers free the ring
    }
    Store s(path());
    const ObjectPtr a = s.getProperty("ring").toObject();
    const ObjectPtr b = a->get("next").toObject();
    QVERIFY(b);
    QCOMPARE(b->text("eSub"), QStringLiteral("b"));
    QCOMPARE(b->get("next").toObject(), a);
    a->remove("next");
}

void TstStore::configStoreKeepsIdentityAcrossReopen() {
    TestEnv env;
    auto rec = line("Bonjour");
    Config::per().setProperty("alphaArray", Array::of({Value(rec)}));
    Config::per().setProperty("1.0.0Ac", Array::of({Value(rec)}));
    QVERIFY(Config::per().save());
    env.reopenStore();
    const ObjectPtr x = Config::per().getProperty("alphaArray").toArray()->at(0).toObject();
    QVERIFY(x && x != rec);
    QCOMPARE(Config::per().getProperty("1.0.0Ac").toArray()->at(0).toObject(), x);
}

void TstStore::editInPlaceReachesDiskAtNextSave() {
    Store s(path());
    putLesson(s);
    auto rec = ByteBuffer::create("12");
    s.setProperty("rec", rec);
    QVERIFY(s.save());

    const ObjectPtr l = s.getProperty("lesson").toObject();
    const ArrayPtr m = l->get("msArray").toArray();
    m->at(1).toObject()->set("isLoad", true); // a record in a list
    l->get("extra").toObject()->get("deep").toArray()->at(0).toObject()->set("img", "p.png"); // deep inside
    m->append(line("d"));
    rec->append("34");
    {
        Store other(path()); // not saved yet: the file holds the last save
        QVERIFY(!other.getProperty("lesson").toObject()->get("msArray").toArray()->at(1).toObject()->has(
            "isLoad"));
        QCOMPARE(other.getProperty("rec").toBytes()->data(), QByteArray("12"));
    }
    QVERIFY(s.save());
    Store other(path());
    const ObjectPtr l2 = other.getProperty("lesson").toObject();
    const ArrayPtr m2 = l2->get("msArray").toArray();
    QVERIFY(m2->at(1).toObject()->flag("isLoad"));
    QCOMPARE(m2->size(), 3);
    QCOMPARE(m2->at(2).toObject()->text("eSub"), QStringLiteral("d"));
    QCOMPARE(l2->get("extra").toObject()->get("deep").toArray()->at(0).toObject()->text("img"),
             QStringLiteral("p.png"));
    QCOMPARE(other.getProperty("rec").toBytes()->data(), QByteArray("1234"));
    CHECK_FILE(path());
}

void TstStore::saveWritesOnlyWhatChanged() {
    Store s(path());
    putLesson(s);
    s.setProperty("rec", ByteBuffer::create(randomBytes(300000, 2)));
    QVERIFY(s.save());
    Db db(path());
    db.installWriteLog();

    const ObjectPtr l = s.getProperty("lesson").toObject();
    const ArrayPtr m = l->get("msArray").toArray();
    const ObjectPtr line2 = m->at(1).toObject();
    s.getProperty("queue");
    s.getProperty("rec");
    QVERIFY(s.save()); // reading changes nothing
    QCOMPARE(db.takeWriteLog(), QStringList());

    line2->set("isLoad", true); // one record edited in place
    QVERIFY(s.save());
    QCOMPARE(db.takeWriteLog(), nodeRows({line2.get()}));

    line2->set("isLoad", true); // the same value again: nothing to write
    line2->set("eSub", "b");
    m->at(0).toObject()->set("mp3", "a.mp3");
    QVERIFY(s.save());
    QCOMPARE(db.takeWriteLog(), QStringList());

    s.setProperty("title", "new"); // a scalar key
    QVERIFY(s.save());
    QCOMPARE(db.takeWriteLog(), QStringList{"key title"});

    auto fresh = line("e"); // a new record in a list: the list and the record
    m->append(fresh);
    QVERIFY(s.save());
    QVERIFY(fresh->storeId() > 0);
    QCOMPARE(db.takeWriteLog(), nodeRows({m.get(), fresh.get()}));

    s.setProperty("alias", Value(line2)); // a stored record under one more key: the key only
    QVERIFY(s.save());
    QCOMPARE(db.takeWriteLog(), QStringList{"key alias"});

    line2->set("hasSee", 1);
    fresh->set("hasSee", 1);
    QVERIFY(s.save()); // two records edited: two rows
    QCOMPARE(db.takeWriteLog(), nodeRows({line2.get(), fresh.get()}));
    CHECK_FILE(path());
}

void TstStore::unreachableNodesAreRemoved_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("nodesLeft");
    QTest::addColumn<bool>("line1Kept");
    QTest::newRow("replace a subtree") << "replace" << 6 << true; // E, D, line3 go; a new one comes
    QTest::newRow("delete a key") << "deleteLesson" << 2 << true; // line1 stays: the queue has it
    QTest::newRow("delete the other key") << "deleteQueue" << 7 << true;
    QTest::newRow("remove a shared record from one list") << "removeShared" << 8 << true;
    QTest::newRow("remove a record only one list had") << "removeOnly" << 7 << true;
    QTest::newRow("clear a list") << "clearList" << 7 << true;
    QTest::newRow("set a key to a scalar") << "scalar" << 2 << true;
    QTest::newRow("delete every key") << "deleteAll" << 0 << false;
    QTest::newRow("delete a key not read since opening") << "deleteUnread" << 2 << true;
}

void TstStore::unreachableNodesAreRemoved() {
    QFETCH(QString, change);
    QFETCH(int, nodesLeft);
    QFETCH(bool, line1Kept);
    {
        Store s(path());
        putLesson(s);
        QVERIFY(s.save());
        QCOMPARE(s.nodeCount(), 8);
    }
    Store s(path());
    if (change == "deleteUnread") {
        s.deleteProperty("lesson"); // its rows were never loaded
    } else {
        const ObjectPtr l = s.getProperty("lesson").toObject();
        const ArrayPtr m = l->get("msArray").toArray();
        if (change == "replace")
            l->set("extra", Object::create());
        else if (change == "deleteLesson")
            s.deleteProperty("lesson");
        else if (change == "deleteQueue")
            s.deleteProperty("queue");
        else if (change == "removeShared")
            m->removeAt(0);
        else if (change == "removeOnly")
            m->removeAt(1);
        else if (change == "clearList")
            m->clear();
        else if (change == "scalar")
            s.setProperty("lesson", 5);
        else if (change == "deleteAll") {
            s.deleteProperty("lesson");
            s.deleteProperty("queue");
        }
    }
    QVERIFY(s.save());
    QCOMPARE(s.nodeCount(), qint64(nodesLeft));
    CHECK_FILE(path());

    Store again(path());
    ObjectPtr line1;
    if (const ArrayPtr q = again.getProperty("queue").toArray())
        line1 = q->at(0).toObject();
    else if (const ObjectPtr l = again.getProperty("lesson").toObject())
        line1 = l->get("msArray").toArray()->at(0).toObject();
    QCOMPARE(bool(line1), line1Kept);
    if (line1) QCOMPARE(line1->text("eSub"), QStringLiteral("a"));
}

void TstStore::recordMovedBetweenListsKeepsItsRow() {
    Store s(path());
    putLesson(s);
    QVERIFY(s.save());
    const ObjectPtr l = s.getProperty("lesson").toObject();
    const ArrayPtr m = l->get("msArray").toArray();
    const ObjectPtr line2 = m->at(1).toObject();
    const qint64 id = line2->storeId();
    const ArrayPtr wrong = Array::create();
    wrong->prepend(m->takeAt(1)); // out of one list and into a new one in the same save
    s.setProperty("wrongArray", wrong);
    QVERIFY(s.save());
    QCOMPARE(line2->storeId(), id);
    QCOMPARE(s.nodeCount(), 9);
    CHECK_FILE(path());

    s.deleteProperty("wrongArray"); // now nothing refers to it
    QVERIFY(s.save());
    QCOMPARE(s.nodeCount(), 7);
    QCOMPARE(line2->storeId(), 0); // still alive here, no longer stored
    // Stored again, it is a new row with its fields.
    s.setProperty("back", line2);
    QVERIFY(s.save());
    QVERIFY(line2->storeId() > 0);
    Store other(path());
    QCOMPARE(other.getProperty("back").toObject()->text("eSub"), QStringLiteral("b"));
    CHECK_FILE(path());
}

void TstStore::clearThenSaveEmptiesEverything() {
    Store s(path());
    putLesson(s);
    s.setProperty("rec", ByteBuffer::create("x"));
    QVERIFY(s.save());
    const ObjectPtr l = s.getProperty("lesson").toObject();

    s.clear();
    QVERIFY(s.keys().isEmpty());
    QVERIFY(!s.hasProperty("lesson"));
    {
        Store other(path()); // takes effect at the save
        QCOMPARE(other.keys().size(), 4);
    }
    QVERIFY(s.save());
    QCOMPARE(s.nodeCount(), 0);
    {
        Store other(path());
        QVERIFY(other.keys().isEmpty());
    }
    // Records read before the clear no longer belong to the store...
    l->set("hasSee", true);
    QVERIFY(s.save());
    QCOMPARE(s.nodeCount(), 0);
    // ...until they are stored again, whole.
    s.setProperty("newVersion", true);
    s.setProperty("again", l);
    QVERIFY(s.save());
    CHECK_FILE(path());
    Store other(path());
    QCOMPARE(other.keys(), (QStringList{"again", "newVersion"}));
    const ObjectPtr back = other.getProperty("again").toObject();
    QVERIFY(back->flag("hasSee"));
    QCOMPARE(back->get("msArray").toArray()->at(0).toObject()->text("eSub"), QStringLiteral("a"));
}

void TstStore::bytesRoundTripAndAreRewrittenOnlyWhenChanged() {
    QByteArray every;
    for (int i = 0; i < 256; ++i)
        every.append(char(i));
    const QByteArray big = randomBytes(1 << 20, 3);
    {
        Store s(path());
        auto o = Object::create();
        o->set("record", ByteBuffer::create(big));
        o->set("empty", ByteBuffer::create());
        o->set("every", ByteBuffer::create(every));
        s.setProperty("level", o);
        QVERIFY(s.save());
    }
    Db db(path());
    db.installWriteLog();
    Store s(path());
    const ObjectPtr o = s.getProperty("level").toObject();
    const BytesPtr record = o->get("record").toBytes();
    QCOMPARE(record->data(), big);
    QVERIFY(o->get("empty").isBytes());
    QCOMPARE(o->get("empty").toBytes()->size(), 0);
    QCOMPARE(o->get("every").toBytes()->data(), every);

    o->set("level", 2); // the record that holds the buffer changes, the buffer does not
    QVERIFY(s.save());
    QCOMPARE(db.takeWriteLog(), nodeRows({o.get()}));
    record->setData(big); // the same bytes
    QVERIFY(s.save());
    QCOMPARE(db.takeWriteLog(), QStringList());
    record->append("tail");
    QVERIFY(s.save());
    QCOMPARE(db.takeWriteLog(), nodeRows({record.get()}));

    Store other(path());
    QCOMPARE(other.getProperty("level").toObject()->get("record").toBytes()->data(), big + "tail");
}

void TstStore::valuesRoundTrip_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("input"); // what goes into the Value
    QTest::newRow("null") << int(Value::Type::Null) << QVariant();
    QTest::newRow("true") << int(Value::Type::Bool) << QVariant(true);
    QTest::newRow("false") << int(Value::Type::Bool) << QVariant(false);
    QTest::newRow("zero") << int(Value::Type::Number) << QVariant(0.0);
    QTest::newRow("negative zero") << int(Value::Type::Number) << QVariant(-0.0);
    QTest::newRow("whole") << int(Value::Type::Number) << QVariant(42.0);
    QTest::newRow("2^53") << int(Value::Type::Number) << QVariant(9007199254740992.0);
    QTest::newRow("beyond 2^53") << int(Value::Type::Number) << QVariant(1e300);
    QTest::newRow("fraction") << int(Value::Type::Number) << QVariant(296.838);
    QTest::newRow("infinity") << int(Value::Type::Number) << QVariant(double(INFINITY));
    QTest::newRow("nan") << int(Value::Type::Number) << QVariant(double(NAN));
    QTest::newRow("empty text") << int(Value::Type::Text) << QVariant(QString(""));
    QTest::newRow("text") << int(Value::Type::Text) << QVariant(QStringLiteral("2019-3-5 9:7:2"));
    QTest::newRow("chinese text") << int(Value::Type::Text)
                                  << QVariant(QStringLiteral("闯关失败，再接再厉!"));
    QTest::newRow("xml") << int(Value::Type::Xml)
                         << QVariant(
                                QStringLiteral("<?xml version=\"1.0\"?><language-APP><cn><exam><gg>完成</gg>"
                                               "</exam><game><g>1.&#10;2.</g></game></cn></language-APP>"));
    QTest::newRow("xml that looks like text") << int(Value::Type::Xml) << QVariant(QStringLiteral("plain"));
}

void TstStore::valuesRoundTrip() {
    QFETCH(int, kind);
    QFETCH(QVariant, input);
    const auto type = Value::Type(kind);
    Value v;
    switch (type) {
    case Value::Type::Bool:
        v = Value(input.toBool());
        break;
    case Value::Type::Number:
        v = Value(input.toDouble());
        break;
    case Value::Type::Text:
        v = Value(input.toString());
        break;
    case Value::Type::Xml:
        v = Value::xml(input.toString());
        break;
    default:
        break;
    }
    {
        Store s(path());
        s.setProperty("key", v);
        auto o = Object::create();
        o->set("field", v);
        s.setProperty("holder", o);
        QVERIFY(s.save());
    }
    Store s(path());
    for (const Value& back : {s.getProperty("key"), s.getProperty("holder").toObject()->get("field")}) {
        QCOMPARE(int(back.type()), kind);
        if (type == Value::Type::Number && std::isnan(v.toNumber())) {
            QVERIFY(std::isnan(back.toNumber()));
        } else {
            QVERIFY(back == v);
            if (type == Value::Type::Number)
                QCOMPARE(std::signbit(back.toNumber()), std::signbit(v.toNumber()));
        }
    }
    QVERIFY(s.hasProperty("key"));
}

void TstStore::failedSaveKeepsLastCommitAndRetries_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("key write fails") << "BEFORE INSERT ON keys";
    QTest::newRow("node write fails") << "BEFORE INSERT ON nodes";
    QTest::newRow("reference count fails") << "BEFORE UPDATE OF refs ON nodes";
    QTest::newRow("row removal fails") << "BEFORE DELETE ON nodes";
}

void TstStore::failedSaveKeepsLastCommitAndRetries() {
    QFETCH(QString, trigger);
    Store s(path());
    putLesson(s);
    QVERIFY(s.save());
    Db db(path());
    QVERIFY(db.exec("CREATE TRIGGER refuse " + trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    // One change of every kind: a key, an edit in place, a new record, a removed subtree.
    const ObjectPtr l = s.getProperty("lesson").toObject();
    const ArrayPtr m = l->get("msArray").toArray();
    s.setProperty("title", "new");
    m->at(0).toObject()->set("isLoad", true);
    m->append(line("d"));
    l->set("extra", Value());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("store: save failed"));
    QVERIFY(!s.save());
    {
        Store other(path()); // the file still holds the last save
        QCOMPARE(other.getProperty("title").toText(), QStringLiteral("old"));
        QCOMPARE(other.nodeCount(), 8);
        QVERIFY(!other.getProperty("queue").toArray()->at(0).toObject()->has("isLoad"));
    }
    CHECK_FILE(path());

    QVERIFY(db.exec("DROP TRIGGER refuse"));
    QVERIFY(s.save());      // everything again
    auto later = line("e"); // and the store goes on normally
    m->append(later);
    QVERIFY(s.save());
    CHECK_FILE(path());

    Store other(path());
    QCOMPARE(other.getProperty("title").toText(), QStringLiteral("new"));
    const ObjectPtr l2 = other.getProperty("lesson").toObject();
    const ArrayPtr m2 = l2->get("msArray").toArray();
    QCOMPARE(m2->size(), 4);
    QVERIFY(m2->at(0).toObject()->flag("isLoad"));
    QCOMPARE(other.getProperty("queue").toArray()->at(0).toObject(), m2->at(0).toObject());
    QCOMPARE(m2->at(2).toObject()->text("eSub"), QStringLiteral("d"));
    QCOMPARE(m2->at(3).toObject()->text("eSub"), QStringLiteral("e"));
    QVERIFY(l2->get("extra").isNull());
    QCOMPARE(other.nodeCount(), 7); // L, M, line1, line2, d, e, Q
}

void TstStore::killedWriterLeavesLastCommittedSave_data() {
    QTest::addColumn<bool>("insideSaves"); // the writer kills itself during a save; else this test kills it
    QTest::newRow("killed at random moments") << false;
    QTest::newRow("killed inside saves") << true;
}

void TstStore::killedWriterLeavesLastCommittedSave() {
    QFETCH(bool, insideSaves);
    constexpr int kKills = 60;
    QElapsedTimer clock;
    clock.start();
    QRandomGenerator random(QRandomGenerator::global()->generate());
    int committed = 0;  // the counter the file holds
    int afterPrint = 0; // kills that landed between a commit and its report
    int duringSave = 0; // kills that landed after "saving N" (in the save, or just after it)
    for (int run = 0; run < kKills; ++run) {
        const quint32 seed = random.generate();
        const int linesBeforeKill = 1 + int(random.bounded(8));
        QProcess child;
        QStringList args{"--writer", path(), QString::number(seed)};
        if (insideSaves) args << QString::number(1 + int(random.bounded(8)));
        child.start(QCoreApplication::applicationFilePath(), args);
        QVERIFY(child.waitForStarted(10000));
        QByteArray out;
        if (insideSaves) {
            QVERIFY(child.waitForFinished(20000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        } else {
            while (out.count('\n') < 2 * linesBeforeKill) {
                if (!child.waitForReadyRead(20000)) break;
                out += child.readAllStandardOutput();
            }
            QVERIFY2(child.state() == QProcess::Running, "the writer stopped by itself");
            // A random moment within the next few saves: the writer runs on while this spins.
            QElapsedTimer spin;
            spin.start();
            const qint64 spinNs = qint64(random.bounded(3000)) * 1000;
            while (spin.nsecsElapsed() < spinNs) {
            }
            child.kill(); // SIGKILL
            QVERIFY(child.waitForFinished(10000));
        }
        out += child.readAllStandardOutput();
        int printed = committed; // the last counter reported saved
        const QList<QByteArray> lines = out.split('\n');
        for (const QByteArray& l : lines)
            if (!l.isEmpty() && !l.startsWith("saving")) printed = l.toInt();
        for (int i = lines.size() - 1; i >= 0; --i)
            if (!lines.at(i).isEmpty()) {
                duringSave += lines.at(i).startsWith("saving");
                break;
            }
        const QString where = QStringLiteral("run %1, seed %2, printed %3").arg(run).arg(seed).arg(printed);

        CHECK_FILE(path());
        Store s(path());
        const int counter = s.getProperty("counter").toInt();
        QVERIFY2(counter == printed || counter == printed + 1,
                 qPrintable(where + QStringLiteral(", stored %1").arg(counter)));
        afterPrint += counter == printed + 1;
        if (counter == 0) {
            // Killed inside the very first save, before its commit: nothing of it is there.
            QVERIFY2(!s.hasProperty("items") && !s.hasProperty("log"), qPrintable(where));
            QVERIFY2(s.movedAsidePath().isEmpty(), qPrintable(where));
            continue;
        }
        // The whole save is there: every item carries the counter, the buffer was written
        // with it, and the shared first item is still one record.
        const ArrayPtr items = s.getProperty("items").toArray();
        QVERIFY2(items && items->size() == kItems, qPrintable(where));
        for (int i = 0; i < items->size(); ++i)
            QVERIFY2(items->at(i).toObject()->number("gen") == counter, qPrintable(where));
        QCOMPARE(s.getProperty("first").toObject(), items->at(0).toObject());
        const QByteArray rec = s.getProperty("rec").toBytes()->data();
        QCOMPARE(rec.left(4), QByteArray::number(counter % 10000).rightJustified(4, '0'));
        QCOMPARE(rec.at(rec.size() - 1), char(counter & 0xff));
        // The grown part of the graph is the last committed one, whole, and shares the first item.
        const ArrayPtr log = s.getProperty("log").toArray();
        QVERIFY2(log && log->size() == logSizeAfter(counter), qPrintable(where));
        for (int i = 0; i < log->size(); ++i) {
            const ObjectPtr entry = log->at(i).toObject();
            const int n = counter - (log->size() - 1 - i);
            QVERIFY2(entry && entry->number("n") == n &&
                         entry->text("eSub") == QStringLiteral("log%1").arg(n),
                     qPrintable(where));
            QVERIFY2(entry->get("child").toArray()->at(1).toObject() == items->at(0).toObject(),
                     qPrintable(where));
        }
        QVERIFY2(s.movedAsidePath().isEmpty(), qPrintable(where)); // a kill never leaves a damaged file
        committed = counter;
    }
    qInfo("%d kills in %lld ms, %d saves committed; %d kills inside a save before its commit, %d after the "
          "commit before its report, %d between saves",
          kKills, clock.elapsed(), committed, duringSave - afterPrint, afterPrint, kKills - duringSave);
    QVERIFY(committed >= kKills);
}

void TstStore::brokenFileIsMovedAside_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("garbage bytes") << "garbage";
    QTest::newRow("store truncated to half") << "truncated";
    QTest::newRow("garbage with a stray log beside it") << "garbageWithWal";
}

void TstStore::brokenFileIsMovedAside() {
    QFETCH(QString, damage);
    QByteArray broken;
    if (damage.startsWith("garbage")) {
        broken = randomBytes(20000, 4);
    } else {
        {
            Store s(path());
            for (int i = 0; i < 200; ++i)
                s.setProperty(QString::number(i), Array::of({Value(line(QString::number(i)))}));
            s.setProperty("rec", ByteBuffer::create(randomBytes(200000, 5)));
            QVERIFY(s.save());
        } // closing folds the log into the file
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        broken = f.readAll();
        broken.truncate(broken.size() / 2);
    }
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
    }
    const QByteArray strayLog = randomBytes(5000, 6);
    if (damage == "garbageWithWal") {
        QFile wal(path() + "-wal");
        QVERIFY(wal.open(QIODevice::WriteOnly));
        wal.write(strayLog);
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable store moved aside"));
    {
        Store s(path());
        QVERIFY(s.isOpen());
        const QString aside = s.movedAsidePath();
        QVERIFY(!aside.isEmpty());
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), broken); // kept as it was
        if (damage == "garbageWithWal") {
            QFile keptLog(aside + "-wal");
            QVERIFY(keptLog.open(QIODevice::ReadOnly));
            QCOMPARE(keptLog.readAll(), strayLog);
        }
        QVERIFY(s.keys().isEmpty());
        s.setProperty("newVersion", true);
        s.setProperty("list", Array::of({Value(line("a"))}));
        QVERIFY(s.save());
    }
    Store s(path());
    QVERIFY(s.movedAsidePath().isEmpty()); // the new store is a good one
    QVERIFY(s.getProperty("newVersion").toBool());
    QCOMPARE(s.getProperty("list").toArray()->at(0).toObject()->text("eSub"), QStringLiteral("a"));
    CHECK_FILE(path());
}

void TstStore::damagedStoreKeepsWhatCanBeRead_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("absent"); // keys that no longer read back (beside those of a damaged page)
    QTest::addColumn<bool>("movedAside");
    const QStringList logged = QStringList{"loginTime"} + unitKeys(); // the saves only the log holds
    QTest::newRow("value bytes 65 01") << "value" << QStringList{"unit3"} << true;
    QTest::newRow("node bytes 65 01") << "node" << QStringList{"unit3"} << true;
    QTest::newRow("node row missing") << "missingNode" << QStringList{"unit3"} << true;
    QTest::newRow("index page") << "indexPage" << QStringList{} << true;
    QTest::newRow("node page") << "nodePage" << QStringList{} << true;
    QTest::newRow("log header") << "logHeader" << logged << true;
    QTest::newRow("log zeroed") << "logZeroed" << logged << true;
    QTest::newRow("log cut") << "logCut" << unitKeys() << true;
    QTest::newRow("log removed") << "logRemoved" << logged << false;
}

void TstStore::damagedStoreKeepsWhatCanBeRead() {
    QFETCH(QString, damage);
    QFETCH(QStringList, absent);
    QFETCH(bool, movedAside);
    writeKilledStore(dir->path());
    if (QTest::currentTestFailed()) return;
    const QString log = path() + "-wal";
    if (damage == "value" || damage == "node" || damage == "missingNode") {
        Db db(path()); // folds the log into the file when it closes
        const QString inner = db.scalar("SELECT id FROM nodes WHERE instr(body, 'unit3-inner')").toString();
        const QString list = db.scalar("SELECT id FROM nodes WHERE instr(body, 'unit3-arr')").toString();
        if (damage == "value") QVERIFY(db.exec("UPDATE keys SET value = x'6501' WHERE key = 'unit3'"));
        if (damage == "node") QVERIFY(db.exec("UPDATE nodes SET body = x'6501' WHERE id = " + inner));
        if (damage == "missingNode") QVERIFY(db.exec("DELETE FROM nodes WHERE id = " + list));
    } else if (damage.endsWith("Page")) {
        qint64 pageSize = 0, page = 0, objRow = 0;
        QHash<QString, QSet<qint64>> reach;
        {
            Db db(path());
            pageSize = db.scalar("PRAGMA page_size").toLongLong();
            objRow = db.scalar("SELECT id FROM nodes WHERE instr(body, 'unit3-obj')").toLongLong();
            page = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_keys_1'")
                       .toLongLong() -
                   1;
            reach = reachByKey(db);
        }
        if (damage == "nodePage") {
            // The leaf that holds a row of unit3 (not a stale copy of it on a free page): every
            // key that reaches a row on it is lost.
            const QByteArray file = fileBytes(path());
            QSet<qint64> onPage;
            for (qsizetype at = file.indexOf("unit3-obj"); at >= 0 && !onPage.contains(objRow);
                 at = file.indexOf("unit3-obj", at + 1)) {
                page = at / pageSize;
                onPage = rowidsOnLeaf(file.mid(page * pageSize, pageSize));
            }
            QVERIFY(onPage.contains(objRow));
            for (auto it = reach.cbegin(); it != reach.cend(); ++it)
                if (it.value().intersects(onPage)) absent << it.key();
            QVERIFY(absent.contains("unit3"));
        }
        QVERIFY(page > 0);
        QVERIFY(overwrite(path(), page * pageSize, randomBytes(int(pageSize), 8)));
    } else if (damage == "logHeader") {
        QVERIFY(overwrite(log, 12, QByteArray("\x01\x02\x03\x04"))); // its checksum no longer matches
    } else if (damage == "logZeroed") {
        QVERIFY(overwrite(log, 0, QByteArray(int(QFileInfo(log).size()), '\0')));
    } else if (damage == "logCut") {
        const qint64 end = endOfFirstCommit(fileBytes(log)); // cut inside the second save
        QVERIFY(end > 0 && end < QFileInfo(log).size());
        QVERIFY(QFile::resize(log, end + 100));
    } else if (damage == "logRemoved") {
        QVERIFY(QFile::remove(log));
        QVERIFY(QFile::remove(path() + "-shm"));
    }
    const QByteArray damagedFile = fileBytes(path());
    const QByteArray damagedLog = fileBytes(log);
    QStringList kept;
    for (const QString& k : kFirstStartKeys + QStringList{"loginTime"} + unitKeys())
        if (!absent.contains(k)) kept << k;
    kept.sort();

    if (movedAside) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable store moved aside"));
    QString aside;
    {
        Store s(path());
        QVERIFY(s.isOpen());
        QStringList whole; // a damaged graph may only show when it is read
        for (const QString& k : s.keys())
            if (keyIsWhole(s, k)) whole << k;
        QCOMPARE(whole, kept);
        QCOMPARE(s.keys(), kept); // the others count as absent
        aside = s.movedAsidePath();
        QCOMPARE(!aside.isEmpty(), movedAside);
        // The store goes on: an edit in place and a new key reach the file.
        if (const ObjectPtr l = s.getProperty("lesson").toObject()) l->set("hasSee", true);
        s.setProperty("after", 1);
        QVERIFY(s.save());
    }
    CHECK_FILE(path());
    if (movedAside) {
        // The damaged file and its log are kept as they were, for a person to look at.
        QCOMPARE(fileBytes(aside), damagedFile);
        QCOMPARE(fileBytes(aside + "-wal"), damagedLog);
    }
    Store again(path());
    QVERIFY(again.movedAsidePath().isEmpty());
    QCOMPARE(again.getProperty("after").toInt(), 1);
    QStringList afterwards = kept + QStringList{"after"};
    afterwards.sort();
    QCOMPARE(again.keys(), afterwards);
    if (kept.contains("lesson")) QVERIFY(again.getProperty("lesson").toObject()->flag("hasSee"));
}

void TstStore::damageMetBySaveIsRecovered() {
    {
        Store s(path());
        putLesson(s);
        putUnits(s);
        QVERIFY(s.save());
    }
    qint64 pageSize = 0, indexPage = 0;
    {
        Db db(path());
        pageSize = db.scalar("PRAGMA page_size").toLongLong();
        indexPage = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_keys_1'")
                        .toLongLong();
    }
    Store s(path());
    QVERIFY(s.movedAsidePath().isEmpty());
    const ObjectPtr l = s.getProperty("lesson").toObject();
    const ArrayPtr m = l->get("msArray").toArray();
    const ObjectPtr line1 = m->at(0).toObject();
    // The index of the keys is damaged under the open store: the next write of a key fails.
    QVERIFY(overwrite(path(), (indexPage - 1) * pageSize, randomBytes(int(pageSize), 9)));
    const QByteArray damagedFile = fileBytes(path());
    line1->set("isLoad", true);
    m->append(line("d"));
    s.setProperty("title", "new");
    s.setProperty("loginTime", 3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable store moved aside"));
    QVERIFY(s.save());
    QVERIFY(!s.movedAsidePath().isEmpty());
    QCOMPARE(fileBytes(s.movedAsidePath()), damagedFile);
    // The live records are still the store's: later edits reach the new file too.
    QCOMPARE(s.getProperty("queue").toArray()->at(0).toObject(), line1);
    line1->set("hasSee", 1);
    QVERIFY(s.save());
    CHECK_FILE(path());

    Store again(path());
    QVERIFY(again.movedAsidePath().isEmpty());
    QCOMPARE(again.getProperty("title").toText(), QStringLiteral("new"));
    QCOMPARE(again.getProperty("loginTime").toInt(), 3);
    const ArrayPtr m2 = again.getProperty("lesson").toObject()->get("msArray").toArray();
    QCOMPARE(m2->size(), 3);
    QCOMPARE(m2->at(2).toObject()->text("eSub"), QStringLiteral("d"));
    QVERIFY(m2->at(0).toObject()->flag("isLoad") && m2->at(0).toObject()->flag("hasSee"));
    QCOMPARE(again.getProperty("queue").toArray()->at(0).toObject(), m2->at(0).toObject());
    for (int i = 0; i < kUnits; ++i)
        QVERIFY2(unitIsWhole(again, i), qPrintable(unitKey(i)));
}

void TstStore::unopenableFileIsLeftAlone() {
    // A folder where the file should be: not a broken store, so nothing is moved or removed.
    QVERIFY(QDir().mkpath(path()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("running without persistence"));
    Store s(path());
    QVERIFY(!s.isOpen());
    QVERIFY(s.movedAsidePath().isEmpty());
    QVERIFY(QFileInfo(path()).isDir());
    // The app goes on with its data in memory.
    s.setProperty("hasSure", true);
    QVERIFY(s.getProperty("hasSure").toBool());
    QVERIFY(!s.save());
}

void TstStore::readOnlyStoreNeverWrites() {
    {
        Store missing(path(), Store::Mode::ReadOnly);
        QVERIFY(!missing.isOpen());
        QVERIFY(!QFile::exists(path())); // not created
    }
    {
        Store s(path());
        putLesson(s);
        QVERIFY(s.save());
    }
    QFile f(path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    {
        Store s(path(), Store::Mode::ReadOnly);
        QVERIFY(s.isOpen() && s.isReadOnly());
        const ObjectPtr l = s.getProperty("lesson").toObject();
        QCOMPARE(l->get("msArray").toArray()->at(0).toObject(),
                 s.getProperty("queue").toArray()->at(0).toObject());
        l->set("hasSee", true);
        s.setProperty("title", "new");
        QVERIFY(!s.save());
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    f.close();

    // A broken file stays where it is.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(randomBytes(4096, 7));
    f.close();
    Store s(path(), Store::Mode::ReadOnly);
    QVERIFY(!s.isOpen());
    QVERIFY(s.movedAsidePath().isEmpty());
    QCOMPARE(QFileInfo(path()).size(), 4096);
}

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], "--check-shared") == 0)
        return childCheckShared(QString::fromLocal8Bit(argv[2]));
    if (argc >= 4 && qstrcmp(argv[1], "--writer") == 0)
        return childWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toUInt(),
                           argc >= 5 ? QByteArray(argv[4]).toInt() : 0);
    QCoreApplication app(argc, argv);
    TstStore t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_store.moc"

// Saves that grow the log past its limit are copied into the main file while the store stays
// open and saving, not only when it closes.
void TstStore::growingLogIsFoldedIntoTheMainFile() {
    Store s(path());
    const int saves = 120, bytes = 9000; // about four pages a save
    for (int i = 0; i < saves; ++i) {
        s.setProperty(QStringLiteral("k%1").arg(i), QString(bytes, QChar('a' + i % 26)));
        QVERIFY(s.save());
    }
    QVERIFY(QFileInfo(path() + "-wal").size() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path()).size() > qint64(saves / 2) * bytes, 20000);
    // The store goes on saving as before.
    s.setProperty("after", 1);
    QVERIFY(s.save());
}
