// Lesson files ("BookXML/<folder>/<id>.xml") as every loader kind reads them, and the practice
// lists the exercise engine builds from the lesson's lines.
// fuzz-seeds: assets/BookXML/*/*.xml tests/textbook/data/BookXML/*/*.xml
// fuzz-seeds: tests/lesson/data/pages/*.xml
// fuzz-dict: xml.dict
#include "BuildSettings.h"
#include "FuzzSupport.h"
#include "exam/ListBuilder.h"
#include "textbook/LessonFile.h"

#include <array>

namespace {
// Lesson ids of every media rule: plain, packaged, renamed and "b" to "v".
constexpr std::array<const char*, 8> kIds = {"10", "n1001", "914", "b108", "267", "2014", "901", "101"};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::installPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::repeatableRandom();
    // The file stays as it is; its length picks the kind and the id.
    const unsigned kind = unsigned(size % 10);
    const QString id = QString::fromLatin1(kIds[(size / 10) % kIds.size()]);
    const auto lesson =
        LessonFile::parse(Fuzz::bytes(data, size), id, kind, QString::fromUtf8(BuildSettings::mediaBase));
    if (!lesson) return 0;
    if (!lesson->msArray || !lesson->allSubArray || !lesson->pvArray || !lesson->mp3Array ||
        !lesson->pictureArray)
        Fuzz::fail("a parsed lesson without its lists");
    if (unsigned(lesson->msArray->size()) < lesson->allLength) Fuzz::fail("fewer slide lists than slides");
    Fuzz::walk(Value(lesson->uiArray));

    // The practice runs work on copies, as the engine does.
    for (const bool phonetics : {false, true}) {
        Exam::ListBuilder::Options options;
        options.verbGroupsNeedPhonetic = !phonetics;
        options.choiceGlossAndGrammer = !phonetics;
        Exam::ListBuilder builder(options);
        const auto slides = [&] { return copyData(Value(lesson->msArray)).toArray(); };
        auto out = Array::create();
        builder.generateArrayPractiseAc(copyData(Value(lesson->allSubArray)).toArray());
        builder.generateWordractiseAc(copyData(Value(lesson->allSubArray)).toArray(), out);
        builder.generateMatchAc(out, slides());
        builder.generateListenRecordAc(slides(), out);
        builder.generateSoundAc(slides(), out, QStringLiteral("practise"));
        builder.generateMatchWord(copyData(Value(lesson->allSubArray)).toArray(), out);
        builder.generateBreakDialogue(out, copyData(Value(lesson->allSubArray)).toArray());
        Fuzz::walk(Value(out));
    }
    return 0;
}
