/*
 * Turns the XML of one lesson into shared records and puts them into the store. parse() derives
 * the media id first, since the packaged test and the media addresses depend on it, then walks the
 * slides once, filling the lesson lists and the download queues together. A record in a queue is
 * the one in the lesson's lists, so a change made through the queue shows in the lesson. store()
 * then writes the result under keys built from the lesson id, not the media id.
 */
#include "textbook/LessonFile.h"

#include "core/Store.h"
#include "core/TextTable.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"
#include "core/records/PageRow.h"
#include "textbook/LessonCache.h"

#include <pugixml.hpp>

namespace {

// A missing attribute gives "", the same as an empty one, so callers test only for emptiness.
QString attr(const pugi::xml_node& n, const char* name) {
    return QString::fromUtf8(n.attribute(name).value());
}

struct Context {
    QString mediaId;
    QString mediaBase;
    bool packaged = false;
    unsigned kind = 0;
    bool verbsMedia = false; // media id contains "v": lines carry their slide's tenseNum
};

/// Sets saveUrl, mp3, mp3Server (and isLoad for packaged media). Returns false for a line
/// without sound, which is not queued.
bool setSound(const LessonLine& line, const QString& frMp3Url, const Context& c, bool packagedAddress) {
    // No slash is added before frMp3Url, so the file has to supply it: media id "12" with "/a.mp3"
    // gives "/12/a.mp3". A silent line still gets a saveUrl, here just "/12".
    const QString saveUrl = u'/' + c.mediaId + frMp3Url;
    line.setSaveUrl(saveUrl);
    if (frMp3Url.isEmpty()) {
        line.setMp3(QString());
        line.setMp3Server(QString());
        return false;
    }
    line.setMp3(packagedAddress ? QStringLiteral("ClassAsset") + saveUrl
                                : MediaAddress::storageAddress(saveUrl));
    line.setMp3Server(c.mediaBase + saveUrl);
    // Other sounds get isLoad later, when the media queue has put their file in place.
    if (packagedAddress) line.setIsLoad(true);
    return true;
}

// Gives the teacher's picture, for example "Asset/Exam/t1.jpg" for teacher "t1". *present
// separates kinds that show a teacher from those whose lines must leave the field unset; it must
// not be null.
QString teacherOf(const pugi::xml_node& dl, unsigned kind, bool* present) {
    *present = true;
    if (kind == LoaderKind::WORD_LEARN || kind == LoaderKind::PHONETIC_PRACTISE ||
        kind == LoaderKind::PRE_WORD_LEARN)
        return QStringLiteral("Asset/Exam/") + attr(dl, "teacher") + QStringLiteral(".jpg");
    if (kind == LoaderKind::BOOK_LEARN) return QStringLiteral("Asset/Exam/computer.jpg");
    *present = false;
    return {};
}

PageTable tableOf(const pugi::xml_node& ui) {
    PageTable t = PageTable::create();
    ArrayPtr columns = Array::create();
    for (pugi::xml_node c = ui.child("column").child("content"); c; c = c.next_sibling("content")) {
        TableColumn col = TableColumn::create();
        col.setMaxNum(attr(c, "maxNum"));
        col.setText(attr(c, "text"));
        columns->append(col.value());
    }
    t.setColumnArray(columns);
    // Without a row element this is a null node, on which pugixml finds no children and gives the
    // default 0 for rowNum.
    const pugi::xml_node row = ui.child("row");
    ArrayPtr rows = Array::create();
    for (pugi::xml_node c = row.child("content"); c; c = c.next_sibling("content")) {
        TableRowTitle title = TableRowTitle::create();
        title.setRowNum(attr(c, "rowNum"));
        title.setText(attr(c, "text"));
        rows->append(title.value());
    }
    // The row titles are set only when there are some, whereas the column list is always set, even
    // if empty.
    if (!rows->isEmpty()) t.setRowArray(rows);
    t.setRowNum(row.attribute("rowNum").as_uint(0));
    return t;
}

} // namespace

// Each replacement works on the result of the one before and changes every match, wherever it
// stands in the id. For the verbs practice kind "b2014" becomes "v2014", then "v2003".
QString LessonFile::mediaIdOf(const QString& lessonId, unsigned kind) {
    QString id = lessonId;
    if (kind == LoaderKind::VERBS_PRACTISE) id.replace(u'b', u'v');
    id.replace(QLatin1String("914"), QLatin1String("903"));
    id.replace(QLatin1String("2014"), QLatin1String("2003"));
    id.replace(QLatin1String("2001"), QLatin1String("901"));
    return id;
}

// The whole id has to match: "267" is packaged, "2671" is not.
bool LessonFile::isPackagedMedia(const QString& mediaId) {
    return mediaId == QLatin1String("n1001") || mediaId == QLatin1String("11") ||
           mediaId == QLatin1String("267");
}

std::optional<ParsedLesson> LessonFile::parse(const QByteArray& fileText, const QString& lessonId,
                                              unsigned kind, const QString& mediaBase) {
    return parse(fileText, lessonId, kind, mediaBase, Rules());
}

std::optional<ParsedLesson> LessonFile::parse(const QByteArray& fileText, const QString& lessonId,
                                              unsigned kind, const QString& mediaBase, const Rules& rules) {
    // Nodes are only handles into this document, so it must outlive the walk; the records keep
    // converted copies of the texts.
    pugi::xml_document doc;
    if (!parseXml(doc, fileText)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();

    Context c;
    c.mediaId = mediaIdOf(lessonId, kind);
    c.mediaBase = mediaBase;
    c.packaged = rules.packagedMedia && isPackagedMedia(c.mediaId);
    c.kind = kind;
    // The test is on the media id, so a lesson id that already contains "v" counts too, whatever
    // its kind.
    c.verbsMedia = c.mediaId.contains(u'v');

    ParsedLesson out;
    out.lessonId = lessonId;
    out.mediaId = c.mediaId;
    out.packaged = c.packaged;
    out.important = kind == LoaderKind::NORMAL_PHONETIC
                        ? QString::fromUtf8(root.child("important").text().get())
                        : QString();
    out.title = QString::fromUtf8(root.child("title").text().get());
    // These lists exist even for a lesson without slides, so only uiArray can be null.
    out.msArray = Array::create();
    out.allSubArray = Array::create();
    out.pvArray = Array::create();
    out.mp3Array = Array::create();
    out.pictureArray = Array::create();

    out.uiArray = pageRowsOf(root);

    for (pugi::xml_node slide = root.child("slides"); slide; slide = slide.next_sibling("slides")) {
        ++out.allLength;
        const QString pictureUrl = attr(slide, "pictureUrl");
        SlidePicture picture = SlidePicture::create();
        picture.setVideo(attr(slide, "videoUrl"));
        picture.setPictureName(pictureUrl);
        picture.setPictureServer(c.mediaBase + u'/' + c.mediaId + pictureUrl);
        if (c.packaged) {
            picture.setPicture(QStringLiteral("ClassAsset/") + c.mediaId + pictureUrl);
            picture.setIsLoad(true);
        } else {
            // For media id "12" and "/p.jpg" the storage path is "/12/p.jpg" under the lesson,
            // else "/p.jpg".
            picture.setPicture(MediaAddress::storageAddress(
                rules.picturesUnderLesson ? u'/' + c.mediaId + pictureUrl : pictureUrl));
        }
        out.pvArray->append(picture.value());
        // A slide without a picture keeps its record in pvArray, so that pvArray and msArray share
        // one slide index, but it is not queued.
        if (!pictureUrl.isEmpty()) out.pictureArray->append(picture.value());

        const unsigned tense = slide.attribute("tenseNum").as_uint(0);
        ArrayPtr slideLines = Array::create();
        for (pugi::xml_node dl = slide.child("dialogLines"); dl; dl = dl.next_sibling("dialogLines")) {
            LessonLine line = LessonLine::create();
            const QString frMp3Url = attr(dl, "frMp3Url");
            const bool sounding = setSound(line, frMp3Url, c, c.packaged);
            const auto shown = [&rules](const QString& text) {
                return rules.trimTexts ? text.trimmed() : text;
            };
            line.setESub(shown(attr(dl, "frSub")));
            line.setCSub(shown(attr(dl, "cnSub")));
            const QString describe = attr(dl, "describe");
            // The description is trimmed whatever the rules say, and left unset when the attribute
            // is empty.
            if (!describe.isEmpty()) line.setDescribe(describe.trimmed());
            if (c.verbsMedia && tense > 0) line.setTenseNum(tense);
            bool hasTeacher = false;
            const QString teacher = teacherOf(dl, kind, &hasTeacher);
            if (hasTeacher) line.setTeacher(teacher);
            line.setPhonetic(attr(dl, "phonetic"));

            // The first nested line serves both as the test and as the start of the loop, so
            // childAc is set only when there are children.
            if (pugi::xml_node nested = dl.child("dialogLines")) {
                ArrayPtr children = Array::create();
                for (; nested; nested = nested.next_sibling("dialogLines")) {
                    LessonLine child = LessonLine::create();
                    // Nested lines always address private storage, as written.
                    const bool childSounding = setSound(child, attr(nested, "frMp3Url"), c, false);
                    child.setESub(attr(nested, "frSub"));
                    child.setCSub(attr(nested, "cnSub"));
                    children->append(child.value());
                    // Children are reached only through childAc and this queue. They are queued
                    // before their parent: a parent P with children A and B gives A, B, P.
                    if (childSounding) out.mp3Array->append(child.value());
                }
                line.setChildAc(children);
            }
            out.allSubArray->append(line.value());
            slideLines->append(line.value());
            if (sounding) out.mp3Array->append(line.value());
        }
        out.msArray->append(Value(slideLines));
    }

    // This adds a list to msArray but leaves allLength and pvArray alone: three slides give four
    // line lists, three pictures records and an allLength of 3.
    if (kind == phoneticPageKind) {
        ArrayPtr audioSlide = Array::create();
        if (const pugi::xml_node audio = root.child("audio")) {
            LessonLine line = LessonLine::create();
            const bool sounding = setSound(line, attr(audio, "frMp3Url"), c, c.packaged);
            line.setType(QStringLiteral("audio"));
            out.allSubArray->append(line.value());
            audioSlide->append(line.value());
            if (sounding) out.mp3Array->append(line.value());
        }
        // Without an audio element the extra slide stays empty, so the page's last slide is
        // still the audio slide and never one of the lesson's own.
        out.msArray->append(Value(audioSlide));
    }

    // Counted last, because nested lines and the audio line add to the sound queue too. Packaged
    // media are queued and counted like the rest: five sounds and two pictures give 7 either way.
    out.allDownLoadNum = unsigned(out.mp3Array->size() + out.pictureArray->size());
    return out;
}

// Null means there is no UIAsset at all; a UIAsset without UI children gives an empty list
// instead.
ArrayPtr LessonFile::pageRowsOf(const pugi::xml_node& root) {
    const pugi::xml_node uiAsset = root.child("UIAsset");
    if (!uiAsset) return nullptr;
    ArrayPtr rows = Array::create();
    for (pugi::xml_node ui = uiAsset.child("UI"); ui; ui = ui.next_sibling("UI")) {
        PageRow row = PageRow::create();
        const QString type = attr(ui, "type");
        row.setType(type);
        // The content is a PageTable for a table and plain text otherwise, so a reader has to
        // check the type first.
        if (type == QLatin1String("table"))
            row.setContent(tableOf(ui));
        else
            row.setContent(attr(ui, "content"));
        rows->append(row.value());
    }
    return rows;
}

void LessonFile::store(Store& s, const ParsedLesson& l) {
    const LessonCache k(l.lessonId);
    // Without page rows the key is not touched, rather than set to null.
    if (l.uiArray) s.setProperty(k.key(LessonCache::uiArray), Value(l.uiArray));
    s.setProperty(k.key(LessonCache::important), l.important);
    s.setProperty(k.key(LessonCache::title), l.title);
    s.setProperty(k.key(LessonCache::msArray), Value(l.msArray));
    s.setProperty(k.key(LessonCache::pvArray), Value(l.pvArray));
    s.setProperty(k.key(LessonCache::allSubArray), Value(l.allSubArray));
    s.setProperty(k.key(LessonCache::pictureArray), Value(l.pictureArray));
    s.setProperty(k.key(LessonCache::mp3Array), Value(l.mp3Array));
    s.setProperty(k.key(LessonCache::allLength), l.allLength);
    // The progress keys, haveDownLoadNum and loadFinish, are not written here; the media queue
    // sets them as files arrive.
    s.setProperty(k.key(LessonCache::allDownLoadNum), l.allDownLoadNum);
}
