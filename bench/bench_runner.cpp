// Cost of one step of an exercise run in the runner panel, offscreen: from the confirm press
// on an answered page to the next page in place (judging, the next page built in the spare
// holder, the slide, the old page cleaned and the new one presented), for a choice page and
// for a pairing page (its last pair found, then "继续"). Beside each, the baseline: building
// and laying out one page of that kind, the work the runner does ahead while the verdict
// shows. Counter "median_ms" is the median of the measured steps.
#include "core/Config.h"
#include "exam/ExamAs.h"
#include "exam/ExamGroup.h"
#include "exam/ExamStateGroup.h"
#include "exam/PageFactory.h"
#include "exam/SureButton.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/MoveEffect.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include <benchmark/benchmark.h>

using namespace Exam;

namespace {

/// A choice page: a title and three option buttons.
struct ChoicePage : QWidget, IChoicePage {
    ExerciseItem item;
    QList<QPushButton*> options;
    ChoicePage(QWidget* holder, QSize size, const ExerciseItem& i) : QWidget(holder), item(i) {
        resize(size);
        auto* title = new QLabel(QStringLiteral("请选择正确的答案：") + i.title(), this);
        title->setGeometry(20, 20, size.width() - 40, 40);
        for (int k = 0; k < 3; ++k) {
            auto* b = new QPushButton(i.ac()->at(k).toObject()->text(QStringLiteral("option")), this);
            // Rows are 70 pixels apart and 56 high, so the three buttons start at y 90, 160 and
            // 230 with 14 pixels between them.
            b->setGeometry(20, 90 + k * 70, size.width() - 40, 56);
            options << b;
        }
    }
    PageKind pageKind() const override { return PageKind::Choice; }
    ExerciseItem examAc() const override { return item; }
    void backClean() override { ExamAs::getInstance().cleanAll(this); }
    void setOptionsTakeTaps(bool on) override {
        for (QPushButton* b : options)
            b->setEnabled(on);
    }
};

// One button of the pairing page. It shows its answer state with plain button states: "select"
// holds it down, and "rightSelect" disables it, while every other effect name enables it again.
struct Tile : QPushButton, IPairTile {
    MatchTile data;
    QString side;
    // The base class is initialised before the members, so d.text() is read before d is moved into
    // data.
    Tile(QWidget* parent, MatchTile d, QString s)
        : QPushButton(d.text(), parent), data(std::move(d)), side(std::move(s)) {}
    MatchTile btnData() const override { return data; }
    QString column() const override { return side; }
    void setTileState(const QString& s) override { setDown(s == QLatin1String("select")); }
    void showEffect(const QString& e) override { setEnabled(e != QLatin1String("rightSelect")); }
};

/// A pairing page: two columns of six tiles.
struct PairPage : QWidget, ExercisePage {
    ExerciseItem item;
    QList<Tile*> left, right;
    PairPage(QWidget* holder, QSize size, const ExerciseItem& i) : QWidget(holder), item(i) {
        resize(size);
        // The left list sets the number of rows; the right list must hold at least as many items,
        // because it is indexed from n - 1 down.
        const int n = i.leftArray()->size();
        for (int k = 0; k < n; ++k) {
            left << new Tile(this, MatchTile(i.leftArray()->at(k)), QStringLiteral("left"));
            // The right column is filled in reverse, so partners do not face each other: with six
            // pairs, left row 0 has its partner in right row 5.
            right << new Tile(this, MatchTile(i.rightArray()->at(n - 1 - k)), QStringLiteral("right"));
            // At a width of 414 the left tiles span x 20 to 197 and the right ones 217 to 394.
            left.last()->setGeometry(20, 40 + k * 64, size.width() / 2 - 30, 52);
            right.last()->setGeometry(size.width() / 2 + 10, 40 + k * 64, size.width() / 2 - 30, 52);
        }
    }
    PageKind pageKind() const override { return PageKind::Pairing; }
    ExerciseItem examAc() const override { return item; }
    void backClean() override { ExamAs::getInstance().cleanAll(this); }
    // Finds the right tile whose rightStr equals that of the given left tile, or null when there
    // is none. Bench passes the result on unchecked, so every left item needs its match.
    Tile* partnerOf(Tile* l) const {
        for (Tile* r : right)
            if (r->data.rightStr() == l->data.rightStr()) return r;
        return nullptr;
    }
};

// Makes a question with options A, B and C whose answer is B. Its rightAc is the second entry of
// ac, the same one that Bench::prepare() submits as the answer.
ExerciseItem choiceItem(int i) {
    ExerciseItem item = ExerciseItem::create(QStringLiteral("choose"));
    auto ac = Array::create();
    for (int k = 0; k < 3; ++k) {
        auto o = Object::create();
        o->set(QStringLiteral("option"), QStringLiteral("%1. réponse %2").arg(QChar(u'A' + k)).arg(i));
        ac->append(Value(o));
    }
    item.set(QStringLiteral("ac"), Value(ac));
    item.set(QStringLiteral("rightAc"), ac->at(1));
    item.set(QStringLiteral("title"), QStringLiteral("Q%1").arg(i));
    item.setRight(QStringLiteral("B"));
    return item;
}

ExerciseItem pairItem(int i) {
    ExerciseItem item = ExerciseItem::create(QStringLiteral("wordMatch"));
    auto l = Array::create(), r = Array::create();
    for (int k = 0; k < 6; ++k) {
        // The key differs for every pair and is given to both of its tiles, so partnerOf() finds
        // exactly one match: item 3, pair 2 gives "mot3-2" on both sides.
        const QString e = QStringLiteral("mot%1-%2").arg(i).arg(k);
        l->append(MatchTile::create(QStringLiteral("词%1").arg(k), e, e, Value()).value());
        r->append(MatchTile::create(e, e, e, Value()).value());
    }
    item.set(QStringLiteral("leftArray"), Value(l));
    item.set(QStringLiteral("rightArray"), Value(r));
    item.set(QStringLiteral("allNum"), 6);
    return item;
}

// Drives a real runner over a generated list of items. Each measured round is prepare() and then
// step(), and both work on the page that is in the centre at that moment. The members are
// destroyed in reverse order, so the runner goes before the fake sound and the environment.
struct Bench {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    std::unique_ptr<ExamGroup> runner;
    bool pairs;
    explicit Bench(bool p) : pairs(p) {
        // step() does not wait for an animation, and the next prepare() reads the centre page
        // straight away, so the slide has to be over when the press returns.
        MoveEffect::setInstant(true);
        ExamAs::getInstance();
        ExamAs::screenWidth = 414;
        ExamAs::screenHeight = 896;
        ExamAs::isPhonType = QStringLiteral("other");
        ExamAs::language = Config::language();
        PageFactory& f = PageFactory::textbook();
        f.add(QStringLiteral("choose"),
              [](QWidget* h, QSize s, const ExerciseItem& i, const QString&, IExamEngine&) -> QWidget* {
                  return new ChoicePage(h, s, i);
              });
        f.add(QStringLiteral("match"),
              [](QWidget* h, QSize s, const ExerciseItem& i, const QString&, IExamEngine&) -> QWidget* {
                  return new PairPage(h, s, i);
              });
        // Comes last because the page makers must be registered before the runner asks for its
        // first page.
        start();
    }
    void start() {
        runner = std::make_unique<ExamGroup>();
        runner->resize(414, 896);
        runner->show();
        auto list = Array::create();
        for (int i = 0; i < 40; ++i)
            list->append(pairs ? pairItem(i).value() : choiceItem(i).value());
        // The list has to be in place before initExam() below, whose request carries the same
        // "word" and 9.
        Config::per().setProperty(QStringLiteral("word9"), Value(list));
        runner->initExam(ExamRequest::create(QStringLiteral("word"), 9), Value(Array::create()));
    }
    // The runner hands out pages by an interface, hence the cast across to QWidget. prepare() and
    // step() then cast down by the pairs flag without a check, so the list may hold only items of
    // that one kind.
    QWidget* shown() const { return dynamic_cast<QWidget*>(runner->pageAt(runner->core().centerGroup())); }
    void press() {
        SureButton* b = runner->stateGroup()->sureBtn();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    /// Answers all but the step's last act.
    void prepare() {
        // A run has 40 items but 200 steps are measured, so the runner is replaced before its list
        // ends; step() always needs a next page to move to. This happens while the benchmark's
        // timing is paused.
        if (runner->core().isLast() || runner->core().acNum() >= 38) {
            runner->backClean();
            runner.reset();
            // No event loop runs here, so widgets left for deferred deletion are destroyed
            // explicitly, before the new runner is made and outside the measured step.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            start();
        }
        if (pairs) {
            auto* page = static_cast<PairPage*>(shown());
            // Finds pairs 0 to 4, the left tile first and then its partner; pair 5 is left for
            // step().
            for (int k = 0; k < 5; ++k) {
                ExamAs::getInstance().upAnswer(static_cast<IPairTile*>(page->left.at(k)));
                ExamAs::getInstance().upAnswer(static_cast<IPairTile*>(page->partnerOf(page->left.at(k))));
            }
        } else {
            ExamAs::getInstance().upAnswer(static_cast<ChoicePage*>(shown())->item.ac()->at(1));
        }
    }
    /// The step: confirm (or the last pair), then go on.
    void step() {
        // On a pairing page the last pair takes the place of the confirm press, so this page is
        // pressed once and a choice page twice.
        if (pairs) {
            auto* page = static_cast<PairPage*>(shown());
            ExamAs::getInstance().upAnswer(static_cast<IPairTile*>(page->left.at(5)));
            ExamAs::getInstance().upAnswer(static_cast<IPairTile*>(page->partnerOf(page->left.at(5))));
        } else {
            press();
        }
        press(); // 继续
        // Deletes the old page's deferred objects now, so their cost counts in this step and does
        // not pile up over the steps.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Reorders the caller's vector. For an even count it takes the upper of the two middle values:
// with 200 steps, index 100, the 101st smallest. With no steps the counter is not set.
void setMedian(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

void confirmToNextPage(benchmark::State& state) {
    Bench b(state.range(0) == 1);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        b.prepare();
        state.ResumeTiming();
        // A timer of its own gives one figure per step, which the median needs, and leaves out
        // prepare().
        QElapsedTimer t;
        t.start();
        b.step();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    setMedian(state, ms);
    state.SetLabel(state.range(0) == 1 ? "pairing page" : "choice page");
}

void buildOnePage(benchmark::State& state) {
    // Not used by name below: it is here for the environment and the settings its constructor
    // makes, while the pages are built directly on the holder.
    Bench b(state.range(0) == 1);
    QWidget holder;
    holder.resize(414, 760);
    holder.show();
    const ExerciseItem item = state.range(0) == 1 ? pairItem(0) : choiceItem(0);
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QWidget* page = state.range(0) == 1
                            ? static_cast<QWidget*>(new PairPage(&holder, {414, 700}, item))
                            : static_cast<QWidget*>(new ChoicePage(&holder, {414, 700}, item));
        page->show();
        // Lets the events posted by show() run, so that they are part of the measured time.
        QCoreApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        // Deleted at once, while timing is paused, so the holder never has more than one page.
        delete page;
        state.ResumeTiming();
    }
    setMedian(state, ms);
    state.SetLabel(state.range(0) == 1 ? "pairing page" : "choice page");
}

BENCHMARK(confirmToNextPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(buildOnePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication, which picks its platform when constructed. A value already
    // in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
