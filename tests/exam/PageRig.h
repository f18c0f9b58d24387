#pragma once
// What the exercise page tests share: lesson lines read from the packaged demo course (as its
// loader builds them), the textbook engine bound to a recording runner, a window the page is
// shown in at a phone's page size, and real mouse gestures on widgets.
#include "JudgeRig.h"
#include "exam/ExamPage.h"
#include "platform/fake/FakeSoundOutput.h"
#include "textbook/LessonFile.h"

#include <QFile>
#include <QWidget>
#include <QtTest>

namespace rig {

/// The lesson of a packaged file as the loader turns it into records.
inline ParsedLesson packagedLesson(const QString& file, const QString& lessonId, unsigned kind) {
    QFile f(qEnvironmentVariable("PARLINO_ASSETS_DIR") + u'/' + file);
    std::optional<ParsedLesson> parsed;
    if (f.open(QIODevice::ReadOnly))
        parsed =
            LessonFile::parse(f.readAll(), lessonId, kind, QStringLiteral("http://127.0.0.1:9/newClass/"));
    return parsed ? *parsed : ParsedLesson();
}
/// Book 1's text lesson, word list and verbs page.
inline ParsedLesson bookOneText() {
    return packagedLesson(QStringLiteral("BookXML/book/267.xml"), QStringLiteral("267"),
                          LoaderKind::BOOK_LEARN);
}
inline ParsedLesson bookOneWords() {
    return packagedLesson(QStringLiteral("BookXML/word/1001.xml"), QStringLiteral("n1001"),
                          LoaderKind::WORD_LEARN);
}
inline ParsedLesson bookOneVerbs() {
    return packagedLesson(QStringLiteral("BookXML/verbs/v101.xml"), QStringLiteral("v101"),
                          LoaderKind::VERBS_LEARN);
}
/// Book 1's unit-test exercise file, as a document value.
inline Value bookOneExercises() {
    QFile f(qEnvironmentVariable("PARLINO_ASSETS_DIR") + QStringLiteral("/BookXML/Exam/1.xml"));
    return Value::xml(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
}

/// The engine (the textbook's, or another engine class) with a recording runner bound, fake
/// sound, a window for the pages.
template <class Engine> struct PageEnvOf {
    TestEnv env;
    std::shared_ptr<FakeSound> sound = FakeSound::install();
    Runner runner;
    QWidget window;
    explicit PageEnvOf(QSize page = QSize(414, 700)) {
        openerSettings<Engine>();
        Engine::getInstance().startExam(&runner);
        window.resize(page);
        window.show();
    }
    Engine& engine() const { return Engine::getInstance(); }
    /// The page becomes the current one, as the runner presents it.
    void present(ExercisePage* page, const QString& type) const { engine().showPage(page, type); }
    /// Sounds loaded since the last call, by address.
    QStringList takeLoads() {
        QStringList out;
        for (const QString& l : sound->journal)
            if (l.startsWith(QLatin1String("load "))) out << l.mid(5);
        sound->journal.clear();
        return out;
    }
};
using PageEnv = PageEnvOf<ExamAs>;

/// A real click in the middle of a widget.
inline void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
/// A press on a widget, a move off it, and the release out there.
inline void pressAndSlideOff(QWidget* w) {
    const QPoint in = w->rect().center();
    const QPoint out(w->width() + 40, in.y());
    QTest::mousePress(w, Qt::LeftButton, {}, in);
    QMouseEvent move(QEvent::MouseMove, QPointF(out), w->mapToGlobal(QPointF(out)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, out);
}

} // namespace rig

namespace rig {
/// The items of one type in a list, in order.
inline QList<ExerciseItem> itemsOfType(const ArrayPtr& list, const QString& type) {
    QList<ExerciseItem> out;
    for (const Value& v : list->items())
        if (ExerciseItem(v).type() == type) out.append(ExerciseItem(v));
    return out;
}
/// The practice items of book 1's word list (word meaning and word ordering).
inline ArrayPtr bookOneWordItems() {
    ListBuilder b;
    auto out = Array::create();
    b.generateWordractiseAc(ListBuilder::copyData(Value(bookOneWords().allSubArray)).toArray(), out);
    return out;
}
/// The pairing items of book 1's word list (six words each).
inline ArrayPtr bookOneWordPairs() {
    ListBuilder b;
    auto out = Array::create();
    b.generateMatchWord(ListBuilder::copyData(Value(bookOneWords().allSubArray)).toArray(), out);
    return out;
}
/// The questions of book 1's unit test.
inline ArrayPtr bookOneQuestions() {
    ListBuilder b;
    auto out = Array::create();
    b.createExamAc(bookOneExercises(), out);
    return out;
}
} // namespace rig

namespace rig {
/// The sentence items of book 1's text lesson.
inline ArrayPtr bookOneSentences() {
    ListBuilder b;
    ArrayPtr lines = ListBuilder::copyData(Value(bookOneText().allSubArray)).toArray();
    b.generateArrayPractiseAc(lines);
    return lines;
}
/// The sentence item of the line with this French text.
inline ExerciseItem sentenceItem(const QString& eSub) {
    const ArrayPtr sentences = bookOneSentences();
    for (const Value& v : sentences->items())
        if (ExerciseItem(v).right() == eSub) return ExerciseItem(v);
    return ExerciseItem();
}
} // namespace rig
