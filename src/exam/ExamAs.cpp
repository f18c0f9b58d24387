/*
 * Fills in the textbook engine's policy for the shared run logic in ExamCore: which runs are
 * graded, how lists are keyed, built and stored, and how a run is rated. Result record and
 * counters live from the first startExam until a runner is disposed, so several runs may add to
 * them. Changes to the wrong-answer book are saved at once.
 */
#include "exam/ExamAs.h"

#include "exam/CustomPlayMp3.h"
#include "exam/RunType.h"

namespace Exam {

namespace {
bool isGrammerSource(const Value& v) {
    const ObjectPtr s = v.toObject();
    const ObjectPtr part = s ? s->get(QStringLiteral("grammerExam")).toObject() : nullptr;
    return part && (part->get(QStringLiteral("ac")).isXml() || part->get(QStringLiteral("ac")).isText());
}
} // namespace

ExamAs::ExamAs(Token) : ExamCore<ExamAs>(ListBuilder::Options{}) {
    wrongAc = WrongBook::openStored(Config::per());
}

void ExamAs::startExam(IExamRunner* runner) {
    if (examAcData.isNull()) newResult();
    bindRunner(runner);
}

void ExamAs::overClean() {
    if (!examAcData.isNull()) newResult();
}

void ExamAs::cleanWrong() {
    if (startExamType == RunType::WRONG_TEST) {
        wrongAc.removeUnmarked();
        Config::per().save();
    }
    // These are plain pointers to page fields, so they are dropped after every kind of run.
    typeBtnArray.clear();
}

bool ExamAs::putInWrongBook(const ExerciseItem& item) {
    if (isBreakExam || !wrongAc.add(item)) return false;
    Config::per().save();
    return true;
}

SoundPlayerCore& ExamAs::player() {
    return CustomPlayMp3::getStance();
}

// The zero check avoids dividing by zero. 13 right of 20 is 0.65, which gives rate 3 and, through
// levelOfRate, level 1.
unsigned ExamAs::getExamRate() const {
    if (allExamNum == 0) return 0;
    const double r = double(rightNum()) / double(allExamNum);
    if (r >= 0.9) return 1;
    if (r >= 0.7) return 2;
    if (r >= 0.6) return 3;
    if (r >= 0.5) return 4;
    return 0;
}

int ExamAs::levelOfRate(unsigned rate) {
    return rate >= 1 && rate <= 4 ? 4 - int(rate) : -1;
}

void ExamAs::estimateExamRate() {
    if (!isExam) return;
    const int level = levelOfRate(getExamRate());
    partentObj.setLevel(level);
    if (!examAcData.isNull()) examAcData.setLevel(level);
}

// The runner is released last so that the counters' reset to 0 still reaches its progress bar.
void ExamAs::disposeRun(IExamRunner* runner) {
    player().cleanMp3();
    overClean();
    cleanWrong();
    releaseRunner(runner);
}

// With 12 items, 2 wrong (0.17) pass and 3 (0.25) fail; with 4 items, 1 wrong is a quarter but
// still below the minimum of 2.
bool ExamAs::breakFailed() const {
    return wrongNum() >= 2 && allExamNum > 0 && double(wrongNum()) / double(allExamNum) >= 0.25;
}

void ExamAs::recordFinish() {
    if (examAcData.isNull()) return;
    examAcData.setFinishExam(true);
    examAcData.setWrongNum(wrongNum());
}

// A break-through run sets both flags, so it also gets a level.
void ExamAs::beginRun(const QString& type) {
    isExam = type == RunType::EXAM || type == RunType::BREAK_EXAM;
    isBreakExam = type == RunType::BREAK_EXAM;
}

// generateExamTestAc looks lists up by run type plus book number, so this format must stay in step
// with it.
QString ExamAs::cacheKey(const ExamRequest& request) const {
    const QString type = request.type();
    if (!request.hasBookNum() || type == RunType::BREAK_EXAM || type == RunType::WRONG_TEST) return {};
    if (type == RunType::PHONETIC_UI) return type + request.num();
    if (type == RunType::GRAMMER_VIDEO) return type + request.grammerNum();
    return type + request.bookNum();
}

bool ExamAs::shuffleWordsFirst(const ExamRequest& request) const {
    const QString title = request.title();
    return title == QStringLiteral("法语数字") || title == QStringLiteral("月份");
}

// A null result makes generateExamAc refuse the run. Slides are copied first so the builder works
// on its own lines.
ArrayPtr ExamAs::buildList(const QString& type, const ExamRequest& request, const ExamSource& source) {
    if (type == RunType::GRAMMER_VIDEO) {
        if (!isGrammerSource(source)) return nullptr;
        auto out = Array::create();
        builder.generateGrammerExamAc(out, source);
        return out;
    }
    if (type == RunType::RECORD_UI) {
        if (!source.isArray()) return nullptr;
        auto out = Array::create();
        builder.generateListenRecordAc(ListBuilder::copyData(source).toArray(), out);
        return out;
    }
    return buildShared(type, request, source).value_or(nullptr); // null: no builder takes it
}

void ExamAs::storeList(const QString& key, const ArrayPtr& list) {
    Store& store = Config::per();
    store.setProperty(key, Value(list));
    store.save();
}

} // namespace Exam
