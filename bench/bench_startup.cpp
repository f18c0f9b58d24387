// Process start to the first frame of the home view, offscreen, against the floor any Qt
// Widgets program pays: a minimal window of the same size that quits after its first paint
// (startup_window). The two run in turn, one pair per iteration, so that both see the same
// machine. Cases: the first start (an empty data folder) and a second start over the store
// the first one left.
//
// Two spans per process: from its start to its exit (app_ms, window_ms: what a script that
// waits for it sees), and from its start to its first frame (app_frame_ms, window_frame_ms:
// what the learner waits for; both print the steady clock when their first frame is painted).
// Reported: the medians, and the medians of the pairs' ratios (ratio, frame_ratio).
//
// PARLINO_APP_BASELINE=<another build of the app> runs that build too, in the same turns over
// its own data folders, and reports its figures beside (base_*), so that a change is measured
// against the code before it in one run.
// Run: build/bench/bench_startup
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {
QString besideThis(const char* env, const QString& relative) {
    const QByteArray given = qgetenv(env);
    return given.isEmpty() ? QCoreApplication::applicationDirPath() + relative
                           : QString::fromLocal8Bit(given);
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Span {
    double toExit = -1;  // seconds; negative when the process failed
    double toFrame = -1; // seconds; negative when it printed no stamp
    bool ok() const { return toExit >= 0 && toFrame >= 0; }
};

Span runOnce(const QString& program, const QStringList& args, const QString& dataDir) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("PARLINO_DATA_DIR", dataDir);
    e.insert("PARLINO_SWITCH_URL", ""); // no network in the measurement
    p.setProcessEnvironment(e);
    p.setStandardErrorFile(QProcess::nullDevice());
    const double started = steadySeconds();
    p.start(program, args);
    const bool finished = p.waitForFinished(30000);
    const double ended = steadySeconds();
    Span s;
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return s;
    s.toExit = ended - started;
    static const QRegularExpression stamp(QStringLiteral("first frame at (\\d+)"));
    const QRegularExpressionMatch m = stamp.match(QString::fromLocal8Bit(p.readAllStandardOutput()));
    if (m.hasMatch()) s.toFrame = m.captured(1).toLongLong() / 1e9 - started;
    return s;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// The figures of one program against the window, pair by pair.
struct Side {
    QString program;
    QTemporaryDir kept; // the store of the second starts
    std::vector<double> exits, frames, ratios, frameRatios;

    void add(const Span& s, const Span& window) {
        exits.push_back(s.toExit);
        frames.push_back(s.toFrame);
        ratios.push_back(s.toExit / window.toExit);
        frameRatios.push_back(s.toFrame / window.toFrame);
    }
    void report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "app_ms"] = median(exits) * 1e3;
        state.counters[prefix + "app_frame_ms"] = median(frames) * 1e3;
        state.counters[prefix + "ratio"] = median(ratios);
        state.counters[prefix + "frame_ratio"] = median(frameRatios);
    }
};

void startPairs(benchmark::State& state, bool overAStore) {
    const QString window = besideThis("PARLINO_STARTUP_WINDOW", "/startup_window");
    std::vector<std::unique_ptr<Side>> sides;
    sides.push_back(std::make_unique<Side>());
    sides.back()->program = besideThis("PARLINO_APP", "/../src/app/parlino");
    if (const QByteArray base = qgetenv("PARLINO_APP_BASELINE"); !base.isEmpty()) {
        sides.push_back(std::make_unique<Side>());
        sides.back()->program = QString::fromLocal8Bit(base);
    }
    for (const auto& side : sides)
        if (overAStore && !runOnce(side->program, {"--exit-when-ready"}, side->kept.path()).ok()) {
            state.SkipWithError("the app did not start");
            return;
        }
    std::vector<double> windowExits, windowFrames;
    for (auto _ : state) {
        QTemporaryDir scratch;
        const Span w = runOnce(window, {}, scratch.path());
        if (!w.ok()) {
            state.SkipWithError("the minimal window did not start");
            return;
        }
        windowExits.push_back(w.toExit);
        windowFrames.push_back(w.toFrame);
        for (const auto& side : sides) {
            QTemporaryDir fresh;
            const Span a =
                runOnce(side->program, {"--exit-when-ready"}, overAStore ? side->kept.path() : fresh.path());
            if (!a.ok()) {
                state.SkipWithError("the app did not start");
                return;
            }
            if (side == sides.front()) state.SetIterationTime(a.toExit);
            side->add(a, w);
        }
    }
    state.counters["window_ms"] = median(windowExits) * 1e3;
    state.counters["window_frame_ms"] = median(windowFrames) * 1e3;
    sides.front()->report(state, "");
    if (sides.size() > 1) sides.back()->report(state, "base_");
}

void BM_FirstStart(benchmark::State& state) {
    startPairs(state, false);
}
void BM_SecondStart(benchmark::State& state) {
    startPairs(state, true);
}
} // namespace

BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SecondStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
