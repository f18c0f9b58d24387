// The store-dump tool, run as a person would: what it prints for each kind of value, shared
// records and rings, its exit codes, and that it leaves the store as it found it.
#include "core/Store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <sqlite3.h>

namespace {
// The build folder comes from the environment. If the variable is unset the path starts at /tools,
// and initTestCase() then fails with that path as its message unless a file exists there.
QString toolPath() {
    return QString::fromLocal8Bit(qgetenv("PARLINO_BUILD_DIR")) +
           QStringLiteral("/tools/store-dump/store-dump");
}

struct Run {
    // Stays -1 unless the tool ends normally, so a failed start, a timeout or a crash cannot pass
    // for one of the expected codes 0 to 4.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList& args) {
    QProcess p;
    p.start(toolPath(), args);
    Run r;
    // waitForFinished() returns false both when the program did not start and when 30 seconds run
    // out. The result then has empty output, and the QProcess destructor kills a tool that is
    // still running.
    if (!p.waitForFinished(30000)) return r;
    // After a crash exitCode() has no meaning, so -1 is reported, but the output collected so far
    // is still returned for the failure message.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Returns an empty array if the file cannot be opened, which no SHA-256 hash of 32 bytes can
// equal.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

// The tests that need a real store build it in a temporary folder of their own, let the Store go
// out of scope, and only then hash the file and run the tool as a separate process. Comparing the
// hash again afterwards shows that the tool changed nothing. initTestCase() runs first, and if the
// tool is absent Qt Test skips the rest.
class TstStoreDump : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(QFile::exists(toolPath()), qPrintable(toolPath())); }
    void printsEveryKindOfValue();
    void compactIsOneLine();
    void damagedValuesAreLeftOut();
    void exitCodes_data();
    void exitCodes();
    void helpDescribesTheForm();
};

void TstStoreDump::printsEveryKindOfValue() {
    QTemporaryDir dir;
    const QString file = dir.filePath("store.sqlite");
    qint64 ringId = 0;
    QByteArray bytes;
    // One hundred bytes exceed the 64 that are printed. The values wrap past 255, so i = 37 gives
    // 259, stored as 3.
    for (int i = 0; i < 100; ++i)
        bytes.append(char(i * 7));
    {
        // The Store lives only inside these braces, so it is destroyed before the file is hashed
        // and read by the tool.
        Store s(file);
        auto rec = Object::create();
        // Quotes, a line break, a tab, a backslash and non-ASCII letters each have to survive JSON
        // escaping; the parsed text is compared with this one below.
        rec->set("eSub", QStringLiteral("C'est \"là\"\n完成\t\\"));
        rec->set("level", 3);
        rec->set("isLoad", true);
        rec->set("img", Value());
        rec->set("doc", Value::xml("<a>1</a>"));
        // The same record appears twice here and once more under a_rec, so three places share one
        // node.
        s.setProperty("b_list", Array::of({Value(rec), Value(rec), 1.5, "t", Value(Array::create())}));
        s.setProperty("a_rec", rec);
        auto a = Object::create();
        auto b = Object::create();
        a->set("eSub", "a");
        a->set("next", b);
        b->set("eSub", "b");
        // Closes the ring: a leads to b and b back to a.
        b->set("next", a);
        s.setProperty("ring", a);
        s.setProperty("rec", ByteBuffer::create(bytes));
        s.setProperty("small", ByteBuffer::create("abc"));
        s.setProperty("num", 1e15);
        s.setProperty("negative", -42);
        s.setProperty("fraction", 0.1);
        s.setProperty("nan", double(NAN));
        s.setProperty("xml", Value::xml("<language-APP><cn/></language-APP>"));
        s.setProperty("empty", Object::create());
        QVERIFY(s.save());
        // Read after save(), since this id must match the one the tool finds in the file.
        ringId = a->storeId();
        // Opens the ring in memory only after it was saved; the output is still expected to show
        // it complete.
        a->remove("next");
    }
    const QByteArray before = fileHash(file);

    const Run r = runTool({"--data-dir", dir.path()});
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + "\n" + r.out));
    const QJsonObject top = doc.object();

    // Keys in order.
    const QStringList keys{"a_rec", "b_list", "empty", "fraction", "nan", "negative",
                           "num",   "rec",    "ring",  "small",    "xml"};
    // QJsonObject sorts its keys itself, so this proves which keys exist but not the order in
    // which they were printed. The loop below checks that in the raw text.
    QCOMPARE(top.keys(), keys);
    // Starting at -1 makes a missing first key fail too, because indexOf() then returns -1, which
    // is not greater. Each search begins at the start of the output, so a top-level key must not
    // share its name with a field printed earlier.
    qsizetype last = -1;
    for (const QString& k : keys) {
        const qsizetype at = r.out.indexOf("\"" + k.toUtf8() + "\":");
        QVERIFY2(at > last, qPrintable(k));
        last = at;
    }

    // A shared record in full at every place.
    const QJsonObject rec = top.value("a_rec").toObject();
    QCOMPARE(rec.value("eSub").toString(), QStringLiteral("C'est \"là\"\n完成\t\\"));
    QCOMPARE(rec.value("level").toInteger(), 3);
    QCOMPARE(rec.value("isLoad").toBool(), true);
    QVERIFY(rec.value("img").isNull());
    QCOMPARE(rec.value("doc").toString(), QStringLiteral("<a>1</a>"));
    const QJsonArray list = top.value("b_list").toArray();
    QCOMPARE(list.size(), 5);
    QCOMPARE(list.at(0).toObject(), rec);
    QCOMPARE(list.at(1).toObject(), rec);
    QCOMPARE(list.at(2).toDouble(), 1.5);
    QCOMPARE(list.at(3).toString(), QStringLiteral("t"));
    QVERIFY(list.at(4).isArray());
    QVERIFY(top.value("empty").isObject());

    // Numbers.
    QVERIFY(r.out.contains("\"num\": 1000000000000000"));
    QVERIFY(r.out.contains("\"negative\": -42"));
    // The line break directly after the 3 rules out both "3.0" and a following comma. So level is
    // printed as the last field, although it was set second, which fits fields sorted by name.
    QVERIFY(r.out.contains("\"level\": 3\n"));
    QCOMPARE(top.value("fraction").toDouble(), 0.1);
    // JSON has no literal for NaN, so it is expected as a string.
    QCOMPARE(top.value("nan").toString(), QStringLiteral("NaN"));

    // XML as its text; byte buffers as length and the first 64 bytes.
    QCOMPARE(top.value("xml").toString(), QStringLiteral("<language-APP><cn/></language-APP>"));
    const QJsonObject big = top.value("rec").toObject();
    // The length is that of the whole buffer, 100, while base64 covers only the first 64 bytes.
    QCOMPARE(big.value("bytes").toInteger(), 100);
    QCOMPARE(QByteArray::fromBase64(big.value("base64").toString().toLatin1()), bytes.left(64));
    QCOMPARE(big.value("truncated").toBool(), true);
    const QJsonObject small = top.value("small").toObject();
    QCOMPARE(small.value("bytes").toInteger(), 3);
    QCOMPARE(small.value("base64").toString(), QStringLiteral("YWJj"));
    // For a buffer shown whole the field is absent, not false.
    QVERIFY(!small.contains("truncated"));

    // A ring ends at the node already being printed.
    const QJsonObject ring = top.value("ring").toObject();
    QCOMPARE(ring.value("eSub").toString(), QStringLiteral("a"));
    const QJsonObject next = ring.value("next").toObject();
    QCOMPARE(next.value("eSub").toString(), QStringLiteral("b"));
    // Printing goes from a to b and meets a again while a is still open, so a reference with a's
    // id stands in its place. Shared records that form no ring, as in b_list, are repeated in full
    // instead.
    QCOMPARE(next.value("next").toObject(), (QJsonObject{{"$ref", ringId}}));

    // Nothing was written, created or moved.
    QCOMPARE(fileHash(file), before);
    QCOMPARE(QDir(dir.path()).entryList({"*.broken*"}, QDir::Files), QStringList());
    // Opened only after the hash was compared, so this Store cannot affect that check.
    Store again(file);
    QCOMPARE(again.keys(), keys);
}

void TstStoreDump::compactIsOneLine() {
    QTemporaryDir dir;
    {
        Store s(dir.filePath("store.sqlite"));
        // Set in the order b, a, while the output must start with a.
        s.setProperty("b", Array::of({1, 2}));
        s.setProperty("a", "x");
        QVERIFY(s.save());
    }
    const Run r = runTool({"--data-dir", dir.path(), "--compact"});
    QCOMPARE(r.exitCode, 0);
    // An exact comparison: no spaces, and no line break at the end either.
    QCOMPARE(r.out, QByteArray("{\"a\":\"x\",\"b\":[1,2]}"));
}

void TstStoreDump::damagedValuesAreLeftOut() {
    QTemporaryDir dir;
    const QString file = dir.filePath("store.sqlite");
    qint64 cInner = 0, dInner = 0;
    {
        Store s(file);
        s.setProperty("a", "fine");
        s.setProperty("b", "bytes that will not decode");
        const auto c = Object::create(), d = Object::create();
        // The object sits inside an array so that the key and the array's own row stay intact and
        // only the row one level down is damaged.
        s.setProperty("c", Array::of({Value(c)}));
        s.setProperty("d", Array::of({Value(d)}));
        QVERIFY(s.save());
        // The ids are taken after save() because the SQL below addresses the rows by them.
        cInner = c->storeId();
        dInner = d->storeId();
    }
    {
        // b: a text of five bytes holding one; c: an inner row that does not decode; d: an inner
        // row that is not there.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        // The first number replaces %1, the row of c's object to overwrite, and the second %2, the
        // row of d's object to delete. One sqlite3_exec() call runs all three statements.
        const QByteArray damage = QStringLiteral("UPDATE keys SET value = x'6501' WHERE key = 'b';"
                                                 "UPDATE nodes SET body = x'6501' WHERE id = %1;"
                                                 "DELETE FROM nodes WHERE id = %2;")
                                      .arg(cInner)
                                      .arg(dInner)
                                      .toUtf8();
        QCOMPARE(sqlite3_exec(db, damage.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Hashed after the damage is done and the connection closed, so any later difference would
    // come from the tool.
    const QByteArray before = fileHash(file);
    const Run r = runTool({"--data-dir", dir.path(), "--compact"});
    // Damage does not stop the dump: the readable key is still printed, and code 4 reports that
    // something was left out. For c and d the whole key goes, not just the inner object.
    QCOMPARE(r.exitCode, 4);
    QCOMPARE(r.out, QByteArray("{\"a\":\"fine\"}"));
    QVERIFY2(r.err.contains("damaged values left out: b, c, d"), r.err.constData());
    QCOMPARE(fileHash(file), before); // the tool still moves and mends nothing
    QCOMPARE(QDir(dir.path()).entryList({"*.broken*"}, QDir::Files), QStringList());
}

// The setup word selects a branch in exitCodes(), and message is a part of the expected error
// text. A word without a branch there behaves like "empty".
void TstStoreDump::exitCodes_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty folder") << "empty" << 2 << "no store";
    QTest::newRow("missing folder") << "missing" << 2 << "no store";
    QTest::newRow("not a store") << "garbage" << 3 << "not a readable store";
    QTest::newRow("no folder given") << "noArgument" << 1 << "--data-dir";
}

void TstStoreDump::exitCodes() {
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString dataDir = dir.path();
    const QString file = dir.filePath("store.sqlite");
    QByteArray garbage(3000, 'g');
    if (setup == "missing") dataDir = dir.filePath("nothing/here");
    // The file object ends with this block, which closes it and writes out its buffer before the
    // tool starts.
    if (setup == "garbage") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    const Run r = runTool(setup == "noArgument" ? QStringList{} : QStringList{"--data-dir", dataDir});
    QCOMPARE(r.exitCode, code);
    QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
    // On each of these failures standard output stays empty, so a caller never receives partial
    // JSON.
    QVERIFY(r.out.isEmpty());
    if (setup == "garbage") { // left where it was, as it was
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), garbage);
        QCOMPARE(QDir(dir.path()).entryList({"*.broken*"}, QDir::Files), QStringList());
    } else if (setup != "noArgument") {
        QVERIFY(!QFile::exists(file)); // no store was created
    }
}

void TstStoreDump::helpDescribesTheForm() {
    const Run r = runTool({"--help"});
    QCOMPARE(r.exitCode, 0);
    // Help must work without a data folder and go to standard output. The word itself is the
    // failure message, so a failed check names what is absent.
    for (const char* word : {"--data-dir", "base64", "$ref", "read-only", "Exit codes"})
        QVERIFY2(r.out.contains(word), word);
}

QTEST_GUILESS_MAIN(TstStoreDump)
#include "tst_storedump.moc"
