#pragma once
// Small exercise pages for runner tests, registered in the textbook page factory: a choice
// page for "choose" and "wordPractise" items whose options are tapped by index, and a chat
// page for "listenRecord" and "recordListen" items that counts the lines appended to it.
#include "JudgeRig.h"
#include "exam/ExamGroup.h"
#include "exam/ExamStateGroup.h"
#include "exam/PageFactory.h"
#include "exam/SureButton.h"

#include <QWidget>
#include <QtTest>

namespace rig {

/// How many test pages are alive (pages cleaned and deleted go away).
inline int& livePages() {
    static int n = 0;
    return n;
}

struct TestChoicePage : QWidget, IChoicePage {
    ExerciseItem item;
    PageKind kind;
    bool takesTaps = true;
    bool cleaned = false;
    TestChoicePage(QWidget* holder, const ExerciseItem& i)
        : QWidget(holder), item(i),
          kind(i.type() == QLatin1String("choose") ? PageKind::Choice : PageKind::WordMeaning) {
        ++livePages();
    }
    ~TestChoicePage() override { --livePages(); }
    PageKind pageKind() const override { return kind; }
    ExerciseItem examAc() const override { return item; }
    void backClean() override {
        ExamAs::getInstance().cleanAll(this);
        cleaned = true;
    }
    void setOptionsTakeTaps(bool on) override { takesTaps = on; }
    /// The learner taps option `i` (1 is right).
    void choose(int i) {
        if (takesTaps) ExamAs::getInstance().upAnswer(item.ac()->at(i));
    }
};

struct TestChatPage : QWidget, IChatPage {
    ExerciseItem item;
    QStringList lines;
    TestChatPage(QWidget* holder, const ExerciseItem& i) : QWidget(holder), item(i) {
        ++livePages();
        lines << LessonLine(i.object()).eSub();
    }
    ~TestChatPage() override { --livePages(); }
    PageKind pageKind() const override { return PageKind::Chat; }
    ExerciseItem examAc() const override { return item; }
    void backClean() override { ExamAs::getInstance().cleanAll(this); }
    QList<IChatBubble*> soundGroupBubbles() const override { return {}; }
    void addSound(const BytesPtr&) override {}
    void addPartenSound() override {}
    void addNextSound(const ExerciseItem& next) override { lines << LessonLine(next.object()).eSub(); }
};

inline void registerTestPages() {
    PageFactory& f = PageFactory::textbook();
    auto choice = [](QWidget* holder, QSize size, const ExerciseItem& item, const QString&,
                     IExamEngine&) -> QWidget* {
        auto* p = new TestChoicePage(holder, item);
        p->resize(size);
        return p;
    };
    f.add(QStringLiteral("choose"), choice);
    f.add(QStringLiteral("wordPractise"), choice);
    auto chat = [](QWidget* holder, QSize size, const ExerciseItem& item, const QString&,
                   IExamEngine&) -> QWidget* {
        auto* p = new TestChatPage(holder, item);
        p->resize(size);
        return p;
    };
    f.add(QStringLiteral("listenRecord"), chat);
    f.add(QStringLiteral("recordListen"), chat);
}

/// A list of `n` choice items (or of the given types).
inline ArrayPtr choiceList(int n) {
    auto list = Array::create();
    for (int i = 0; i < n; ++i) {
        ExerciseItem item = choiceItem(QStringLiteral("解释%1").arg(i));
        item.set(QStringLiteral("title"), QStringLiteral("Q%1").arg(i));
        list->append(item.value());
    }
    return list;
}
inline ArrayPtr chatList(int n) {
    auto list = Array::create();
    for (int i = 0; i < n; ++i) {
        LessonLine l = fixtures::line(QStringLiteral("phrase%1").arg(i), QStringLiteral("句子%1").arg(i));
        l.set(QStringLiteral("type"),
              n == 1 ? QStringLiteral("recordListen") : QStringLiteral("listenRecord"));
        list->append(l.value());
    }
    return list;
}

/// Starts a run on a ready-made list, as the engine's list builders would hand it over:
/// the list is cached under the request's key, so the engine takes it from the store.
inline bool startOn(ExamGroup& runner, const ArrayPtr& list, const QString& type = QStringLiteral("word"),
                    const QString& book = QStringLiteral("7")) {
    Config::per().setProperty(type + book, Value(list));
    return runner.initExam(ExamRequest::create(type, book), Value(Array::create()));
}

inline TestChoicePage* shownChoice(ExamGroup& runner) {
    return dynamic_cast<TestChoicePage*>(runner.core().isDisposed() ? nullptr : [&]() -> QWidget* {
        for (QWidget* w :
             runner.holder(runner.core().centerGroup())->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<ExercisePage*>(w)) return w;
        return nullptr;
    }());
}

/// A real click on the confirm button.
inline void clickConfirm(ExamGroup& runner) {
    SureButton* b = runner.stateGroup()->sureBtn();
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

/// Answers the shown choice page right or wrong and confirms, then goes on (and takes a
/// streak card away).
inline void answer(ExamGroup& runner, bool right, bool goOn = true, bool dismissCards = true) {
    TestChoicePage* page = shownChoice(runner);
    QVERIFY(page);
    page->choose(right ? 1 : 0);
    clickConfirm(runner);
    if (goOn) clickConfirm(runner);
    if (dismissCards && runner.stateGroup()->sureBtn()->buttonText() == ExamAs::examText("k"))
        clickConfirm(runner);
}

} // namespace rig
