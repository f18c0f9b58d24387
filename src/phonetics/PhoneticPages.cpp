#include "phonetics/PhoneticPages.h"

#include "core/records/LessonLine.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/IExamEngine.h"
#include "exam/PageFactory.h"
#include "exam/PairPage.h"
#include "exam/TextbookPages.h"
#include "phonetics/PhoneticArrayExamGroup.h"
#include "phonetics/WriteExamGroup.h"

namespace PhoneticExam {

using Exam::PageFactory;

void PhoneticPages::installInto(PageFactory& f) {
    Exam::TextbookPages::installInto(f);
    f.add(QStringLiteral("match"),
          PageFactory::sizedThenInit<Exam::MatchExamGroup>(
              [](Exam::MatchExamGroup& p, const ExerciseItem& i) { p.initMatchExam(i); }, true));
    const auto ordering = PageFactory::sizedThenInit<ArrayExamGroup>(
        [](ArrayExamGroup& p, const ExerciseItem& i, const QString& type) { p.initArrayExam(i, type); });
    f.add(QStringLiteral("array"), ordering);
    f.add(QStringLiteral("wordArray"), ordering);
    // The pool reads the current item type as it builds: a letter selection keeps its order,
    // also on a page built ahead of its turn.
    f.add(QStringLiteral("selectPhonetic"), [ordering](QWidget* holder, QSize size, const ExerciseItem& item,
                                                       const QString& nextType, Exam::IExamEngine& engine) {
        engine.settings().localExamType = QStringLiteral("selectPhonetic");
        return ordering(holder, size, item, nextType, engine);
    });
    const auto chat = PageFactory::sizedThenInit<Exam::DialogueSoundGroup>(
        [](Exam::DialogueSoundGroup& p, const ExerciseItem& i) { p.initArrayExam(i); },
        Exam::ChatLooks::phonetics());
    f.add(QStringLiteral("listenRecord"), chat);
    f.add(QStringLiteral("recordListen"), chat);
    // The page is given the item's line to write.
    f.add(QStringLiteral("writeExam"),
          PageFactory::sizedThenInit<WriteExamGroup>(
              [](WriteExamGroup& p, const ExerciseItem& i) { p.initChooseExam(LessonLine(i.rightAc())); }));
}

} // namespace PhoneticExam
