/*
 * Turns the road's XML into nested records and puts them in the store. parse() walks the chapters
 * in file order with one set of counters and hands each kept level to levelOf(), which numbers it
 * and picks its kind from the attributes. store() writes the results under four separate keys, and
 * stored() gives back the road from one of them. A level's numbers depend on what was kept before
 * it, so changing the order or the skipping of levels renumbers those that follow.
 */
#include "phonetics/KanaRoad.h"

#include "core/Config.h"
#include "core/Store.h"
#include "core/TextTable.h"
#include "core/records/RoadChapter.h"
#include "core/records/RoadLevel.h"

#include <pugixml.hpp>

namespace {

QString attr(const pugi::xml_node& n, const char* name) {
    return QString::fromUtf8(n.attribute(name).value());
}

// Counters of the build, all from 0: sound chapters S, culture chapters C, sound levels K,
// exam and culture levels E, all levels B.
struct Counters {
    unsigned S = 0, C = 0, K = 0, E = 0, B = 0;
};

ObjectPtr newTaskList(const TextTable& language) {
    // A one-item list; its item gets `grammerVideo` "+" after each chapter.
    ObjectPtr item = Object::create();
    item->set(QStringLiteral("text"), language.text(QStringLiteral("task"), QStringLiteral("b")));
    ObjectPtr list = Object::create();
    ArrayPtr items = Array::create();
    items->append(Value(item));
    list->set(QStringLiteral("ac"), Value(items));
    return list;
}

// Steps the counters as a side effect, so a call must stand for one level that is kept. The caller
// has already raised S or C for the chapter, so `bookNum` is 1 in the first sound chapter and also
// 1 in the first culture chapter.
ObjectPtr levelOf(const pugi::xml_node& n, unsigned i, bool sound, const QString& chapterTitle, Counters& c) {
    ObjectPtr o = Object::create();
    o->set(QStringLiteral("title"), attr(n, "title"));
    o->set(QStringLiteral("showTitle"), attr(n, "showTitle"));
    o->set(QStringLiteral("classNum"), i);
    o->set(QStringLiteral("jsonStr"), attr(n, "jsonStr"));
    o->set(QStringLiteral("btnState"), RoadLevel::NO_LEARN);
    o->set(QStringLiteral("btnNum"), c.B);
    c.B += 1;
    if (sound) {
        o->set(QStringLiteral("secondTitle"), attr(n, "secondTitle"));
        o->set(QStringLiteral("bookNum"), c.S);
        o->set(QStringLiteral("mp3"), attr(n, "mp3"));
    } else {
        o->set(QStringLiteral("bookNum"), c.C);
    }
    // The kind, first match wins.
    const QString video = attr(n, "video");
    const QString type = attr(n, "type");
    if (!video.isEmpty()) {
        o->set(QStringLiteral("type"), RoadLevel::BOOK_VIDEO);
        o->set(QStringLiteral("bookTitle"), chapterTitle);
        o->set(QStringLiteral("videoUrl"), video);
        o->set(QStringLiteral("redUrl"), attr(n, "redUrl"));
    } else if (type == QLatin1String("2")) {
        o->set(QStringLiteral("type"), RoadLevel::EXAM);
        o->set(QStringLiteral("edward"), attr(n, "edward"));
        o->set(QStringLiteral("webType"), attr(n, "webType"));
        o->set(QStringLiteral("webClassNum"), attr(n, "webClassNum"));
        // An exam records how many sound levels came before it: after five of them it gets 5,
        // while the last of those levels has `kanaNum` 4.
        o->set(QStringLiteral("kanaNum"), c.K);
        o->set(QStringLiteral("startNum"), 0);
        o->set(QStringLiteral("examNum"), c.E);
        // Exams and culture levels share this counter: an exam, a culture level and another exam
        // in a row get 0, 1 and 2.
        c.E += 1;
    } else if (type == QLatin1String("1")) {
        o->set(QStringLiteral("type"), RoadLevel::BOOK);
        o->set(QStringLiteral("num"), c.S);
        o->set(QStringLiteral("kanaNum"), c.K);
        c.K += 1;
    } else if (type == QLatin1String("0")) {
        o->set(QStringLiteral("type"), RoadLevel::CULTURE);
        o->set(QStringLiteral("num"), c.E);
        c.E += 1;
    }
    // A level of no known kind keeps no `type`: the road shows it and it opens nothing.
    return o;
}

} // namespace

QString KanaRoad::filePath() {
    return Config::xmlAdress + QStringLiteral("pHome.xml");
}

std::optional<KanaRoad::Built> KanaRoad::parse(const QByteArray& text, const TextTable& language,
                                               bool foreign) {
    pugi::xml_document doc;
    if (!parseXml(doc, text)) return std::nullopt;
    const pugi::xml_node root = doc.child("xml");
    if (!root) return std::nullopt;

    Counters c;
    Built b;
    b.road = Array::create();
    b.videoAc = Array::create();
    ArrayPtr book = Array::create();
    ArrayPtr phonetic = Array::create();
    ObjectPtr task; // the task list made most recently

    // Counts positions in the file, not kept chapters: the loop steps it even when `continue`
    // skips one. If the second of three chapters is left out, the levels of the third still get
    // `classNum` 2.
    unsigned i = 0;
    for (pugi::xml_node a = root.child("Asset"); a; a = a.next_sibling("Asset"), ++i) {
        const QString heading = attr(a, "text");
        const qsizetype cut = heading.indexOf(QLatin1Char('\n'));
        ObjectPtr chapter = Object::create();
        // The first line break splits the heading into `numClass` and `title`; further breaks stay
        // in the title. Without a break the whole heading becomes `numClass` and the title is
        // empty.
        chapter->set(QStringLiteral("numClass"), cut < 0 ? heading : heading.left(cut));
        chapter->set(QStringLiteral("title"), cut < 0 ? QString() : heading.mid(cut + 1));

        // Read as an unsigned number: a missing (or unreadable) attribute counts as 0.
        const bool sound = a.attribute("type").as_uint(0) == 1;
        ObjectPtr video;
        if (sound) {
            c.S += 1;
            chapter->set(QStringLiteral("type"), RoadChapter::BOOK);
            chapter->set(QStringLiteral("num"), c.S);
            video = Object::create();
            video->set(QStringLiteral("title"), chapter->text(QStringLiteral("title")));
            video->set(QStringLiteral("ac"), Value(Array::create()));
            if (c.S == 1) task = newTaskList(language);
            book->append(Value(task));
        } else {
            if (foreign) continue; // culture chapters are for the Chinese build only
            chapter->set(QStringLiteral("type"), RoadChapter::CULTURE);
            chapter->set(QStringLiteral("num"), c.C);
            c.C += 1;
            if (c.C == 1) task = newTaskList(language);
            phonetic->append(Value(task));
        }

        ArrayPtr levels = Array::create();
        const QString title = chapter->text(QStringLiteral("title"));
        for (pugi::xml_node n = a.child("navigatorClass"); n; n = n.next_sibling("navigatorClass")) {
            // A skipped level does not reach levelOf(), so `btnNum` has no gaps. One with a video
            // is kept even if its type is "0", because levelOf() makes it a video level.
            if (foreign && attr(n, "video").isEmpty() && attr(n, "type") == QLatin1String("0")) continue;
            levels->append(Value(levelOf(n, i, sound, title, c)));
        }
        chapter->set(QStringLiteral("ac"), Value(levels));

        // Writes through the item that `book` or `phonetic` also holds. The value is replaced, not
        // extended, so it stays a single "+" after several chapters.
        if (task)
            if (ObjectPtr item = task->get(QStringLiteral("ac")).toArray()->at(0).toObject())
                item->set(QStringLiteral("grammerVideo"), QStringLiteral("+"));
        if (video) b.videoAc->append(Value(video));
        b.road->append(Value(chapter));
    }

    b.allTask = Object::create();
    b.allTask->set(QStringLiteral("book"), Value(book));
    b.allTask->set(QStringLiteral("phonetic"), Value(phonetic));
    b.btnAllNum = int(c.B);
    return b;
}

// The keys differ in scope: the road is kept per language and the task lists per version, but the
// count and the video list per course type alone, so storing a second language of the same type
// replaces those two.
void KanaRoad::store(Store& store, const Built& b, const QString& T, const QString& L, const QString& V) {
    store.setProperty(btnAllNumKey(T), b.btnAllNum);
    store.setProperty(videoAcKey(T), Value(b.videoAc));
    store.setProperty(roadKey(T, L), Value(b.road));
    store.setProperty(allTaskKey(T, V), Value(b.allTask));
}

ArrayPtr KanaRoad::stored(Store& store, const QString& T, const QString& L) {
    return store.getProperty(roadKey(T, L)).toArray();
}
