// Process start to the home view built, offscreen: the first start (an empty data folder)
// and a second start over the store the first one left.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {
QString appPath() {
    const QByteArray env = qgetenv("PARLINO_APP");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + "/../src/app/parlino"
                         : QString::fromLocal8Bit(env);
}

double runOnce(const QString& dataDir) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("PARLINO_DATA_DIR", dataDir);
    e.insert("PARLINO_SWITCH_URL", ""); // no network in the measurement
    p.setProcessEnvironment(e);
    QElapsedTimer t;
    t.start();
    p.start(appPath(), {"--exit-when-ready"});
    p.waitForFinished(30000);
    return t.nsecsElapsed() / 1e9;
}

void BM_FirstStart(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        state.SetIterationTime(runOnce(dir.path()));
    }
}

void BM_SecondStart(benchmark::State& state) {
    QTemporaryDir dir;
    runOnce(dir.path());
    for (auto _ : state)
        state.SetIterationTime(runOnce(dir.path()));
}
} // namespace

BENCHMARK(BM_FirstStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SecondStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
