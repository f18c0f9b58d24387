#include "exam/ExamAs.h"

#include "core/Singleton.h"
#include "exam/CustomPlayMp3.h"
#include "exam/RunType.h"

namespace Exam {

namespace {
bool isLineList(const Value& v) {
    return v.isArray();
}

bool isGrammerSource(const Value& v) {
    const ObjectPtr s = v.toObject();
    const ObjectPtr part = s ? s->get(QStringLiteral("grammerExam")).toObject() : nullptr;
    return part && (part->get(QStringLiteral("ac")).isXml() || part->get(QStringLiteral("ac")).isText());
}
} // namespace

ExamAs::ExamAs(Token) : ExamCore<ExamAs>(ListBuilder::Options{}) {
    wrongAc = WrongBook::openStored(Config::per());
}

ExamAs& ExamAs::getInstance() {
    return Singleton<ExamAs>::get(Token{});
}

void ExamAs::resetForTests() {
    Singleton<ExamAs>::reset();
    resetSettings();
}

void ExamAs::startExam(IExamRunner* runner) {
    if (examAcData.isNull()) {
        examAcData = ExamResult::create();
        setRightNum(0);
        setWrongNum(0);
    }
    bindRunner(runner);
}

void ExamAs::overClean() {
    if (examAcData.isNull()) return;
    examAcData = ExamResult::create();
    setRightNum(0);
    setWrongNum(0);
}

void ExamAs::cleanWrong() {
    if (startExamType == RunType::WRONG_TEST) {
        wrongAc.removeUnmarked();
        Config::per().save();
    }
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

void ExamAs::disposeRun(IExamRunner* runner) {
    player().cleanMp3();
    overClean();
    cleanWrong();
    releaseRunner(runner);
}

bool ExamAs::breakFailed() const {
    return wrongNum() >= 2 && allExamNum > 0 && double(wrongNum()) / double(allExamNum) >= 0.25;
}

void ExamAs::recordFinish() {
    if (examAcData.isNull()) return;
    examAcData.setFinishExam(true);
    examAcData.setWrongNum(wrongNum());
}

void ExamAs::beginRun(const QString& type) {
    isExam = type == RunType::EXAM || type == RunType::BREAK_EXAM;
    isBreakExam = type == RunType::BREAK_EXAM;
}

QString ExamAs::cacheKey(const ExamRequest& request) const {
    const QString type = request.type();
    if (!request.hasBookNum() || type == RunType::BREAK_EXAM || type == RunType::WRONG_TEST) return {};
    if (type == RunType::PHONETIC_UI) return type + request.num();
    if (type == RunType::GRAMMER_VIDEO) return type + request.grammerNum();
    return type + request.bookNum();
}

ArrayPtr ExamAs::buildList(const QString& type, const ExamRequest& request, const ExamSource& source) {
    auto out = Array::create();
    if (type == RunType::BOOK) {
        if (!isLineList(source)) return nullptr;
        const ArrayPtr lines = ListBuilder::copyData(source).toArray();
        builder.generateArrayPractiseAc(lines);
        return lines;
    }
    if (type == RunType::WORD || type == RunType::PRE_WORD) {
        if (!isLineList(source)) return nullptr;
        builder.hasPractiseWordArray->clear();
        const ArrayPtr words = ListBuilder::copyData(source).toArray();
        const QString title = request.title();
        if (title == QStringLiteral("法语数字") || title == QStringLiteral("月份"))
            ListBuilder::randomArrayAc(words);
        builder.generateWordractiseAc(words, out);
        return out;
    }
    if (type == RunType::VERBS) {
        if (!isLineList(source)) return nullptr;
        builder.generateMatchAc(out, source.toArray()); // changes no line: no copy
        return out;
    }
    if (type == RunType::GRAMMER_VIDEO) {
        if (!isGrammerSource(source)) return nullptr;
        builder.generateGrammerExamAc(out, source);
        return out;
    }
    if (type == RunType::RECORD_UI) {
        if (!isLineList(source)) return nullptr;
        builder.generateListenRecordAc(ListBuilder::copyData(source).toArray(), out);
        return out;
    }
    if (type == RunType::PHONETIC_UI) {
        if (!isLineList(source)) return nullptr;
        builder.generateSoundAc(ListBuilder::copyData(source).toArray(), out, type);
        return out;
    }
    if (type == RunType::EXAM) {
        if (!ListBuilder::isUnitTestSource(source)) return nullptr;
        builder.generateTestExamAc(out, source, *this);
        return out;
    }
    if (type == RunType::BREAK_EXAM) {
        // The controller may open the run before its break-through record is assembled.
        if (!ListBuilder::isBreakSource(source)) return nullptr;
        builder.hasPractiseWordArray->clear();
        builder.generateSkipAc(out, source);
        return out;
    }
    if (type == RunType::WRONG_TEST) {
        removeWrongArray = Array::create();
        return wrongAc.list(); // the live book, not a copy
    }
    return nullptr; // no builder takes this run type
}

void ExamAs::storeList(const QString& key, const ArrayPtr& list) {
    Store& store = Config::per();
    store.setProperty(key, Value(list));
    store.save();
}

} // namespace Exam
