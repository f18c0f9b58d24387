/*
 * Turns a loader kind and a position into a lesson id and a packaged file path, and tells the
 * common core how to build and finish a lesson. The kind indexes the constant kinds array, which
 * gives a folder and a table name; the name picks an id list from a map built once, and the
 * position picks the id. The overrides at the end give the core the same lookups by kind. An
 * unknown kind or position comes out as an empty string or list rather than an error.
 */
#include "textbook/BookDownLoad.h"

#include "core/Singleton.h"
#include "core/records/MediaAddress.h"

namespace {

// Both ends are included, so range(20, 33) gives 14 ids; with from above to the list is empty.
QStringList range(int from, int to, const QString& prefix = {}) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(prefix + QString::number(i));
    return out;
}

// Callers look ids up by their index, so the order is part of the data: inserting or removing an
// id shifts every later position. In "bookLearn" position 0 is "267", 1 is "10", 2 to 15 are "20"
// to "33", and position 20 is "134".
QHash<QString, QStringList> makeTables() {
    QHash<QString, QStringList> t;
    // 37 comes before 36; there is no 34 and no 145.
    t.insert(QStringLiteral("bookLearn"), DownLoadCore::idList({"267", "10"}) + range(20, 33) +
                                              DownLoadCore::idList({"35", "37", "36", "38"}) +
                                              range(134, 144) + range(146, 156));
    // This list has 42 ids, as "bookLearn" has. The leading "n" belongs to the id but not to the
    // file name, see lessonFilePath(); the ids from position 20 on ("30001") have no letter.
    t.insert(QStringLiteral("wordLearn"), range(1001, 1011, QStringLiteral("n")) +
                                              range(20001, 20006, QStringLiteral("n")) +
                                              DownLoadCore::idList({"n20008", "n20009", "n20010"}) +
                                              range(30001, 30011) + range(40001, 40011));
    t.insert(QStringLiteral("preWordLearn"), DownLoadCore::idList({"11", "735", "736", "737", "739", "740"}));
    t.insert(QStringLiteral("phoneticLearn"), range(901, 914));
    t.insert(QStringLiteral("phoneticPractise"), range(2001, 2014));
    const auto verbs = [](const QString& letter) {
        // The empty first id makes the positions count from 1: 1 is letter + "101", 12 is letter +
        // "201" and, as there is no 207, 18 is letter + "208". Without it each verbs page would
        // open its neighbour.
        return QStringList{QString()} + range(101, 111, letter) + range(201, 206, letter) +
               QStringList{letter + QStringLiteral("208"), letter + QStringLiteral("209"),
                           letter + QStringLiteral("210")};
    };
    t.insert(QStringLiteral("verbsLearn"), verbs(QStringLiteral("v")));
    t.insert(QStringLiteral("verbsPractise"), verbs(QStringLiteral("b")));
    t.insert(QStringLiteral("normalPhonetic"), range(372, 414));
    // Grammar pages in the order of the grammar videos; units have two to five parts each.
    t.insert(QStringLiteral("grammer"),
             DownLoadCore::idList(
                 {"g101-1", "g101-2", "g102-1", "g102-2", "g102-3", "g103-1", "g103-2", "g104-1", "g104-2",
                  "g105-1", "g105-2", "g106-1", "g106-2", "g107-1", "g107-2", "g108-1", "g108-2", "g109-1",
                  "g109-2", "g110-1", "g110-2", "g110-3", "g111-1", "g111-2", "g111-3", "g111-4", "g201-1",
                  "g201-2", "g202-1", "g202-2", "g202-3", "g202-4", "g203-1", "g203-2", "g203-3", "g203-4",
                  "g203-5", "g204-1", "g204-2", "g204-3", "g205-1", "g205-2", "g205-3", "g205-4", "g206-1",
                  "g206-2", "g206-3", "g206-4", "g206-5", "g207-1", "g207-2", "g207-3", "g207-4", "g208-1",
                  "g208-2", "g208-3", "g208-4", "g208-5", "g209-1", "g209-2", "g209-3", "g209-4"}));
    t.insert(QStringLiteral("getBook"), DownLoadCore::idList({"101"}));
    return t;
}

struct KindInfo {
    const char* folder;
    const char* table;
};
// The row number is the loader kind, so rows must stay in the order of the kind numbers. Two kinds
// may share a folder and differ by table alone, as the two "abc/" rows do. A row left out would
// still compile and leave null pointers at the end.
constexpr KindInfo kinds[BookDownLoad::kindCount] = {
    {"phonetic/", "normalPhonetic"}, {"book/", "bookLearn"},       {"word/", "wordLearn"},
    {"abc/", "phoneticLearn"},       {"abc/", "phoneticPractise"}, {"verbs/", "verbsLearn"},
    {"verbs/", "verbsPractise"},     {"word/", "preWordLearn"},    {"grammer/", "grammer"},
    {"GetBook/", "getBook"},
};

DownLoadCore::Params bookParams() {
    DownLoadCore::Params p;
    // Folders are added in kind order with repeats kept, so an index in this list is still a kind.
    for (const KindInfo& k : kinds)
        p.folders.append(QString::fromLatin1(k.folder));
    p.finishDelayMs = BookDownLoad::finishDelayMs;
    return p;
}

} // namespace

BookDownLoad& BookDownLoad::getInstance() {
    return Singleton<BookDownLoad>::get(Token());
}

BookDownLoad::BookDownLoad(Token) : DownLoadCore(bookParams()) {}

BookDownLoad::~BookDownLoad() = default;

void BookDownLoad::resetForTests() {
    Singleton<BookDownLoad>::reset();
}

QString BookDownLoad::folderOf(unsigned kind) {
    return kind < kindCount ? QString::fromLatin1(kinds[kind].folder) : QString();
}

// The empty name of an unknown kind matches no table, so lessonIdAt() and idsOf() need no range
// check of their own for the kind.
QString BookDownLoad::tableNameOf(unsigned kind) {
    return kind < kindCount ? QString::fromLatin1(kinds[kind].table) : QString();
}

const QHash<QString, QStringList>& BookDownLoad::classJsonObj() {
    // Built at the first call and constant afterwards, so the returned reference stays valid for
    // later callers.
    static const QHash<QString, QStringList> tables = makeTables();
    return tables;
}

QString BookDownLoad::lessonIdAt(unsigned kind, unsigned position) {
    const QStringList table = classJsonObj().value(tableNameOf(kind));
    // The size is compared as unsigned before the position is narrowed to int, so a huge position
    // gives "" instead of becoming a negative index. Kind 5 at position 1 gives "v101"; at
    // position 0 it gives the table's own empty id.
    return position < unsigned(table.size()) ? table.at(int(position)) : QString();
}

QString BookDownLoad::lessonFilePath(const QString& folder, const QString& lessonId) {
    QString fileId = lessonId;
    // Only "word/" drops a letter, and only one: "n20008" becomes BookXML/word/20008.xml, while
    // "g101-1" in "grammer/" keeps its "g". The empty check protects at(0).
    if (folder == QLatin1String("word/") && !fileId.isEmpty()) {
        const QChar c = fileId.at(0);
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) fileId.remove(0, 1);
    }
    return QStringLiteral("BookXML/") + folder + fileId + QStringLiteral(".xml");
}

QStringList BookDownLoad::idsOf(unsigned kind) const {
    return classJsonObj().value(tableNameOf(kind));
}

QString BookDownLoad::filePathOf(unsigned kind, const QString& lessonId) const {
    return lessonFilePath(folderOf(kind), lessonId);
}

std::optional<ParsedLesson> BookDownLoad::buildLesson(const QByteArray& fileText, unsigned kind,
                                                      const QString& lessonId) {
    // The parser gets the full id, with the letter that the file name drops.
    return LessonFile::parse(fileText, lessonId, kind, MediaAddress::mediaBase());
}

bool BookDownLoad::finishesWithoutDownload(const ParsedLesson& lesson) const {
    // The packaged test comes first, so mp3Array is dereferenced only for a lesson that is not
    // packaged; there it must not be null.
    return lesson.packaged || lesson.mp3Array->isEmpty();
}
