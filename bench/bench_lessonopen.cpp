// Opening a downloaded lesson: the work of the tap on its row in the lesson list, in the real
// app window (offscreen) with the real device services, for one lesson of every type. Every
// lesson is downloaded from a loopback media server first; then each tap is timed from the
// press until the lesson's panel is in the play area (the slide-up that follows is not
// counted). Reported per type: the median and the worst tap, in wall time and in this thread's
// processor time, and the median with the window's next frame painted.
// Target: under 8 ms for every type.
// Run: build/bench/bench_lessonopen
#include "BuildSettings.h"
#include "app/AppRun.h"
#include "core/Config.h"
#include "core/Store.h"
#include "shell/CustomPlayMp3.h"
#include "shell/ProgressGroup.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/LessonPanel.h"
#include "textbook/PlayGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <map>
#include <vector>

namespace {
const QStringList kTypes{"book", "word", "preWord", "phoneticUi", "verbs", "PDF"};

struct App {
    QTemporaryDir data;
    TestHttpServer server;
    std::unique_ptr<Parlino> window;
    /// One lesson row of every type: its book and its row index in the book's list.
    std::map<QString, std::pair<int, int>> rows;
    ClassListView* list = nullptr;
    int listBook = 0;

    bool waitFor(const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    bool openBook(int book) {
        if (list && listBook == book) return true;
        if (list) {
            window->navigator()->popView();
            list = nullptr;
        }
        AppRun::openBook(*window, book, list);
        listBook = book;
        return list != nullptr;
    }

    CustomIconItemRenderer* row(int book, int index) {
        if (!openBook(book)) return nullptr;
        const auto all = list->rows();
        return index < all.size() ? all.at(index) : nullptr;
    }

    bool closePanel() {
        if (auto* panel = dynamic_cast<LessonPanel*>(list->playGroup->firstChild())) panel->backClose();
        return waitFor([&] { return list->playGroup->isEmpty() && !list->playGroup->isOpen(); }, 10000);
    }

    /// The first tap on every chosen lesson: the download.
    bool setUp() {
        if (!data.isValid() || !server.start()) return false;
        server.setRoot(AppRun::mediaRoot());
        AppRun::start(server, data);
        window = std::make_unique<Parlino>([]() { return new ParlinoView; });
        ParlinoView* home = nullptr;
        AppRun::showHome(*window, home, 2);
        for (int book = 1; book <= 2; ++book) {
            if (!openBook(book)) return false;
            const auto all = list->rows();
            for (int i = 0; i < all.size(); ++i) {
                const QString type = all.at(i)->data().type();
                if (!kTypes.contains(type) || rows.count(type)) continue;
                rows[type] = {book, i};
                list->list->ensureWidgetVisible(all.at(i));
                QCoreApplication::processEvents();
                QTest::mouseClick(all.at(i), Qt::LeftButton, {}, all.at(i)->rect().center());
                if (!waitFor([&] { return list->playGroup->firstChild() && list->playGroup->isOpen(); },
                             30000))
                    return false;
                if (!waitFor([&] { return list->progress->isHidden(); }, 30000)) return false;
                if (!closePanel()) return false;
            }
        }
        return int(rows.size()) == kTypes.size();
    }
};

App* g_app = nullptr;

/// This thread's processor time in ms: the tap's work without the time other programs on a
/// busy machine take from it.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

void BM_OpenLesson(benchmark::State& state, const QString& type) {
    App& app = *g_app;
    const auto [book, index] = app.rows.at(type);
    std::vector<double> tap, tapCpu, frame;
    for (auto _ : state) {
        CustomIconItemRenderer* row = app.row(book, index);
        if (!row) {
            state.SkipWithError("no lesson row");
            return;
        }
        app.list->list->ensureWidgetVisible(row);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        const double cpu0 = threadCpuMs();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        if (!app.waitFor([&] { return app.list->playGroup->firstChild() != nullptr; }, 10000)) {
            state.SkipWithError("the lesson did not open");
            return;
        }
        tap.push_back(t.nsecsElapsed() / 1e6);
        tapCpu.push_back(threadCpuMs() - cpu0);
        app.window->repaint();
        frame.push_back(t.nsecsElapsed() / 1e6);
        state.SetIterationTime(tap.back() / 1e3);
        if (!app.waitFor([&] { return app.list->playGroup->isOpen(); }, 10000) || !app.closePanel()) {
            state.SkipWithError("the lesson did not close");
            return;
        }
    }
    state.counters["tap_median_ms"] = median(tap);
    state.counters["tap_worst_ms"] = worst(tap);
    state.counters["tap_cpu_median_ms"] = median(tapCpu);
    state.counters["tap_cpu_worst_ms"] = worst(tapCpu);
    state.counters["with_frame_median_ms"] = median(frame);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PARLINO_SOURCE_DIR")) // the course media of the source tree
        qputenv("PARLINO_SOURCE_DIR", QByteArray(BuildSettings::assetsSourceDir) + "/..");
    if (qEnvironmentVariableIsEmpty("PARLINO_ASSETS_DIR"))
        qputenv("PARLINO_ASSETS_DIR", BuildSettings::assetsSourceDir);
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    App app;
    g_app = &app;
    if (!app.setUp()) {
        std::fprintf(stderr, "bench_lessonopen: could not download the demo lessons\n");
        return 1;
    }
    for (const QString& type : kTypes)
        benchmark::RegisterBenchmark(("BM_OpenLesson/" + type).toUtf8().constData(),
                                     [type](benchmark::State& s) { BM_OpenLesson(s, type); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CustomPlayMp3::getStance().cleanMp3();
    Config::per().save();
    Config::closeStore();
    return 0;
}
