// Process start to the first frame of the home view, offscreen, against the floor any Qt
// Widgets program pays: a minimal window of the same size that quits after its first paint
// (startup_window). The two run in turn, one pair per iteration, so that both see the same
// machine. Cases: the first start (an empty data folder) and a second start over the store
// the first one left. Reported: the app's and the window's median times and the median of
// the pairs' ratios.
// Run: build/bench/bench_startup
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {
QString besideThis(const char* env, const QString& relative) {
    const QByteArray given = qgetenv(env);
    return given.isEmpty() ? QCoreApplication::applicationDirPath() + relative
                           : QString::fromLocal8Bit(given);
}

/// Seconds from the start of the process to its exit; negative when it failed.
double runOnce(const QString& program, const QStringList& args, const QString& dataDir) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("PARLINO_DATA_DIR", dataDir);
    e.insert("PARLINO_SWITCH_URL", ""); // no network in the measurement
    p.setProcessEnvironment(e);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    return t.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void startPairs(benchmark::State& state, bool overAStore) {
    const QString app = besideThis("PARLINO_APP", "/../src/app/parlino");
    const QString window = besideThis("PARLINO_STARTUP_WINDOW", "/startup_window");
    QTemporaryDir kept;
    if (overAStore && runOnce(app, {"--exit-when-ready"}, kept.path()) < 0) {
        state.SkipWithError("the app did not start");
        return;
    }
    std::vector<double> appTimes, windowTimes, ratios;
    for (auto _ : state) {
        QTemporaryDir fresh;
        const QString data = overAStore ? kept.path() : fresh.path();
        const double w = runOnce(window, {}, data);
        const double a = runOnce(app, {"--exit-when-ready"}, data);
        if (w < 0 || a < 0) {
            state.SkipWithError(w < 0 ? "the minimal window did not start" : "the app did not start");
            return;
        }
        state.SetIterationTime(a);
        appTimes.push_back(a);
        windowTimes.push_back(w);
        ratios.push_back(a / w);
    }
    state.counters["app_ms"] = median(appTimes) * 1e3;
    state.counters["window_ms"] = median(windowTimes) * 1e3;
    state.counters["ratio"] = median(ratios);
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
