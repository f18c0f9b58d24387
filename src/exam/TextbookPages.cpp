#include "exam/TextbookPages.h"

#include "exam/ArrayExamGroup.h"
#include "exam/ChooseExamGroup.h"
#include "exam/ChooseWordGroup.h"
#include "exam/DialogueSoundGroup.h"
#include "exam/FillVerbsExamGroup.h"
#include "exam/FillWordExamGroup.h"
#include "exam/PageFactory.h"
#include "exam/PairPage.h"

#include <type_traits>

namespace Exam {

namespace {
/// A maker of a page that is sized, then initialised with its item (and the page kind).
template <class Page, class Init> PageFactory::Maker sizedThenInit(Init init) {
    return [init](QWidget* holder, QSize size, const ExerciseItem& item, const QString& nextType,
                  IExamEngine& engine) -> QWidget* {
        auto* page = new Page(engine, holder);
        page->resize(size);
        if constexpr (std::is_invocable_v<Init, Page&, const ExerciseItem&, const QString&>)
            init(*page, item, nextType);
        else
            init(*page, item);
        return page;
    };
}
} // namespace

void TextbookPages::installInto(PageFactory& f) {
    f.add(QStringLiteral("choose"),
          sizedThenInit<ChooseExamGroup>(
              [](ChooseExamGroup& p, const ExerciseItem& i) { p.initChooseExam(i); }));
    f.add(QStringLiteral("wordPractise"),
          sizedThenInit<ChooseWordGroup>(
              [](ChooseWordGroup& p, const ExerciseItem& i) { p.initChooseExam(i); }));
    // Word pairs come to the pairing page as "match".
    f.add(QStringLiteral("match"), sizedThenInit<MatchExamGroup>(
                                       [](MatchExamGroup& p, const ExerciseItem& i) { p.initMatchExam(i); }));
    const auto ordering = sizedThenInit<ArrayExamGroup>(
        [](ArrayExamGroup& p, const ExerciseItem& i, const QString& type) { p.initArrayExam(i, type); });
    f.add(QStringLiteral("array"), ordering);
    f.add(QStringLiteral("wordArray"), ordering);
    f.add(QStringLiteral("matchSound"),
          sizedThenInit<MatchSoundGroup>(
              [](MatchSoundGroup& p, const ExerciseItem& i) { p.initMatchExam(i); }));
    f.add(QStringLiteral("fillVerbs"),
          sizedThenInit<FillVerbsExamGroup>(
              [](FillVerbsExamGroup& p, const ExerciseItem& i) { p.initMatchExam(i); }));
    f.add(QStringLiteral("fillWord"),
          sizedThenInit<FillWordExamGroup>(
              [](FillWordExamGroup& p, const ExerciseItem& i) { p.initFillExam(i); }));
    // One chat page serves a run of either kind of item.
    for (const char* type : {"listenRecord", "recordListen"})
        f.add(QString::fromLatin1(type),
              sizedThenInit<DialogueSoundGroup>(
                  [](DialogueSoundGroup& p, const ExerciseItem& i) { p.initArrayExam(i); }));
}

void TextbookPages::install() {
    installInto(PageFactory::textbook());
}

} // namespace Exam
