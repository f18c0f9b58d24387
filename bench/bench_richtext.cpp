// Cost of showing lesson text through SafeRichText when its tags nest deep and close out of
// order: the conversion to Qt rich text, and the conversion plus the layout of a word-wrapped
// label 400 pixels wide, for 4 KB and 40 KB inputs. Each benchmark reports "out_chars", the
// size of the rich text made.
#include "lesson/SafeRichText.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {
// A third of the input opens <i>, a third opens <b> over it, the rest closes <i> under them
// after a letter each.
QString pile(int bytes) {
    QString s;
    while (s.size() < bytes / 3)
        s += QStringLiteral("<i>");
    while (s.size() < 2 * bytes / 3)
        s += QStringLiteral("<b>");
    while (s.size() < bytes)
        s += QStringLiteral("x</i>");
    return s;
}

void convert(benchmark::State& state) {
    const QString in = pile(int(state.range(0)));
    qsizetype out = 0;
    for (auto _ : state)
        out = SafeRichText::toHtml(in).size();
    state.counters["out_chars"] = double(out);
}

void convertAndLayOut(benchmark::State& state) {
    const QString in = pile(int(state.range(0)));
    for (auto _ : state) {
        QLabel label;
        label.setWordWrap(true);
        SafeRichText::showRich(&label, in);
        benchmark::DoNotOptimize(label.heightForWidth(400));
    }
    state.counters["out_chars"] = double(SafeRichText::toHtml(in).size());
}
} // namespace

BENCHMARK(convert)->Arg(4096)->Arg(40960)->Unit(benchmark::kMillisecond);
BENCHMARK(convertAndLayOut)->Arg(4096)->Arg(40960)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
