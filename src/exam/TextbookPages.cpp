#include "exam/TextbookPages.h"

#include "exam/ChooseExamGroup.h"
#include "exam/ChooseWordGroup.h"
#include "exam/PageFactory.h"
#include "exam/PairPage.h"

namespace Exam {

namespace {
/// A maker of a page that is sized, then initialised with its item.
template <class Page, class Init> PageFactory::Maker sizedThenInit(Init init) {
    return [init](QWidget* holder, QSize size, const ExerciseItem& item, const QString&,
                  IExamEngine& engine) -> QWidget* {
        auto* page = new Page(engine, holder);
        page->resize(size);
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
    f.add(QStringLiteral("matchSound"),
          sizedThenInit<MatchSoundGroup>(
              [](MatchSoundGroup& p, const ExerciseItem& i) { p.initMatchExam(i); }));
}

void TextbookPages::install() {
    installInto(PageFactory::textbook());
}

} // namespace Exam
