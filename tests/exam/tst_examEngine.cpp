// One exercise page class over the engine interface: the same page serves the textbook engine
// and a second engine of the same core, reads and writes the settings of its own engine's
// class only, registers its fields, plays through its engine's player and lets the engine
// forget it, without naming either engine's class.
#include "ExamFixtures.h"
#include "exam/CustomPlayMp3.h"
#include "exam/ExamAs.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"

#include <QtTest>

using namespace Exam;
using namespace fixtures;

namespace {

/// A second engine on the same core, with its own settings and its own player.
class TwinEngine : public ExamCore<TwinEngine> {
public:
    TwinEngine()
        : ExamCore<TwinEngine>(ListBuilder::Options{}), m_player(Exam::CustomPlayMp3::engineRules()) {}
    ~TwinEngine() override { resetSettings(); }
    SoundPlayerCore& player() override { return m_player; }
    unsigned getExamRate() const override { return 0; }
    void startExam(IExamRunner* runner) override { bindRunner(runner); }
    void rateRun() override {}
    void disposeRun(IExamRunner* runner) override { releaseRunner(runner); }

protected:
    void beginRun(const QString& type) override { isExam = type == QLatin1String("exam"); }
    QString cacheKey(const ExamRequest&) const override { return {}; }
    ArrayPtr buildList(const QString&, const ExamRequest&, const ExamSource& source) override {
        return ListBuilder::copyData(source).toArray();
    }
    void storeList(const QString&, const ArrayPtr&) override {}
    bool breakFailed() const override { return false; }
    void addWrongItem(const ExerciseItem&) override {}

private:
    SoundPlayerCore m_player;
};

struct Field : IVerbField {
    QString resultTxt() const override { return {}; }
    void setResultTxt(const QString&) override {}
    void setFieldState(const QString&) override {}
    bool check() override { return true; }
    int btnNum() const override { return 0; }
    void controlTips(bool) override {}
};

/// A page as the exercise pages are written: it knows its engine only as IExamEngine.
class PageLike : public ExercisePage {
public:
    PageLike(IExamEngine& engine, PageKind kind) : m_engine(engine), m_kind(kind) {}

    PageKind pageKind() const override { return m_kind; }
    ExerciseItem examAc() const override { return m_item; }
    void backClean() override { m_engine.cleanAll(this); }

    /// The page's init operation: layout from the settings, the display direction written
    /// back, and (a verb page) its six fields registered in row order.
    void init(const ExerciseItem& item) {
        m_item = item;
        SettingValues& s = m_engine.settings();
        s.localPractise = QStringLiteral("exam");
        optionWidth = 0.8 * s.screenWidth;
        listGap = s.isPhonType == QLatin1String("phoneX") ? 0.04 * s.screenHeight : 0.06 * s.screenWidth;
        confirmLabel = s.language.text(QStringLiteral("exam"), QStringLiteral("b"));
        if (m_kind != PageKind::VerbFill) return;
        m_engine.clearTypeBtns();
        for (Field& f : fields)
            m_engine.addTypeBtn(&f);
    }
    /// A tap on an option row: in practice runs its record plays through the engine's player.
    void tapRow(const Value& record) {
        if (!m_engine.settings().isExam) m_engine.player().playMp3(record);
    }

    double optionWidth = 0;
    double listGap = 0;
    QString confirmLabel;
    Field fields[6];

private:
    IExamEngine& m_engine;
    PageKind m_kind;
    ExerciseItem m_item;
};

TextTable examTexts(const QString& confirm) {
    return TextTable::fromDocument(
        QStringLiteral("<language-APP><cn><exam><b>%1</b></exam></cn></language-APP>").arg(confirm).toUtf8(),
        QStringLiteral("cn"));
}

/// What the opener copies into an engine class before a run.
template <class Engine>
void openerCopies(double width, double height, const QString& layout, const QString& confirm) {
    Engine::screenWidth = width;
    Engine::screenHeight = height;
    Engine::isPhonType = layout;
    Engine::language = examTexts(confirm);
}

} // namespace

class TestExamEngine : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
    }

    void onePageServesEitherEngine();
    void verbFieldsInRowOrder();
    void bindingAndCleaning();
    void tapsPlayThroughTheEnginesPlayer();
};

void TestExamEngine::onePageServesEitherEngine() {
    TestEnv env;
    ExamAs& textbook = ExamAs::getInstance();
    TwinEngine twin;
    openerCopies<ExamAs>(414, 896, QStringLiteral("other"), QStringLiteral("确定"));
    openerCopies<TwinEngine>(500, 1100, QStringLiteral("phoneX"), QStringLiteral("提交"));
    ExamAs::localPractise = QStringLiteral("wordToCn");
    TwinEngine::localPractise = QStringLiteral("cnToWord");

    // The same page class on each engine: its layout from that engine's settings, and the
    // direction it writes lands in that engine class's set alone.
    struct Expected {
        IExamEngine* engine;
        double optionWidth, listGap;
        QString confirm;
    };
    for (const Expected& e : {Expected{&textbook, 0.8 * 414, 0.06 * 414, QStringLiteral("确定")},
                              Expected{&twin, 0.8 * 500, 0.04 * 1100, QStringLiteral("提交")}}) {
        PageLike page(*e.engine, PageKind::Choice);
        page.init(ExerciseItem::create(QStringLiteral("choose")));
        QCOMPARE(page.optionWidth, e.optionWidth);
        QCOMPARE(page.listGap, e.listGap);
        QCOMPARE(page.confirmLabel, e.confirm);
        QCOMPARE(e.engine->settings().localPractise, QStringLiteral("exam"));
        if (e.engine == &textbook) QCOMPARE(TwinEngine::localPractise, QStringLiteral("cnToWord"));
    }
    QCOMPARE(ExamAs::localPractise, QStringLiteral("exam"));
    QCOMPARE(TwinEngine::localPractise, QStringLiteral("exam"));

    // What the list builder writes at the start of a run is what the page reads.
    QVERIFY(twin.generateExamAc(ExamRequest::create(QStringLiteral("exam"), 1), Value(words(2)), [] {}));
    IExamEngine& asPage = twin;
    QVERIFY(asPage.settings().isExam);
    QCOMPARE(asPage.settings().startExamType, QStringLiteral("exam"));
    QVERIFY(!textbook.settings().isExam);

    // The counters as the engine keeps them.
    textbook.setRightNum(3);
    textbook.setWrongNum(1);
    const IExamEngine& counted = textbook;
    QCOMPARE(counted.rightNum(), 3u);
    QCOMPARE(counted.wrongNum(), 1u);
    QCOMPARE(static_cast<const IExamEngine&>(twin).rightNum(), 0u);
}

void TestExamEngine::verbFieldsInRowOrder() {
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    PageLike first(engine, PageKind::VerbFill);
    first.init(ExerciseItem::create(QStringLiteral("choose")));
    QCOMPARE(engine.typeBtnArray.size(), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(engine.typeBtnArray.at(i), &first.fields[i]);
    // The next verb page is built while this one still shows: its fields replace these.
    PageLike next(engine, PageKind::VerbFill);
    next.init(ExerciseItem::create(QStringLiteral("choose")));
    QCOMPARE(engine.typeBtnArray.size(), 6);
    QCOMPARE(engine.typeBtnArray.first(), &next.fields[0]);
    // A choice page leaves the verb fields alone.
    PageLike choice(engine, PageKind::Choice);
    choice.init(ExerciseItem::create(QStringLiteral("choose")));
    QCOMPARE(engine.typeBtnArray.last(), &next.fields[5]);
}

void TestExamEngine::bindingAndCleaning() {
    TestEnv env;
    ExamAs& engine = ExamAs::getInstance();
    IExamEngine& asPage = engine;
    PageLike shown(asPage, PageKind::Ordering), built(asPage, PageKind::Ordering);
    PageLike verbs(asPage, PageKind::VerbFill);
    asPage.bindPage(&shown);
    asPage.bindPage(&verbs);
    QCOMPARE(asPage.boundPage(PageKind::Ordering), &shown);
    QCOMPARE(engine.boundPage(PageKind::VerbFill), &verbs);

    engine.arrayNum = 2;
    engine.preTypeBtn = &verbs.fields[1];
    built.backClean(); // not bound: the binding stays
    QCOMPARE(asPage.boundPage(PageKind::Ordering), &shown);
    shown.backClean();
    QVERIFY(!asPage.boundPage(PageKind::Ordering));
    QCOMPARE(engine.arrayNum, 0u);
    verbs.backClean();
    QVERIFY(!engine.preTypeBtn);
    QVERIFY(!asPage.boundPage(PageKind::VerbFill));
}

void TestExamEngine::tapsPlayThroughTheEnginesPlayer() {
    TestEnv env;
    const std::shared_ptr<FakeSound> sound = FakeSound::install();
    ExamAs& textbook = ExamAs::getInstance();
    TwinEngine twin;
    QCOMPARE(&textbook.player(), static_cast<SoundPlayerCore*>(&Exam::CustomPlayMp3::getStance()));
    QVERIFY(&twin.player() != &textbook.player());

    auto row = [](const QString& mp3) {
        LessonLine l = LessonLine::create();
        l.setMp3(mp3);
        l.setIsLoad(true);
        return l.value();
    };
    PageLike practice(textbook, PageKind::Choice);
    practice.tapRow(row(QStringLiteral("http://m/a.mp3")));
    QCOMPARE(sound->journal, (QStringList{"load http://m/a.mp3"}));
    QVERIFY(textbook.player().mp3Url() == QStringLiteral("http://m/a.mp3"));
    QVERIFY(::CustomPlayMp3::getStance().mp3Url().isEmpty()); // the app's shared player is not used

    // In a test run a tap plays nothing; the twin's page plays on the twin's player.
    ExamAs::isExam = true;
    practice.tapRow(row(QStringLiteral("http://m/b.mp3")));
    PageLike onTwin(twin, PageKind::Choice);
    onTwin.tapRow(row(QStringLiteral("http://m/c.mp3")));
    QCOMPARE(sound->journal, (QStringList{"load http://m/a.mp3", "load http://m/c.mp3"}));
    QCOMPARE(twin.player().mp3Url(), QStringLiteral("http://m/c.mp3"));
    QCOMPARE(textbook.player().mp3Url(), QStringLiteral("http://m/a.mp3"));
    ::CustomPlayMp3::resetForTests();
}

QTEST_GUILESS_MAIN(TestExamEngine)
#include "tst_examEngine.moc"
