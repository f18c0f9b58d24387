/*
 * Parses a lesson's XML in one of two forms, a sound lesson or a sound list, into a general lesson
 * record and a phonetic one. Each slide adds a group and a picture entry. In a sound lesson the
 * first slide fills the phonetic record's main fields and later slides fill its ac list, while
 * sounds are queued in mp3Array. In a list the lines go into the slide's group with packaged
 * sounds, and an optional audio node adds a group of its own. The download count is taken last,
 * once both queues are complete.
 */
#include "phonetics/SoundLessonFile.h"

#include "core/TextTable.h"
#include "core/records/LessonLine.h"
#include "core/records/MediaAddress.h"

#include <pugixml.hpp>

namespace {

QString attr(const pugi::xml_node& n, const char* name) {
    // pugixml returns an empty string for a missing attribute, so absent and empty read alike.
    return QString::fromUtf8(n.attribute(name).value());
}

/// "base" + "path" with exactly one "/" between them.
QString joined(const QString& base, const QString& path) {
    // "a/" with "/b" and "a" with "b" both give "a/b"; when one side is empty the other comes back
    // unchanged.
    if (base.endsWith(u'/') && path.startsWith(u'/')) return base + path.mid(1);
    if (!base.isEmpty() && !base.endsWith(u'/') && !path.isEmpty() && !path.startsWith(u'/'))
        return base + u'/' + path;
    return base + path;
}

// What soundLine() needs to build addresses: key heads the save path, lessonId the server and
// package folders.
struct Context {
    QString lessonId;
    QString key;
    QString mediaBase;
    bool packaged = false;
};

/// A line of a sound lesson; false when it has no sound (it is then not queued).
bool soundLine(const LessonLine& line, const pugi::xml_node& dl, const Context& c) {
    const QString path = attr(dl, "enMp3Url");
    line.setESub(attr(dl, "enSub"));
    line.setCSub(attr(dl, "cnSub"));
    // The sub texts are already set at this point, because parse() still uses a silent line's
    // texts and only leaves it out of the queue.
    if (path.isEmpty()) {
        line.setSaveUrl(QString());
        line.setMp3(QString());
        line.setMp3Server(QString());
        return false;
    }
    line.setSaveUrl(joined(c.key, path));
    // The base and the id are run together without a separator; joined() only minds the slash
    // before the path.
    line.setMp3Server(joined(c.mediaBase + c.lessonId, path));
    if (c.packaged) {
        line.setMp3(joined(SoundLessonFile::packageFolder + c.lessonId, path));
        line.setIsLoad(true);
    } else {
        // Built from the save path, so setSaveUrl() has to come first. A sound that is not
        // packaged starts as not loaded.
        line.setMp3(MediaAddress::storageAddress(u'/' + line.saveUrl()));
        line.setIsLoad(false);
    }
    return true;
}

/// A line of a sound list: its packaged sound under "Asset/kana/sound".
LessonLine listLine(const pugi::xml_node& dl) {
    LessonLine line = LessonLine::create();
    line.setESub(attr(dl, "jpSub").trimmed());
    line.setCSub(attr(dl, "cnSub").trimmed());
    line.setDSub(attr(dl, "describe").trimmed());
    const QString path = attr(dl, "mp3Url");
    if (path.isEmpty()) {
        line.setMp3(QString());
        line.setMp3Server(QString());
    } else {
        line.setMp3(joined(SoundLessonFile::packageFolder + QStringLiteral("sound"), path));
        line.setIsLoad(true);
    }
    return line;
}

} // namespace

// Returns nullopt only when the XML cannot be parsed; missing nodes and attributes leave empty
// fields instead.
std::optional<SoundLessonFile::Parsed> SoundLessonFile::parse(const QByteArray& fileText, Form form,
                                                              const QString& lessonId,
                                                              const QString& lessonKey, bool packaged,
                                                              const QString& mediaBase) {
    pugi::xml_document doc;
    if (!parseXml(doc, fileText)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    const bool soundLesson = form == Form::SoundLesson;

    Context c;
    c.lessonId = lessonId;
    c.key = lessonKey;
    c.mediaBase = mediaBase;
    // A sound list counts as packaged whatever the caller passes.
    c.packaged = packaged || !soundLesson;

    Parsed out;
    ParsedLesson& l = out.lesson;
    // The record's lessonId takes the lesson key, while the id that heads the media folders goes
    // to mediaId.
    l.lessonId = lessonKey;
    l.mediaId = lessonId;
    l.packaged = c.packaged;
    const QString important = QString::fromUtf8(root.child("important").text().get());
    // A sound lesson's important text goes to the phonetic record below, not here.
    l.important = soundLesson ? QString() : important;
    l.title = QString::fromUtf8(root.child("title").text().get());
    l.msArray = Array::create();
    l.allSubArray = Array::create();
    l.pvArray = Array::create();
    l.mp3Array = Array::create();
    l.pictureArray = Array::create();
    l.uiArray = LessonFile::pageRowsOf(root);

    out.phoneticData = SoundLesson::create();
    SoundLesson& p = out.phoneticData;
    if (soundLesson) {
        p.setDescibe(important);
        p.setVideo(QString());
        p.setMouthImg(QString());
        p.setAc(Array::create());
    }
    // A non-empty important text decides where the labels of the first slide come from.
    const bool explained = !important.isEmpty();

    bool first = true;
    for (pugi::xml_node slide = root.child("slides"); slide; slide = slide.next_sibling("slides")) {
        ++l.allLength;
        // Only a list puts lines into this group; in a sound lesson it stays empty.
        ArrayPtr group = Array::create();
        l.msArray->append(Value(group));

        const QString pictureUrl = attr(slide, "pictureUrl");
        SlidePicture picture = SlidePicture::create();
        picture.setVideo(attr(slide, "videoUrl"));
        picture.setPictureName(pictureUrl);
        picture.setPicture(
            MediaAddress::storageAddress(pictureUrl.startsWith(u'/') ? pictureUrl : u'/' + pictureUrl));
        // A sound lesson's pictures lie directly under the media base, a list's under the lesson
        // key's folder.
        picture.setPictureServer(soundLesson ? joined(mediaBase, pictureUrl)
                                             : joined(joined(mediaBase, lessonKey), pictureUrl));
        // One entry is added per slide, even without a picture, so the indexes match the slide
        // groups; pictureArray takes just the slides that name one.
        l.pvArray->append(picture.value());
        if (!pictureUrl.isEmpty()) l.pictureArray->append(picture.value());

        if (!soundLesson) {
            for (pugi::xml_node dl = slide.child("dialogLines"); dl; dl = dl.next_sibling("dialogLines"))
                group->append(listLine(dl).value());
            first = false;
            continue;
        }

        if (first) {
            p.setVideo(attr(slide, "videoUrl"));
            p.setMouthImg(attr(slide, "mouthImg"));
        }
        int lineNo = 0;
        for (pugi::xml_node dl = slide.child("dialogLines"); dl;
             dl = dl.next_sibling("dialogLines"), ++lineNo) {
            LessonLine line = LessonLine::create();
            // A line without a sound is not queued for download but still reaches the phonetic
            // record below.
            if (soundLine(line, dl, c)) l.mp3Array->append(line.value());
            if (!first) {
                p.ac()->append(line.value());
                continue;
            }
            if (explained) {
                // The symbol and the second label come from the slide; the first line is the
                // model sound.
                if (lineNo == 0) {
                    // "a*b" gives sub "a" and nSub "b"; without a "*" value(1) is empty rather
                    // than out of range. The labels are read only if the slide has at least one
                    // line.
                    const QStringList labels = attr(slide, "imgStr").split(u'*');
                    p.setSub(labels.value(0));
                    p.setNSub(labels.value(1));
                    p.setMp3(line.mp3());
                    p.setIsLoad(c.packaged);
                }
            } else if (lineNo == 0) {
                p.setMp3(line.mp3());
                p.setSub(line.eSub());
                p.setIsLoad(c.packaged);
            } else if (lineNo == 1) {
                p.setNMp3(line.mp3());
                p.setNSub(line.eSub());
            }
        }
        first = false;
    }

    if (!soundLesson) {
        // The audio line gets its own group after the slides' groups, so msArray then holds one
        // group more than allLength counts.
        if (const pugi::xml_node audio = root.child("audio")) {
            LessonLine line = LessonLine::create();
            const QString path = attr(audio, "mp3Url");
            line.setMp3(joined(packageFolder + QStringLiteral("sound"), path));
            line.setDSub(attr(audio, "describe"));
            line.setOtherSub(attr(audio, "otherSub"));
            line.setType(QStringLiteral("audio"));
            // The server and save addresses are derived from the packaged path, so setMp3() must
            // run before them.
            line.setMp3Server(joined(mediaBase, line.mp3()));
            line.setSaveUrl(line.mp3());
            line.setIsLoad(true);
            l.allSubArray->append(line.value());
            ArrayPtr group = Array::create();
            group->append(line.value());
            l.msArray->append(Value(group));
            l.mp3Array->insert(0, line.value());
        }
    }

    // Two sounding lines, one silent line and one slide with a picture give 2 + 1 = 3.
    l.allDownLoadNum = unsigned(l.mp3Array->size() + l.pictureArray->size());
    return out;
}
