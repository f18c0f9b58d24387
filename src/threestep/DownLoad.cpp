/*
 * Supplies the three-step lessons' side of the shared loader core: its settings, the id lists, the
 * file paths, the parsing and the record of finished lessons. The core calls the overrides with a
 * group number, which indexes the id lists and selects the textbook kind. When a lesson is
 * complete, lessonComplete() adds its id to the finished list and saves it. The constructor also
 * registers a stop hook that lasts as long as the loader.
 */
#include "threestep/DownLoad.h"

#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/MediaAddress.h"
#include "textbook/LoaderKind.h"
#include "textbook/LoaderStop.h"

#include <algorithm>

namespace {

// Both ends are included: range(20, 33) gives 14 ids.
QStringList range(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

QStringList texts(std::initializer_list<int> ids) {
    QStringList out;
    for (int id : ids)
        out.append(QString::number(id));
    return out;
}

DownLoadCore::Params stepParams() {
    DownLoadCore::Params p;
    // One empty folder name per group, so the list's length follows groupCount.
    p.folders = QStringList(int(DownLoad::groupCount), QString());
    p.progressEvents = true;
    p.rereadWithoutQueues = true;
    p.exclusiveEnds = false;
    p.announceUnreadable = true;
    p.publishTextsWithLists = true;
    return p;
}

} // namespace

DownLoad& DownLoad::getInstance() {
    return Singleton<DownLoad>::get(Token());
}

DownLoad::DownLoad(Token) : DownLoadCore(stepParams()) {
    // The download pop-up, below this library, stops this loader when it is closed.
    LoaderStop::install([this] { stopDownLoad(); });
}

DownLoad::~DownLoad() {
    // The installed hook captures this loader, so it must be replaced before the object goes.
    LoaderStop::install({});
}

void DownLoad::resetForTests() {
    Singleton<DownLoad>::reset();
}

const QList<QStringList>& DownLoad::classJsonArray() {
    // 37 comes before 36; there is no 34 and no 145.
    static const QList<QStringList> lists = {
        range(372, 414),
        texts({267, 10}) + range(20, 33) + texts({35, 37, 36, 38}) + range(134, 144) + range(146, 156),
        texts(
            {11, 1001, 735, 1002, 736, 1003, 1004, 737, 1005, 1006, 1007, 1008, 1009, 739, 1010, 740, 1011}),
    };
    return lists;
}

QString DownLoad::lessonFilePath(const QString& lessonId) {
    return QStringLiteral("XML/") + lessonId + QStringLiteral(".xml");
}

unsigned DownLoad::textbookKindOf(unsigned group) {
    // The letter lessons are the textbook's phonetics lessons, the dialogue lessons its text
    // lessons; the word lessons read like its pre-course words (a teacher picture per line).
    switch (group) {
    case 0:
        return LoaderKind::NORMAL_PHONETIC;
    case 1:
        return LoaderKind::BOOK_LEARN;
    default:
        return LoaderKind::PRE_WORD_LEARN;
    }
}

QStringList DownLoad::idsOf(unsigned group) const {
    // value() returns an empty list for a group outside the table, where indexing would be
    // invalid.
    return classJsonArray().value(int(group));
}

QString DownLoad::filePathOf(unsigned, const QString& lessonId) const {
    return lessonFilePath(lessonId);
}

std::optional<ParsedLesson> DownLoad::buildLesson(const QByteArray& fileText, unsigned group,
                                                  const QString& lessonId) {
    LessonFile::Rules rules;
    rules.packagedMedia = false;
    rules.picturesUnderLesson = true;
    rules.trimTexts = false;
    return LessonFile::parse(fileText, lessonId, textbookKindOf(group), MediaAddress::mediaBase(), rules);
}

void DownLoad::lessonComplete() {
    // Per group, the finished ids, sorted as text ("1001" before "11" before "735").
    ArrayPtr perGroup = haveDownArray().toArray();
    if (!perGroup) perGroup = Array::create();
    const int group = int(nowClassNum());
    // Fills the gaps up to the current group: if group 2 finishes first, empty lists are added at
    // 0, 1 and 2.
    while (perGroup->size() <= group)
        perGroup->append(Value(Array::create()));
    // An entry that is not a list is replaced by a new one, and whatever it held is dropped.
    ArrayPtr list = perGroup->at(group).toArray();
    if (!list) {
        list = Array::create();
        perGroup->set(group, Value(list));
    }
    QStringList ids;
    for (const Value& v : list->items())
        ids.append(v.toText());
    // A lesson can be finished more than once, but its id is kept once.
    if (!ids.contains(jsonStr())) ids.append(jsonStr());
    std::sort(ids.begin(), ids.end());
    QList<Value> sorted;
    for (const QString& id : ids)
        sorted.append(id);
    // The contents are replaced inside the same list object, so perGroup needs no further update.
    list->replaceAll(sorted);
    setHaveDownArray(Value(perGroup));
    per().setProperty(HAVE_DOWN_ARRAY, Value(perGroup));
    // Saving comes last, after the property holds the updated lists.
    per().save();
}
