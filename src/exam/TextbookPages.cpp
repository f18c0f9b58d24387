/*
 * Ties each exercise type name to a maker that builds the matching page and hands it the exercise
 * item through that page's own init method. installInto fills whatever factory it is given, and
 * install applies it to the textbook factory, so another course can take the same set of pages.
 * The init methods differ in name from class to class, which is why each registration carries a
 * small lambda.
 */
#include "exam/TextbookPages.h"

#include "exam/ArrayExamGroup.h"
#include "exam/ChooseExamGroup.h"
#include "exam/ChooseWordGroup.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/FillVerbsExamGroup.h"
#include "exam/FillWordExamGroup.h"
#include "exam/PageFactory.h"
#include "exam/PairPage.h"

namespace Exam {

namespace {
using F = PageFactory;
} // namespace

void TextbookPages::installInto(PageFactory& f) {
    f.add(QStringLiteral("choose"),
          F::sizedThenInit<ChooseExamGroup>(
              [](ChooseExamGroup& p, const ExerciseItem& i) { p.initChooseExam(i); }));
    f.add(QStringLiteral("wordPractise"),
          F::sizedThenInit<ChooseWordGroup>(
              [](ChooseWordGroup& p, const ExerciseItem& i) { p.initChooseExam(i); }));
    // Word pairs come to the pairing page as "match".
    f.add(QStringLiteral("match"), F::sizedThenInit<MatchExamGroup>(
                                       [](MatchExamGroup& p, const ExerciseItem& i) { p.initMatchExam(i); }));
    // This maker's lambda also takes the type name, because one page class serves both "array" and
    // "wordArray" and initArrayExam needs the string to tell them apart.
    const auto ordering = F::sizedThenInit<ArrayExamGroup>(
        [](ArrayExamGroup& p, const ExerciseItem& i, const QString& type) { p.initArrayExam(i, type); });
    f.add(QStringLiteral("array"), ordering);
    f.add(QStringLiteral("wordArray"), ordering);
    f.add(QStringLiteral("matchSound"),
          F::sizedThenInit<MatchSoundGroup>(
              [](MatchSoundGroup& p, const ExerciseItem& i) { p.initMatchExam(i); }));
    f.add(QStringLiteral("fillVerbs"),
          F::sizedThenInit<FillVerbsExamGroup>(
              [](FillVerbsExamGroup& p, const ExerciseItem& i) { p.initMatchExam(i); }));
    f.add(QStringLiteral("fillWord"),
          F::sizedThenInit<FillWordExamGroup>(
              [](FillWordExamGroup& p, const ExerciseItem& i) { p.initFillExam(i); }));
    // One chat page serves a run of either kind of item.
    for (const char* type : {"listenRecord", "recordListen"})
        f.add(QString::fromLatin1(type),
              F::sizedThenInit<DialogueSoundGroup>(
                  [](DialogueSoundGroup& p, const ExerciseItem& i) { p.initArrayExam(i); }));
}

void TextbookPages::install() {
    installInto(PageFactory::textbook());
}

} // namespace Exam
