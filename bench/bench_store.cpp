// Cost of Store::save() after one changed record, in a store of 5,000 records and ten 1 MB
// byte buffers, against a bare SQLite one-row upsert and commit with the same pragmas (WAL,
// synchronous=NORMAL) on a file of the same size. Targets: the store's median at most 3x the
// bare median, and under 5 ms.
//
// Each benchmark reports "median_us", the median of its single iterations; the run ends with
// a summary line comparing them.
#include "core/Store.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr int kLists = 50;
constexpr int kPerList = 100;
constexpr int kBuffers = 10;
constexpr int kBufferSize = 1 << 20;

QByteArray randomBytes(int n, quint32 seed) {
    QRandomGenerator g(seed);
    QByteArray b(n, Qt::Uninitialized);
    g.fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

ObjectPtr record(int list, int i) {
    auto o = Object::create();
    o->set("eSub", QStringLiteral("Bonjour %1-%2").arg(list).arg(i));
    o->set("cSub", QStringLiteral("你好"));
    o->set("mp3", QStringLiteral("l%1/%2.mp3").arg(list).arg(i));
    o->set("isLoad", false);
    o->set("n", i);
    return o;
}

// A store on disk, reopened so that it starts as the app finds it at launch, with every list
// read (the records are live objects the screens hold).
struct StoreFixture {
    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    std::vector<ObjectPtr> records;

    StoreFixture(int lists, int perList, int buffers) {
        const QString path = dir.filePath("store.sqlite");
        {
            Store s(path);
            for (int l = 0; l < lists; ++l) {
                auto a = Array::create();
                for (int i = 0; i < perList; ++i)
                    a->append(record(l, i));
                s.setProperty(QStringLiteral("%1msArray").arg(l), a);
            }
            for (int b = 0; b < buffers; ++b)
                s.setProperty(QStringLiteral("record%1").arg(b),
                              ByteBuffer::create(randomBytes(kBufferSize, b)));
            s.save();
        }
        store = std::make_unique<Store>(path);
        for (const QString& key : store->keys())
            if (const ArrayPtr a = store->getProperty(key).toArray())
                for (const Value& v : a->items())
                    records.push_back(v.toObject());
    }
};

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double g_storeMedianUs = 0;
double g_baselineMedianUs = 0;

template <class F> double timeIterations(benchmark::State& state, F&& body) {
    std::vector<double> times;
    times.reserve(4096);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        body();
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const double median = medianOf(times);
    state.counters["median_us"] = median;
    return median;
}

// Built once: the benchmark functions run several times while the library sizes the runs.
StoreFixture& fixture(bool full) {
    static StoreFixture fullStore(kLists, kPerList, kBuffers);
    static StoreFixture tinyStore(1, 1, 0);
    return full ? fullStore : tinyStore;
}

// range(0) = 1: the full store (5,000 records, ten 1 MB buffers); 0: one list of one record.
void BM_StoreSaveOneChange(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    StoreFixture& f = fixture(full);
    static int n = 0;
    const double median = timeIterations(state, [&] {
        // A different record each time, with a value it never had.
        ObjectPtr& r = f.records[size_t(n) % f.records.size()];
        r->set("hasSee", ++n);
        if (!f.store->save()) state.SkipWithError("save failed");
    });
    if (full) g_storeMedianUs = median;
}
BENCHMARK(BM_StoreSaveOneChange)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The floor: one prepared upsert of a small row and its commit, on a file of the same size.
void BM_SqliteUpsertBaseline(benchmark::State& state) {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open_v2(dir.filePath("bare.sqlite").toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(
        db, "CREATE TABLE nodes(id INTEGER PRIMARY KEY, refs INTEGER NOT NULL DEFAULT 0, body BLOB NOT NULL)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO nodes(id, refs, body) VALUES(?1, 1, ?2) ON CONFLICT(id) DO UPDATE SET "
                       "body = excluded.body",
                       -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr);
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
    sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
    auto upsert = [&](qint64 id, const QByteArray& body) {
        sqlite3_bind_int64(put, 1, id);
        sqlite3_bind_blob(put, 2, body.constData(), int(body.size()), SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
    };
    // Same size as the store: 5,000 small rows and ten 1 MB rows.
    const QByteArray small(90, 's');
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 1; i <= kLists * kPerList; ++i)
        upsert(i, small);
    for (int b = 0; b < kBuffers; ++b)
        upsert(100000 + b, randomBytes(kBufferSize, b));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

    int n = 0;
    g_baselineMedianUs = timeIterations(state, [&] {
        QByteArray body = small;
        body[0] = char(++n);
        sqlite3_step(begin);
        sqlite3_reset(begin);
        upsert(1 + n % (kLists * kPerList), body);
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(commit);
    });
    for (sqlite3_stmt* st : {put, begin, commit})
        sqlite3_finalize(st);
    sqlite3_close_v2(db);
}
BENCHMARK(BM_SqliteUpsertBaseline)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// For the record: opening the full store and reading every key (what a launch costs).
void BM_StoreOpenAndReadAll(benchmark::State& state) {
    StoreFixture f(kLists, kPerList, kBuffers);
    const QString path = f.store->filePath();
    f.records.clear();
    f.store.reset();
    timeIterations(state, [&] {
        Store s(path);
        for (const QString& key : s.keys())
            benchmark::DoNotOptimize(s.getProperty(key));
    });
}
BENCHMARK(BM_StoreOpenAndReadAll)->Unit(benchmark::kMillisecond);
// The open check alone (SQLite's quick check of every page, as the store runs it before it
// opens a file), and the whole open without reading any value: range(0) = 1 the full store,
// 0 the store of one record.
void BM_StoreOpenCheck(benchmark::State& state) {
    StoreFixture& f = fixture(state.range(0) == 1);
    const QByteArray path = f.store->filePath().toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    timeIterations(state, [&] {
        if (sqlite3_exec(db, "PRAGMA quick_check(1)", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("quick_check failed");
    });
    sqlite3_close_v2(db);
}
BENCHMARK(BM_StoreOpenCheck)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_StoreOpen(benchmark::State& state) {
    StoreFixture& f = fixture(state.range(0) == 1);
    const QString path = f.store->filePath();
    timeIterations(state, [&] { benchmark::DoNotOptimize(Store(path).keys()); });
}
BENCHMARK(BM_StoreOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- the save after each downloaded file ---------------------------------------------------
// What the media queue saves after every file it fetched: the file's line marked loaded, the
// line taken off the lesson's queue array, and the two bookkeeping keys (files done, the
// queue) set again; in the full store, with a lesson of 200 lines. The floor writes the same
// rows by hand with bare SQLite in one transaction: the line's row, the queue's row, the two
// key rows. The two run in turn (which goes first alternates); reported for each side: the
// median and the 99th percentile, and the ratio of the medians.

constexpr int kLessonLines = 200;

double percentileOf(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - 1);
    return v[i];
}

struct LessonSaves {
    StoreFixture& f;
    std::vector<ObjectPtr> lines;
    ArrayPtr queue;
    int have = 0;

    explicit LessonSaves(StoreFixture& fixture) : f(fixture) {
        auto all = Array::create();
        for (int i = 0; i < kLessonLines; ++i) {
            lines.push_back(record(9000, i));
            all->append(lines.back());
        }
        f.store->setProperty("LessonmsArray", all);
        refill();
    }
    // A new queue of every line, not loaded (outside the timing).
    void refill() {
        queue = Array::create();
        for (const ObjectPtr& l : lines) {
            l->set("isLoad", false);
            queue->append(l);
        }
        have = 0;
        f.store->setProperty("LessonhaveDownLoadNum", have);
        f.store->setProperty("Lessonmp3Array", queue);
        f.store->save();
    }
    bool saveOne() {
        if (ObjectPtr o = queue->at(0).toObject()) o->set("isLoad", true);
        queue->removeAt(0);
        f.store->setProperty("LessonhaveDownLoadNum", ++have);
        f.store->setProperty("Lessonmp3Array", queue);
        return f.store->save();
    }
};

struct BareRows {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* putNode = nullptr;
    sqlite3_stmt* putKey = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    int n = 0;

    BareRows() {
        sqlite3_open_v2(dir.filePath("bare.sqlite").toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "CREATE TABLE nodes(id INTEGER PRIMARY KEY, refs INTEGER NOT NULL DEFAULT 0, body BLOB "
                     "NOT NULL); CREATE TABLE keys(key TEXT PRIMARY KEY, value BLOB)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db,
                           "INSERT INTO nodes(id, refs, body) VALUES(?1, 1, ?2) ON CONFLICT(id) DO UPDATE "
                           "SET body = excluded.body",
                           -1, SQLITE_PREPARE_PERSISTENT, &putNode, nullptr);
        sqlite3_prepare_v3(db,
                           "INSERT INTO keys(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                           "value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &putKey, nullptr);
        sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
        sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
        // As large as the full store: 5,000 small rows, ten 1 MB rows and the lesson.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const QByteArray small(90, 's');
        for (int i = 1; i <= kLists * kPerList + kLessonLines; ++i)
            node(i, small);
        for (int b = 0; b < kBuffers; ++b)
            node(100000 + b, randomBytes(kBufferSize, b));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~BareRows() {
        for (sqlite3_stmt* st : {putNode, putKey, begin, commit})
            sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    void node(qint64 id, const QByteArray& body) {
        sqlite3_bind_int64(putNode, 1, id);
        sqlite3_bind_blob(putNode, 2, body.constData(), int(body.size()), SQLITE_STATIC);
        sqlite3_step(putNode);
        sqlite3_reset(putNode);
    }
    void key(const char* name, const QByteArray& value) {
        sqlite3_bind_text(putKey, 1, name, -1, SQLITE_STATIC);
        sqlite3_bind_blob(putKey, 2, value.constData(), int(value.size()), SQLITE_STATIC);
        sqlite3_step(putKey);
        sqlite3_reset(putKey);
    }
    // The line's row, the queue's row (a node id per line left), the two keys.
    bool saveOne() {
        ++n;
        QByteArray line(90, 'l');
        line[0] = char(n);
        const QByteArray queueRow(4 * (kLessonLines - n % kLessonLines), 'q');
        sqlite3_step(begin);
        sqlite3_reset(begin);
        node(kLists * kPerList + 1 + n % kLessonLines, line);
        node(kLists * kPerList + kLessonLines + 1, queueRow);
        key("LessonhaveDownLoadNum", QByteArray::number(n));
        key("Lessonmp3Array", QByteArray("\xd9\x9c\x40") + QByteArray::number(n));
        const bool ok = sqlite3_step(commit) == SQLITE_DONE;
        sqlite3_reset(commit);
        return ok;
    }
};

void BM_SaveAfterDownloadedFile(benchmark::State& state) {
    LessonSaves lesson(fixture(true));
    BareRows bare;
    std::vector<double> store, floor;
    auto timed = [](auto&& body, std::vector<double>& out) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = body();
        out.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        return ok;
    };
    for (auto _ : state) {
        if (lesson.queue->isEmpty()) {
            state.PauseTiming();
            lesson.refill();
            state.ResumeTiming();
        }
        const bool storeFirst = store.size() % 2 == 0;
        bool ok = true;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == storeFirst)
                ok = timed([&] { return lesson.saveOne(); }, store) && ok;
            else
                ok = timed([&] { return bare.saveOne(); }, floor) && ok;
        }
        if (!ok) state.SkipWithError("a save failed");
    }
    state.counters["store_median_us"] = medianOf(store);
    state.counters["store_p99_us"] = percentileOf(store, 0.99);
    state.counters["bare_median_us"] = medianOf(floor);
    state.counters["bare_p99_us"] = percentileOf(floor, 0.99);
    state.counters["ratio"] = medianOf(floor) > 0 ? medianOf(store) / medianOf(floor) : 0;
}
BENCHMARK(BM_SaveAfterDownloadedFile)->Unit(benchmark::kMicrosecond)->Iterations(2000);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_storeMedianUs > 0 && g_baselineMedianUs > 0) {
        const double ratio = g_storeMedianUs / g_baselineMedianUs;
        std::printf("save after one change: store median %.1f us, bare SQLite median %.1f us, ratio %.2f "
                    "(targets: ratio <= 3, under 5000 us): %s\n",
                    g_storeMedianUs, g_baselineMedianUs, ratio,
                    ratio <= 3.0 && g_storeMedianUs < 5000 ? "met" : "MISSED");
    }
    return 0;
}
