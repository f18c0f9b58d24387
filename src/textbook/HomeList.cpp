/*
 * Turns the packaged XML into the section records of the home list and keeps them in the store.
 * parse() walks the Asset elements in file order and passes one Counters object through entryOf()
 * and cardRowOf(), so the number an entry gets depends on everything read before it. Each section
 * first updates the counters and only then builds its children, which read them.
 * buildFromPackage() reads, parses and saves, while stored() fetches an earlier result under the
 * same version key.
 */
#include "textbook/HomeList.h"

#include "core/Config.h"
#include "core/Store.h"
#include "core/TextTable.h"
#include "core/records/CardAlphaRef.h"
#include "core/records/EntryType.h"
#include "core/records/HomeSection.h"
#include "core/records/LessonEntry.h"
#include "core/records/VideoLevel.h"
#include "platform/Platform.h"

#include <QDebug>
#include <cmath>
#include <pugixml.hpp>

namespace {

// pugixml returns an empty string for an absent attribute, so callers cannot tell an absent
// attribute from an empty one and treat both alike.
QString attr(const pugi::xml_node& n, const char* name) {
    return QString::fromUtf8(n.attribute(name).value());
}

VideoEntry videoOf(const pugi::xml_node& content) {
    VideoEntry v = VideoEntry::create();
    v.setTitle(attr(content, "name"));
    v.setUrl(attr(content, "url"));
    v.setRedUrl(attr(content, "redUrl"));
    v.setWebUrl(attr(content, "webUrl"));
    return v;
}

// An absent teacher element is a null node without children, so the result is then an empty list,
// not a null one.
ArrayPtr videosOf(const pugi::xml_node& teacher) {
    ArrayPtr list = Array::create();
    for (pugi::xml_node c = teacher.child("content"); c; c = c.next_sibling("content"))
        list->append(videoOf(c).value());
    return list;
}

// The counters that run while the file is read.
struct Counters {
    int book = 0;                 // B: type-1 sections so far
    std::optional<QString> title; // T: the current book title, unset before the first book
    int grammar = 0;              // G
    int word = 0;                 // W
    int preWord = 0;              // P
    int card = 0;                 // C
    // Kept across sections, so a section without a type belongs to the kind named before it.
    double kind = 100;            // K: the running section kind
};

double kindOf(const QString& type) {
    bool ok = false;
    const double k = type.toDouble(&ok);
    return ok ? k : std::nan(""); // a kind that is no number differs from every kind
}

// The kind of an entry is decided by the first attribute that is filled: video, then webType, then
// type. A type outside the listed values leaves the entry without a kind or number set here.
LessonEntry entryOf(const pugi::xml_node& n, int sectionIndex, Counters& c) {
    LessonEntry e = LessonEntry::create();
    // Entries ahead of the first book carry no book title at all.
    if (c.title) e.setClassTitleNum(*c.title);
    e.setTitle(attr(n, "title"));
    e.setClassNum(sectionIndex);
    e.setBookNum(c.book);

    const QString video = attr(n, "video");
    const QString webType = attr(n, "webType");
    const QString type = attr(n, "type");
    if (!video.isEmpty()) {
        e.setVideoUrl(video);
        e.setRedUrl(attr(n, "redUrl"));
        const QString title = e.title();
        // Tested before the grammar mark, so a title holding both texts counts as an alphabet
        // video and uses up no grammar number.
        if (title.contains(QStringLiteral("法语字母"))) {
            e.setType(EntryType::ALPHABET_VIDEO);
        } else if (!title.contains(QStringLiteral("语法:"))) {
            e.setType(EntryType::BOOK_VIDEO);
        } else {
            e.setType(EntryType::GRAMMER_VIDEO);
            // The old value is stored and then raised, so grammar videos count 0, 1, 2 across the
            // whole file. Words and pre-course words below do the same with their own counters.
            e.setGrammerNum(c.grammar++);
        }
    } else if (!webType.isEmpty()) {
        e.setType(webType);
        e.setWebType(webType);
        e.setWebClassNum(attr(n, "webClassNum"));
    } else if (type == QLatin1String("2")) {
        e.setType(EntryType::WORD);
        e.setWordNum(attr(n, "wordNum"));
        e.setNum(c.word++);
    } else if (type == QLatin1String("20")) {
        e.setType(EntryType::PRE_WORD);
        e.setWordNum(attr(n, "wordNum"));
        e.setNum(c.preWord++);
    } else if (type == QLatin1String("3")) {
        e.setType(EntryType::PHONETIC_UI);
        e.setNum(attr(n, "num"));
    } else if (type == QLatin1String("4")) {
        e.setType(EntryType::VERBS);
        // The verbs entry takes the book count itself, while a text lesson takes one less: inside
        // the first book the count is 1, so verbs get 1 and the lesson gets 0.
        e.setNum(c.book);
    } else if (type == QLatin1String("1")) {
        e.setType(EntryType::BOOK);
        e.setNum(c.book - 1);
    }
    return e;
}

// Reads up to kSlots cards from one element, whose attribute names are the slot's prefix followed
// by Source, Video or Describe.
PhoneticCardRow cardRowOf(const pugi::xml_node& n, Counters& c, const ArrayPtr& alphaArray) {
    PhoneticCardRow row = PhoneticCardRow::create();
    for (int slot = 1; slot <= PhoneticCardRow::kSlots; ++slot) {
        const QByteArray p = PhoneticCardRow::prefix(slot).toLatin1();
        const QString source = attr(n, (p + "Source").constData());
        // A slot without a source is left out entirely and does not use up a card number.
        if (source.isEmpty()) continue;
        const QString video = attr(n, (p + "Video").constData());
        if (video.isEmpty()) {
            // Only slots without a video are numbered. If the count stands at 4 and a row holds a
            // plain card, a video card and a plain card, the plain ones get 4 and 5 and the count
            // ends at 6.
            row.set(PhoneticCardRow::nameKey(slot), c.card);
            row.set(PhoneticCardRow::typeKey(slot), c.kind);
            ++c.card;
        } else {
            row.set(PhoneticCardRow::videoKey(slot), video);
        }
        row.set(PhoneticCardRow::sourceKey(slot), source);
        row.set(PhoneticCardRow::describeKey(slot), attr(n, (p + "Describe").constData()));
        row.set(PhoneticCardRow::alphaKey(slot), 0.5);
        // The reference names the row and its opacity key, so the list has one item per filled
        // slot, in reading order, video slots included.
        alphaArray->append(CardAlphaRef::create(row, PhoneticCardRow::alphaKey(slot)).value());
    }
    return row;
}

} // namespace

QString HomeList::filePath() {
    return Config::xmlAdress + QStringLiteral("navigator.xml");
}

std::optional<HomeList::Built> HomeList::parse(const QByteArray& documentText) {
    pugi::xml_document doc;
    if (!parseXml(doc, documentText)) return std::nullopt;
    Built out{Array::create(), Array::create()};
    Counters c;
    int index = 0;
    for (pugi::xml_node asset = doc.document_element().child("Asset"); asset;
         asset = asset.next_sibling("Asset"), ++index) {
        HomeSection section = HomeSection::create();
        const QString type = attr(asset, "type");
        const QString text = attr(asset, "text");
        section.setSource(attr(asset, "picture"));
        section.setText(text);
        section.setType(type);
        section.setNum(index);
        if (!type.isEmpty()) {
            const double k = kindOf(type);
            // NaN equals nothing, itself included, so a type that is no number restarts the card
            // count at every section that names it.
            if (!(k == c.kind)) {
                c.card = 0;
                c.kind = k;
            }
        }
        if (type == HomeSection::BOOK) ++c.book;
        // Looks at the running kind, not at this section's own type. A section without a type that
        // follows a book therefore replaces the title, although the book count above stays.
        if (c.kind == 1) c.title = HomeSection::firstLine(text);

        // The list is filled in a fixed order whatever the order in the file: lesson entries
        // first, then card rows, then the rank levels.
        ArrayPtr ac = Array::create();
        for (pugi::xml_node n = asset.child("navigatorClass"); n; n = n.next_sibling("navigatorClass"))
            ac->append(entryOf(n, index, c).value());

        ArrayPtr videos = Array::create();
        for (pugi::xml_node basic = asset.child("basic"); basic; basic = basic.next_sibling("basic")) {
            for (pugi::xml_node v = basic.child("content"); v; v = v.next_sibling("content"))
                videos->append(videoOf(v).value());
            for (pugi::xml_node row = basic.child("assets"); row; row = row.next_sibling("assets"))
                ac->append(cardRowOf(row, c, out.alphaArray).value());
        }
        // The video list is set only when it has items, so other sections do not get an empty one.
        if (!videos->isEmpty()) section.setVideoAc(videos);

        for (pugi::xml_node rank = asset.child("rank"); rank; rank = rank.next_sibling("rank")) {
            // Each rank becomes a pair, teacherOne at index 0 and teacherTwo at index 1; both
            // places exist even if a teacher has no videos.
            ArrayPtr level = Array::of(
                {Value(videosOf(rank.child("teacherOne"))), Value(videosOf(rank.child("teacherTwo")))});
            ac->append(Value(level));
        }
        section.setAc(ac);
        out.sections->append(section.value());
    }
    return out;
}

ArrayPtr HomeList::stored(Store& store, const QString& versionNum) {
    const QString key = storeKey(versionNum);
    if (!store.hasProperty(key)) return {};
    return store.getProperty(key).toArray(); // a key that holds no list counts as absent
}

ArrayPtr HomeList::buildFromPackage(Store& store, const QString& versionNum) {
    const auto file = Platform::package().read(filePath());
    if (!file) {
        qWarning() << "home list: the file" << filePath() << "cannot be read";
        return {};
    }
    const auto built = parse(*file);
    if (!built) {
        qWarning() << "home list: the file" << filePath() << "is not well-formed";
        return {};
    }
    // Reached only after reading and parsing have both succeeded, so a failure leaves the stored
    // values as they were. Both keys are set before the single save.
    store.setProperty(storeKey(versionNum), Value(built->sections));
    store.setProperty(kAlphaKey, Value(built->alphaArray));
    store.save();
    return built->sections;
}
