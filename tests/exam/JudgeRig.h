#pragma once
// Small doubles of what the textbook engine judges through: a runner and result bar that
// record what the engine asks of them, and one small page per kind, with its answer widgets.
#include "ExamFixtures.h"
#include "OrderTileDouble.h"
#include "exam/ExamAs.h"
#include "platform/fake/FakeSoundOutput.h"

#include <QFile>
#include <QStringList>

namespace rig {
using namespace Exam;

/// The packaged text table.
inline TextTable packagedTexts() {
    QFile f(qEnvironmentVariable("PARLINO_ASSETS_DIR") + QStringLiteral("/language.xml"));
    return TextTable::fromDocument(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(),
                                   QStringLiteral("cn"));
}
inline QString examText(const char* key) {
    return ExamAs::examText(key);
}

struct Bar : IExamResultBar {
    QString state = QStringLiteral("disable");
    QString explain;
    QString currentState() const override { return state; }
    void setCurrentState(const QString& s) override { state = s; }
    void setExplain(const QString& t) override { explain = t; }
    void setButtonType(const QString& t) override { buttonType = t; }
    QString buttonType;
};

/// Records the engine's calls in order ("other", "next", "chat", "close", "celebrate",
/// "block", "unblock").
struct Runner : IExamRunner {
    Bar bar;
    QStringList calls;
    unsigned right = 0, wrong = 0;
    IExamResultBar* resultGroup() override { return &bar; }
    void setAnswerState(unsigned r, unsigned w) override { right = r, wrong = w; }
    void creatOtherExam() override { calls << QStringLiteral("other"); }
    void gotoNextExam() override { calls << QStringLiteral("next"); }
    void addNextSound() override { calls << QStringLiteral("chat"); }
    void closeExam() override { calls << QStringLiteral("close"); }
    void removeCelebrate() override { calls << QStringLiteral("celebrate"); }
    void setNoClickRectVisible(bool v) override {
        calls << (v ? QStringLiteral("block") : QStringLiteral("unblock"));
    }
};

template <class Base> struct Page : Base {
    PageKind kind;
    ExerciseItem item;
    Page(PageKind k, ExerciseItem i) : kind(k), item(std::move(i)) {}
    PageKind pageKind() const override { return kind; }
    ExerciseItem examAc() const override { return item; }
    void backClean() override { ExamAs::getInstance().cleanAll(this); }
};

struct ChoicePage : Page<IChoicePage> {
    bool takesTaps = true;
    using Page::Page;
    void setOptionsTakeTaps(bool on) override { takesTaps = on; }
};

using Tile = OrderTileDouble;

/// An ordering page with one answer row per three placed copies.
struct OrderPage : Page<IOrderingPage> {
    ArrayPtr solution = Array::create();
    QList<PlacedTile> placed;
    bool takesTaps = true;
    OrderPage(ExerciseItem i, const QStringList& words) : Page(PageKind::Ordering, std::move(i)) {
        for (const QString& w : words)
            solution->append(Value(w));
    }
    ArrayPtr arrayAc() const override { return solution; }
    QString promptText() const override { return {}; }
    void decideAddElement(const PlacedTile& c) override { placed.append(c); }
    void resetArryAnswer(IOrderTile* t) override {
        for (int i = 0; i < placed.size(); ++i)
            if (placed.at(i).parentButton == t) return void(placed.removeAt(i));
    }
    QList<QList<PlacedTile>> answerRows() const override {
        QList<QList<PlacedTile>> rows;
        for (int i = 0; i < placed.size(); i += 3)
            rows.append(placed.mid(i, 3));
        rows.append(QList<PlacedTile>());
        return rows;
    }
    void setTakesTaps(bool on) override { takesTaps = on; }
};

struct PairTile : IPairTile {
    MatchTile data;
    QString side;
    QString state = QStringLiteral("normal");
    QStringList effects;
    PairTile(MatchTile d, QString s) : data(std::move(d)), side(std::move(s)) {}
    MatchTile btnData() const override { return data; }
    QString column() const override { return side; }
    void setTileState(const QString& s) override { state = s; }
    void showEffect(const QString& e) override { effects << e; }
};

/// A pairing page over the item's columns.
struct PairPage : Page<ExercisePage> {
    std::vector<std::unique_ptr<PairTile>> left, right;
    explicit PairPage(ExerciseItem i, PageKind k = PageKind::Pairing) : Page(k, std::move(i)) {
        for (const Value& v : item.leftArray()->items())
            left.push_back(std::make_unique<PairTile>(MatchTile(v), QStringLiteral("left")));
        for (const Value& v : item.rightArray()->items())
            right.push_back(std::make_unique<PairTile>(MatchTile(v), QStringLiteral("right")));
    }
    /// The right-column tile whose key is the left tile's (a pair) or not.
    PairTile* partner(int l, bool matching) {
        for (auto& t : right)
            if ((t->data.rightStr() == left.at(l)->data.rightStr()) == matching) return t.get();
        return nullptr;
    }
};

/// A pairing item of n pairs w<i> / c<i>.
inline ExerciseItem pairItem(int n, const QString& type = QStringLiteral("wordMatch")) {
    ExerciseItem item = ExerciseItem::create(type);
    auto l = Array::create(), r = Array::create();
    for (int i = 0; i < n; ++i) {
        const LessonLine w = fixtures::line(QStringLiteral("w%1").arg(i), QStringLiteral("c%1").arg(i));
        const QString e = w.eSub();
        l->append(MatchTile::create(w.cSub(), e, e + QStringLiteral(" = ") + w.cSub(), w.value()).value());
        r->append(MatchTile::create(e, e, e + QStringLiteral(" = ") + w.cSub(), w.value()).value());
    }
    item.set(QStringLiteral("leftArray"), Value(l));
    item.set(QStringLiteral("rightArray"), Value(r));
    item.set(QStringLiteral("allNum"), n);
    return item;
}

struct Field : IVerbField {
    int row;
    QString answer, text, state = QStringLiteral("normal");
    Field(int r, QString a) : row(r), answer(std::move(a)) {}
    QString resultTxt() const override { return text; }
    void setResultTxt(const QString& t) override { text = t; }
    void setFieldState(const QString& s) override { state = s; }
    bool check() override { return text == answer; }
    int btnNum() const override { return row; }
    void controlTips(bool) override {}
};

/// A verb page of `n` fields whose answers are "a0", "a1", ...; it registers its fields.
struct VerbPage : Page<IVerbPage> {
    std::vector<std::unique_ptr<Field>> fields;
    bool keyboard = true;
    VerbPage(ExerciseItem i, int n) : Page(PageKind::VerbFill, std::move(i)) {
        ExamAs& e = ExamAs::getInstance();
        e.clearTypeBtns();
        for (int k = 0; k < n; ++k) {
            fields.push_back(std::make_unique<Field>(k, QStringLiteral("a%1").arg(k)));
            e.addTypeBtn(fields.back().get());
        }
    }
    void collapseKeyboard() override { keyboard = false; }
};

/// A choice item with options o0..o2; the right one is o1.
inline ExerciseItem choiceItem(const QString& explain = QStringLiteral("因为")) {
    ExerciseItem item = ExerciseItem::create(QStringLiteral("choose"));
    auto ac = Array::create();
    for (int i = 0; i < 3; ++i) {
        auto o = Object::create();
        o->set(QStringLiteral("option"), QStringLiteral("o%1").arg(i));
        ac->append(Value(o));
    }
    item.set(QStringLiteral("ac"), Value(ac));
    item.set(QStringLiteral("rightAc"), ac->at(1));
    item.setRight(explain);
    return item;
}

/// The sounds loaded so far, by file name.
inline QStringList loadedFiles(const FakeSound& sound) {
    QStringList out;
    for (const QString& l : sound.journal)
        if (l.startsWith(QLatin1String("load "))) out << l.section(u'/', -1);
    return out;
}

/// Settings as the controller copies them, with the packaged texts (of the textbook engine, or
/// of another engine class).
template <class Engine = ExamAs> inline void openerSettings() {
    Engine::screenWidth = 414;
    Engine::screenHeight = 896;
    Engine::isPhonType = QStringLiteral("other");
    Engine::language = packagedTexts();
}

} // namespace rig
