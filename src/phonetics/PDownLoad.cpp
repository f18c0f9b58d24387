/*
 * Turns a lesson kind and a position into a lesson id, a file path and finally a parsed lesson for
 * the loading machinery in DownLoadCore. The static course type and the kind choose an id table,
 * and the id and the kind give the XML path. The file text is then parsed into the lesson plus its
 * phonetic data, which is stored and restored beside what the base class keeps. The course type
 * belongs to the class and not to the instance, so it must be set before ids are looked up.
 */
#include "phonetics/PDownLoad.h"

#include "core/Config.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/MediaAddress.h"
#include "phonetics/SoundLessonFile.h"
#include "textbook/LessonCache.h"

QString PDownLoad::phoneticType;

namespace {

// Registers the clearing of the static course type during static initialisation, because dropping
// the singleton instance alone would leave it set.
const bool registered = Singletons::addClassState([]() { PDownLoad::phoneticType.clear(); });

// A lesson is found by its position in these lists, so inserting or removing an id shifts every
// lesson after it. The keys must equal what tableNameOf() composes, such as "dj" + "kannaLearn".
QHash<QString, QStringList> makeTables() {
    QHash<QString, QStringList> t;
    // In the order of the road's sound levels: vowels, nasal vowels, semi-vowels, vowel
    // contrasts, consonants, consonant contrasts.
    t.insert(QStringLiteral("djkannaLearn"),
             DownLoadCore::idList({"372", "373", "374", "375", "391", "392", "393", "395", "396", "397",
                                   "398", "410", "411", "412", "413", "407", "408", "409", "376", "394",
                                   "399", "414", "377", "378", "380", "381", "383", "384", "386", "387",
                                   "388", "389", "390", "400", "401", "403", "404", "405", "406", "379",
                                   "382", "385", "402", "415", "416", "417"}));
    t.insert(QStringLiteral("djkanaBasic"),
             DownLoadCore::idList({"1001", "1003", "1002", "1004", "501", "601", "701", "801"}));
    t.insert(QStringLiteral("djphoneticExam"), DownLoadCore::idList({"101", "a2", "a3", "101", "201", "301",
                                                                     "401", "501", "601", "701", "801"}));
    t.insert(QStringLiteral("kkkannaLearn"),
             DownLoadCore::idList(
                 {"296", "297", "306", "307", "299", "300", "301", "303", "304", "298", "305", "308", "309",
                  "312", "311", "310", "313", "314", "315", "302", "101", "102", "103", "104", "105", "106",
                  "107", "108", "320", "321", "318", "319", "316", "317", "329", "330", "333", "334", "327",
                  "328", "335", "326", "331", "332", "338", "339", "323", "324", "322", "336", "337", "325",
                  "203", "201", "202", "204", "205", "206", "207", "208", "209"}));
    t.insert(QStringLiteral("kkkanaBasic"), DownLoadCore::idList({"b1", "b2", "b3", "1001", "2001", "3001",
                                                                  "4001", "5001", "6001", "7001"}));
    return t;
}

struct KindInfo {
    const char* folder;
    const char* table; // after the course type for kinds 0 to 2
};
// The row index is the kind number, so rows must stay in the order of the kind constants. The
// array size is fixed by kindCount: a kind added without a row would get null strings, hence an
// empty folder and table name.
constexpr KindInfo kinds[PDownLoad::kindCount] = {
    {"kana/", "kanaBasic"},      {"kana/", "kannaLearn"},      {"Exam/", "phoneticExam"},
    {"abc/", "phoneticLearn"},   {"abc/", "phoneticPractise"}, {"verbs/", "verbsLearn"},
    {"verbs/", "verbsPractise"}, {"word/", "preWordLearn"},    {"grammer/", "grammer"},
};

DownLoadCore::Params params() {
    DownLoadCore::Params p;
    // Appended in row order, so a folder's index in the list is its kind.
    for (const KindInfo& k : kinds)
        p.folders.append(QString::fromLatin1(k.folder));
    p.keyPrefix = Config::localLanguage;
    p.finishDelayMs = 0;
    p.quietWithoutLesson = true;
    return p;
}

} // namespace

PDownLoad& PDownLoad::getInstance() {
    return Singleton<PDownLoad>::get(Token());
}

PDownLoad::PDownLoad(Token) : DownLoadCore(params()) {
    Q_UNUSED(registered);
}

PDownLoad::~PDownLoad() = default;

void PDownLoad::resetForTests() {
    Singleton<PDownLoad>::reset();
    phoneticType.clear();
}

QString PDownLoad::folderOf(unsigned kind) {
    return kind < kindCount ? QString::fromLatin1(kinds[kind].folder) : QString();
}

// Kinds up to PHONETIC_EXAM have one table per course type; later kinds use the bare name. An
// unknown kind gives an empty name, which finds no table.
QString PDownLoad::tableNameOf(unsigned kind, const QString& courseType) {
    if (kind >= kindCount) return {};
    const QString name = QString::fromLatin1(kinds[kind].table);
    return kind <= PHONETIC_EXAM ? courseType + name : name;
}

// Built on the first call and then shared, so callers do not depend on static initialisation
// order.
const QHash<QString, QStringList>& PDownLoad::classJsonObj() {
    static const QHash<QString, QStringList> tables = makeTables();
    return tables;
}

// Yields an empty id when the kind, the course type or the position matches nothing. For example,
// position 0 of "djkannaLearn" is "372", while position 46 is past its end and gives an empty
// string.
QString PDownLoad::lessonIdAt(unsigned kind, unsigned position, const QString& courseType) {
    const QStringList list = classJsonObj().value(tableNameOf(kind, courseType));
    return position < unsigned(list.size()) ? list.at(int(position)) : QString();
}

QString PDownLoad::lessonFilePath(unsigned kind, const QString& lessonId) {
    const QString folder = folderOf(kind);
    QString name;
    if (kind <= PHONETIC_EXAM) {
        // Letters are dropped from the id, so exam "a2" reads "Exam/2.xml" under the base address.
        // Ids differing only in letters therefore share a file.
        for (const QChar c : lessonId)
            if (!c.isLetter()) name += c;
    } else {
        // Files of the later kinds are named per language: the language code precedes the
        // untouched id.
        name = Config::localLanguage + lessonId;
    }
    return Config::xmlAdress + folder + name + QStringLiteral(".xml");
}

QStringList PDownLoad::idsOf(unsigned kind) const {
    return classJsonObj().value(tableNameOf(kind, phoneticType));
}

QString PDownLoad::filePathOf(unsigned kind, const QString& lessonId) const {
    return lessonFilePath(kind, lessonId);
}

// Unparsable text returns nullopt and leaves the phonetic data of the previous lesson in place.
std::optional<ParsedLesson> PDownLoad::buildLesson(const QByteArray& fileText, unsigned kind,
                                                   const QString& lessonId) {
    const bool soundLesson = kind == KANNA_LEARN;
    // Only sound lessons can be unpackaged, and the test uses the requested number, not the id.
    const bool packaged = !soundLesson || temJsonNum() <= lastPackagedLesson;
    std::optional<SoundLessonFile::Parsed> parsed = SoundLessonFile::parse(
        fileText, soundLesson ? SoundLessonFile::Form::SoundLesson : SoundLessonFile::Form::SoundList,
        lessonId, keyOf(lessonId), packaged, MediaAddress::mediaBase());
    if (!parsed) return std::nullopt;
    // Kept apart from m_phoneticData because restoreLesson() replaces that one; storeLesson()
    // writes this copy, so it must follow the parse of the same lesson.
    m_read = parsed->phoneticData;
    m_phoneticData = parsed->phoneticData;
    return std::move(parsed->lesson);
}

bool PDownLoad::finishesWithoutDownload(const ParsedLesson& lesson) const {
    // Nothing to fetch: there is no file whose arrival could finish the lesson.
    return lesson.packaged || lesson.allDownLoadNum == 0;
}

void PDownLoad::storeLesson(Store& store, const ParsedLesson& lesson) {
    DownLoadCore::storeLesson(store, lesson);
    // Uses the same per-lesson key that restoreLesson() reads.
    store.setProperty(LessonCache(lesson.lessonId).key(phoneticDataKey), m_read.value());
}

void PDownLoad::restoreLesson(Store& store, const LessonCache& keys) {
    m_phoneticData = SoundLesson(store.getProperty(keys.key(phoneticDataKey)));
    // A store entry without phonetic data becomes an empty lesson, so m_phoneticData is not left
    // null.
    if (m_phoneticData.isNull()) m_phoneticData = SoundLesson::create();
}

void PDownLoad::lessonComplete() {
    // Reports the full rate, the upper end of the 0 to 1 progress scale, once the lesson is
    // complete.
    reportRate(1);
}
