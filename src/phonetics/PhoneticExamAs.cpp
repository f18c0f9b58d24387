/*
 * Supplies the phonetics course's own steps to the shared exam core. For a run, beginRun sets the
 * flags, cacheKey names the list, and buildList picks a generator by run type. During a run, the
 * selected letter positions gather in pHasSelectStr until judgeOther compares them with the item's
 * right answer, and the wrong count later feeds getExamRate. Unqualified RunType means this
 * course's names; the shared ones need the Exam prefix.
 */
#include "phonetics/PhoneticExamAs.h"

#include "core/records/SoundLesson.h"
#include "phonetics/PhoneticLists.h"
#include "phonetics/PhoneticPlayMp3.h"

namespace PhoneticExam {

using namespace Exam;

ExamAs::ExamAs(Token) : ExamCore<ExamAs>(ListBuilder::Options{false, false}) {}

void ExamAs::startExam(IExamRunner* runner) {
    newResult();
    bindRunner(runner);
}

void ExamAs::cleanWrong() {
    // Only a wrong-answer test prunes the book and saves; after other runs the entries stay.
    if (startExamType == Exam::RunType::WRONG_TEST) {
        wrongAc.removeUnmarked();
        Config::per().save();
    }
    typeBtnArray.clear();
}

SoundPlayerCore& ExamAs::player() {
    return CustomPlayMp3::getStance();
}

unsigned ExamAs::getExamRate() const {
    if (startExamType == RunType::KANA_WRITE || allExamNum == 0) return 0;
    // Whole numbers: 1 - wrong / items >= 0.9 is wrong * 10 <= items.
    const unsigned wrong = wrongNum(), items = allExamNum;
    // With 20 items, no wrong answer rates 1, up to 2 wrong rate 2, 3 or 4 rate 3, and 5 or more
    // rate 0.
    unsigned rate = 0;
    if (wrong == 0)
        rate = 1;
    else if (wrong * 10 <= items)
        rate = 2;
    else if (wrong * 5 <= items)
        rate = 3;
    // One wrong answer is enough to bring a culture run down to 0, even where the share alone
    // would give 2 or 3.
    if (startExamType == RunType::CULTURE && rate != 1) return 0;
    return rate;
}

void ExamAs::disposeRun(IExamRunner* runner) {
    player().cleanMp3();
    cleanWrong();
    releaseRunner(runner);
}

void ExamAs::cleanAll(ExercisePage* page) {
    // The page may be null; the selection is then left alone and the shared cleanup still runs.
    if (page && page->pageKind() == PageKind::Ordering) pHasSelectStr.clear();
    ExamCore::cleanAll(page);
}

void ExamAs::upAnswer(IOrderTile* tile) {
    if (localExamType() != SELECT_PHONETIC) return ExamCore::upAnswer(tile);
    if (!tile) return;
    // The tile already carries its new state when it arrives. Selecting tiles 3 and 1 gives the
    // list 3, 1 and a count of 2; deselecting 3 leaves 1 in the list and the confirm bar on, and
    // deselecting 1 as well disables the bar.
    if (!tile->isSelected()) {
        pHasSelectStr.removeOne(tile->pNum());
        resetArrayAnswer(nullptr);
        return;
    }
    ++arrayNum;
    pHasSelectStr.append(tile->pNum());
    setBar(QStringLiteral("select"));
}

void ExamAs::resetArrayAnswer(IOrderTile* tile) {
    if (tile) return ExamCore::resetArrayAnswer(tile);
    // A count of 0 is left as it is, so a surplus call cannot take it below zero.
    if (arrayNum == 0) return;
    if (--arrayNum == 0) setBar(QStringLiteral("disable"));
}

void ExamAs::beginRun(const QString& type) {
    // The break-through types are listed here as well, so isBreakExam is set only together with
    // isExam.
    isExam = type == Exam::RunType::EXAM || type == Exam::RunType::BREAK_EXAM ||
             type == RunType::BREAK_KANA || type == RunType::KANA_EXAM || type == RunType::CULTURE ||
             type == RunType::CHAPTER_EXAM;
    isBreakExam = type == Exam::RunType::BREAK_EXAM || type == RunType::BREAK_KANA;
    isFinishExam = false;
    pHasSelectStr.clear();
}

QString ExamAs::cacheKey(const ExamRequest& request) const {
    const QString type = request.type();
    // An empty key stands for a list that is not cached. Otherwise the key is the type plus the
    // book number, so "kana" with book "3" gives "kana3"; phoneticUi uses the request's num
    // instead.
    if (request.bookNum() == RunType::FULL_SCREEN || type == Exam::RunType::BREAK_EXAM ||
        type == Exam::RunType::WRONG_TEST)
        return {};
    if (type == Exam::RunType::PHONETIC_UI) return type + request.num();
    return type + request.bookNum();
}

bool ExamAs::shuffleWordsFirst(const ExamRequest& request) const {
    const Value n = request.get(QStringLiteral("btnNum"));
    // The button number may arrive as text or as a number, so " 22 " and 22 both match.
    return n.isText() ? n.toText().trimmed() == QLatin1String("22") : n.toNumber() == 22;
}

// Null means that no list could be made: the source has the wrong shape, the chapter exam
// generator refused, or no builder knows the type. An empty array is a different result and is
// passed on.
ArrayPtr ExamAs::buildList(const QString& type, const ExamRequest& request, const ExamSource& source) {
    auto out = Array::create();
    if (type == RunType::SELECT) {
        const SoundLesson lesson(source.toObject());
        if (lesson.isNull() || !lesson.ac()) return nullptr;
        PhoneticLists::generatePhoneticSelectExamAc(lesson, out, language); // the lesson itself
        return out;
    }
    const bool lineRun = type == RunType::RECORD || type == RunType::CHAPTER_EXAM ||
                         type == RunType::CULTURE || type == RunType::BREAK_KANA ||
                         type == RunType::KANA_EXAM || type == RunType::KANA || type == RunType::KANA_WRITE ||
                         type == Exam::RunType::RECORD_UI;
    if (!lineRun) return buildShared(type, request, source).value_or(nullptr); // null: no builder
    if (!source.isArray()) return nullptr;
    const ArrayPtr lines = ListBuilder::copyData(source).toArray();
    if (type == RunType::RECORD) {
        PhoneticLists::generatePhoneticSoundAc(lines, out);
    } else if (type == RunType::CHAPTER_EXAM) {
        if (!PhoneticLists::generatePhoneticExamAc(lines, out)) return nullptr;
    } else if (type == RunType::CULTURE) {
        PhoneticLists::generateCultureExamAc(lines, out);
    } else if (type == Exam::RunType::RECORD_UI) {
        builder.generateSoundAc(lines, out, type); // the slides' chat, as a phonetics page's
    } else {
        // The shuffle reorders lines in place, before the generator runs, so the items are built
        // from the new order.
        ListBuilder::randomArrayAc(lines);
        if (type == RunType::KANA_WRITE) {
            PhoneticLists::generateKanaWriteAc(lines, out);
        } else {
            // The builder's word record outlives a single list; it is emptied so that words from
            // an earlier list do not count in this one.
            builder.hasPractiseWordArray->clear();
            if (type == RunType::KANA)
                PhoneticLists::generateKanaTestAc(builder, lines, out);
            else
                PhoneticLists::generateBreakKanaAc(builder, lines, out, type == RunType::KANA_EXAM);
        }
    }
    return out;
}

void ExamAs::storeList(const QString& key, const ArrayPtr& list) {
    // Put without saving: the list reaches storage with the store's next save.
    Config::per().setProperty(key, Value(list));
}

void ExamAs::reuseList(const QString& type, const ArrayPtr& list) {
    // The other run types come back in the order they were stored.
    if (type == RunType::SELECT) ListBuilder::randomArrayAc(list);
}

void ExamAs::addWrongItem(const ExerciseItem& item) {
    wrongAc.add(item);
    Config::per().save(); // writes the cached lists with the marks on their items
}

// Returns true for the two types handled here and false for any other, which leaves the judging to
// the caller.
bool ExamAs::judgeOther(const QString& type) {
    if (type == SELECT_PHONETIC) {
        // Taps are turned off before judging, so the selection can no longer change once its
        // result is recorded.
        if (auto* page = dynamic_cast<IOrderingPage*>(boundPage(PageKind::Ordering)))
            page->setTakesTaps(false);
        recordResult(PhoneticLists::selectionMatches(pHasSelectStr, examAc.right()));
        return true;
    }
    if (type == WRITE_EXAM) {
        player().playMp3(examAc.value());
        if (auto* page = dynamic_cast<IHandWritePage*>(boundPage(PageKind::HandWriting)))
            page->setTipShown(true);
        if (resultGroup) resultGroup->setButtonType(QStringLiteral("write"));
        return true;
    }
    return false;
}

void ExamAs::pagePresented(ExercisePage* page) {
    if (page->pageKind() == PageKind::Ordering) {
        // Positions refer to the tiles of one page, so leftovers from the page before would be
        // judged against the wrong word.
        pHasSelectStr.clear();
    } else if (page->pageKind() == PageKind::HandWriting) {
        if (auto* p = dynamic_cast<IHandWritePage*>(page)) {
            p->clearDrawing();
            p->setTipShown(false);
        }
    }
}

} // namespace PhoneticExam
