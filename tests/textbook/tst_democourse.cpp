// The demo course as it ships: every lesson of books 1 and 2 loads from the app package and
// the course media folder, its sounds are mp3 files and its pictures open, and its pages use
// every kind of page row. Its texts keep the rules a teacher checks by hand: picture names
// that cannot clash on the device, grammar practice that drills its own page, blanks that an
// elided answer fills without a space, and full-width punctuation in Chinese.
#include "core/records/MediaAddress.h"
#include "core/records/PageRow.h"
#include "support/TestEnv.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "textbook/LessonCache.h"
#include "textbook/LessonFile.h"
#include "textbook/LoaderHarness.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <pugixml.hpp>

namespace {
struct DemoLesson {
    const char* name;
    unsigned kind;
    unsigned position;
    const char* id;
};
const DemoLesson demoLessons[] = {
    {"text lesson 1", 1, 0, "267"},         {"text lesson 2", 1, 1, "10"},
    {"word list 1", 2, 0, "n1001"},         {"word list 2", 2, 1, "n1002"},
    {"word list 3", 2, 2, "n1003"},         {"word list 4", 2, 3, "n1004"},
    {"pre-course words", 7, 0, "11"},       {"phonetics page 1", 3, 0, "901"},
    {"phonetics page 2", 3, 1, "902"},      {"verbs page 1", 5, 1, "v101"},
    {"verbs page 2", 5, 2, "v102"},         {"conjugation slides 1", 6, 1, "b101"},
    {"conjugation slides 2", 6, 2, "b102"}, {"grammar page 1", 8, 0, "g101-1"},
    {"grammar page 2", 8, 1, "g101-2"},     {"grammar page 3", 8, 2, "g102-1"},
    {"grammar page 4", 8, 3, "g102-2"},     {"companion books", 9, 0, "101"},
};

std::optional<ParsedLesson> parsePackaged(const DemoLesson& l) {
    const QString path = BookDownLoad::lessonFilePath(BookDownLoad::folderOf(l.kind), l.id);
    const std::optional<QByteArray> text = Platform::package().read(path);
    if (!text) return std::nullopt;
    return LessonFile::parse(*text, l.id, l.kind, "http://x/newClass/");
}

/// A picture's local address drops the media id, so one name used by two media folders
/// makes the second lesson show the first one's picture. The clashes, one line each.
QStringList pictureClashes(const QList<ParsedLesson>& lessons) {
    QHash<QString, QString> owner; // picture name -> media id
    QStringList clashes;
    for (const ParsedLesson& lesson : lessons)
        for (const SlidePicture& p : recordsOf<SlidePicture>(lesson.pvArray)) {
            const QString name = p.pictureName();
            if (name.isEmpty()) continue;
            const auto it = owner.constFind(name);
            if (it == owner.constEnd())
                owner.insert(name, lesson.mediaId);
            else if (*it != lesson.mediaId)
                clashes << QStringLiteral("%1 in %2 and %3").arg(name, *it, lesson.mediaId);
        }
    return clashes;
}

QString assetPath(const QString& relative) {
    return TestEnv::assetsDir() + u'/' + relative;
}

QByteArray readAsset(const QString& relative) {
    QFile f(assetPath(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Every text of an XML file: element texts and attribute values, with their element name.
void collectTexts(const pugi::xml_node& node, QList<QPair<QString, QString>>& out) {
    for (const pugi::xml_attribute& a : node.attributes())
        out.append({QString::fromUtf8(node.name()) + u'@' + QString::fromUtf8(a.name()),
                    QString::fromUtf8(a.value())});
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out.append({QString::fromUtf8(node.name()), QString::fromUtf8(child.value())});
        else if (child.type() == pugi::node_element)
            collectTexts(child, out);
    }
}

/// The option text of an exercise without its letter ("B. m'" -> "m'").
QString optionWord(const QString& option) {
    static const QRegularExpression letter(QStringLiteral("^[A-D]\\.\\s*"));
    return QString(option).remove(letter).trimmed();
}

/// The right option of each `exam` element of an exercise file, with the element's title.
QList<QPair<QString, QString>> rightAnswers(const QByteArray& text) {
    QList<QPair<QString, QString>> out;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.constData(), size_t(text.size()))) return out;
    for (const pugi::xml_node& e : doc.document_element().children("exam")) {
        const QString right = QString::fromUtf8(e.attribute("right").value());
        const QString option =
            QString::fromUtf8(e.attribute(qPrintable(right + QStringLiteral("Question"))).value());
        out.append({QString::fromUtf8(e.attribute("title").value()), optionWord(option)});
    }
    return out;
}

} // namespace

class TestDemoCourse : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TestHttpServer> server;

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        server = std::make_unique<TestHttpServer>();
        server->setRoot(QString::fromLocal8Bit(qgetenv("PARLINO_SOURCE_DIR")) + "/media");
        QVERIFY(server->start());
        qputenv("PARLINO_MEDIA_BASE", (server->baseUrl() + "/newClass/").toUtf8());
    }
    void cleanup() {
        BookDownLoad::resetForTests();
        server.reset();
        env.reset();
        qunsetenv("PARLINO_MEDIA_BASE");
    }

    void lessonLoadsWithItsMedia_data() {
        QTest::addColumn<unsigned>("kind");
        QTest::addColumn<unsigned>("position");
        QTest::addColumn<QString>("id");
        for (const DemoLesson& l : demoLessons)
            QTest::newRow(l.name) << l.kind << l.position << QString(l.id);
    }
    void lessonLoadsWithItsMedia() {
        QFETCH(unsigned, kind);
        QFETCH(unsigned, position);
        QFETCH(QString, id);
        BookDownLoad& loader = BookDownLoad::getInstance();
        LoaderEvents events(loader);
        loader.startDownLoad(position, kind);
        QCOMPARE(loader.jsonStr(), id);
        QVERIFY(events.seen.contains("startLoad"));
        env->fakes.scheduler->advance(BookDownLoad::finishDelayMs);
        QTRY_VERIFY(events.count("loadFinish") + events.count("netDisconnect") > 0);
        QCOMPARE(events.count("netDisconnect"), 0);
        loader.loadFinish();

        const bool packaged = LessonFile::isPackagedMedia(LessonFile::mediaIdOf(id, kind));
        if (packaged) QVERIFY(server->requests().isEmpty());
        int sounds = 0;
        for (const LessonLine& line : recordsOf<LessonLine>(loader.allSubArray())) {
            QList<LessonLine> all{line};
            all += recordsOf<LessonLine>(line.childAc());
            for (const LessonLine& l : all) {
                if (l.mp3().isEmpty()) continue;
                ++sounds;
                QVERIFY2(l.isLoad(), qPrintable(l.saveUrl()));
                const QUrl local = MediaAddress::toUrl(l.playAddress());
                QVERIFY2(local.isLocalFile(), qPrintable(l.playAddress()));
                QVERIFY2(TestMedia::isMp3File(local.toLocalFile()), qPrintable(local.toLocalFile()));
            }
        }
        for (const SlidePicture& p : recordsOf<SlidePicture>(loader.pvArray())) {
            if (p.pictureName().isEmpty()) continue;
            QVERIFY(p.isLoad());
            const QUrl local = MediaAddress::toUrl(p.showAddress());
            QVERIFY2(!QImage(local.toLocalFile()).isNull(), qPrintable(p.showAddress()));
        }
        for (const PageRow& row : recordsOf<PageRow>(loader.uiArray())) {
            if (row.type() != QLatin1String("img")) continue;
            const QString file = Platform::package().filePath(row.contentText());
            QVERIFY2(!QImage(file).isNull(), qPrintable(row.contentText()));
        }
        // Grammar pages are mostly without sound; every other lesson speaks.
        if (kind != 8 && kind != 9) QVERIFY(sounds > 0);
        // A phonetics page ends with its whole-lesson sound.
        if (kind == 3) QCOMPARE(linesOf(loader.msArray()).last().type(), QStringLiteral("audio"));
        QCOMPARE(stored(id, LessonCache::loadFinish).toText(), LessonCache::finish);
    }

    void pagesUseEveryRowType() {
        QSet<QString> types;
        for (const DemoLesson& l : demoLessons) {
            const std::optional<ParsedLesson> lesson = parsePackaged(l);
            QVERIFY2(lesson.has_value(), l.id);
            for (const PageRow& row : recordsOf<PageRow>(lesson->uiArray)) {
                types.insert(row.type());
                if (row.type() == QLatin1String("table")) {
                    for (const TableRowTitle& t : recordsOf<TableRowTitle>(row.table().rowArray()))
                        if (t.rowNum().toInt() > 1) types.insert("table with spans");
                }
            }
        }
        for (const char* type : {"txtTitle", "txtTitleSmall", "txt", "txtTip", "img", "wordSound",
                                 "wordNoSound", "table", "table with spans", "verbs"})
            QVERIFY2(types.contains(type), type);
    }

    void pictureNamesAreUniqueAcrossTheCourse() {
        // The rule catches a clash: two lessons of different media folders, one picture name.
        const QByteArray a = "<xml><slides pictureUrl=\"/slideShow/image/cafe.png\"/></xml>";
        const QByteArray b = "<xml><slides pictureUrl=\"/slideShow/image/cafe.png\"/>"
                             "<slides pictureUrl=\"/slideShow/image/gare.png\"/></xml>";
        const QList<ParsedLesson> clashing = {*LessonFile::parse(a, "10", 1, "http://x/newClass/"),
                                              *LessonFile::parse(b, "12", 1, "http://x/newClass/"),
                                              *LessonFile::parse(a, "10", 1, "http://x/newClass/")};
        QCOMPARE(pictureClashes(clashing), QStringList{"/slideShow/image/cafe.png in 10 and 12"});

        // Every lesson file of the package is one of the demo lessons, and none clashes.
        QSet<QString> known;
        QList<ParsedLesson> course;
        for (const DemoLesson& l : demoLessons) {
            known << BookDownLoad::lessonFilePath(BookDownLoad::folderOf(l.kind), l.id);
            const std::optional<ParsedLesson> lesson = parsePackaged(l);
            QVERIFY2(lesson.has_value(), l.id);
            course << *lesson;
        }
        for (const char* folder : {"book", "word", "abc", "verbs", "grammer", "GetBook"}) {
            const QString dir = QStringLiteral("BookXML/%1/").arg(QLatin1String(folder));
            for (const QString& f : QDir(assetPath(dir)).entryList({QStringLiteral("*.xml")}, QDir::Files))
                QVERIFY2(known.contains(dir + f), qPrintable(dir + f + " is not among the demo lessons"));
        }
        const QStringList clashes = pictureClashes(course);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    }

    void grammarPracticeDrillsItsPage_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("forms");
        QTest::newRow("definite articles") << "g102-1" << QStringList{"le", "la", "l'", "les"};
        QTest::newRow("indefinite articles and de after a negation")
            << "g102-2" << QStringList{"un", "une", "des", "de", "d'"};
    }
    void grammarPracticeDrillsItsPage() {
        // Every form the page teaches is the answer of at least one question, the page shows
        // every form, and no question asks for a form of another page.
        QFETCH(QString, id);
        QFETCH(QStringList, forms);
        QSet<QString> answered;
        for (const auto& [title, answer] : rightAnswers(readAsset("BookXML/GrammerExam/" + id + ".xml"))) {
            QVERIFY2(forms.contains(answer.toLower()), qPrintable(title + " -> " + answer));
            answered << answer.toLower();
        }
        QCOMPARE(answered, QSet<QString>(forms.begin(), forms.end()));

        pugi::xml_document page;
        const QByteArray pageText = readAsset("BookXML/grammer/" + id + ".xml");
        QVERIFY(page.load_buffer(pageText.constData(), size_t(pageText.size())));
        QList<QPair<QString, QString>> texts;
        collectTexts(page.document_element(), texts);
        QString shown;
        for (const auto& t : texts)
            shown += t.second + u'\n';
        for (const QString& form : forms) {
            const QString after = form.endsWith(u'\'') ? QString() : QStringLiteral("(?![\\p{L}'])");
            const QRegularExpression word(QStringLiteral("(?<![\\p{L}'])") +
                                          QRegularExpression::escape(form) + after);
            QVERIFY2(word.match(shown).hasMatch(), qPrintable(id + " never shows " + form));
        }
    }

    void elidedAnswersJoinTheirBlank() {
        // "Je ______appelle": an answer that ends in an apostrophe fills the blank with no
        // space after it, so the blank must touch the next word.
        QStringList wrong;
        int elided = 0;
        for (const char* folder : {"BookXML/Exam", "BookXML/GrammerExam"}) {
            const QString dir = QString::fromLatin1(folder) + u'/';
            for (const QString& f : QDir(assetPath(dir)).entryList({QStringLiteral("*.xml")}, QDir::Files))
                for (const auto& [title, answer] : rightAnswers(readAsset(dir + f))) {
                    if (!answer.endsWith(u'\'')) continue;
                    ++elided;
                    static const QRegularExpression joined(QStringLiteral("_{3,}\\p{L}"));
                    if (!joined.match(title).hasMatch()) wrong << dir + f + ": " + title;
                }
        }
        QVERIFY(elided > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void chineseTextsUseFullWidthPunctuation() {
        // A half-width , ! ? : ; ( ) next to a Chinese character. The one exception is the
        // marker "语法:" by which the home list tells a grammar video from other videos.
        static const QRegularExpression halfWidth(
            QStringLiteral("[\\x{4e00}-\\x{9fff}][,!?:;()]|[,!?:;()][\\x{4e00}-\\x{9fff}]"));
        QStringList files = {QStringLiteral("language.xml"), QStringLiteral("XML/navigator.xml")};
        QDirIterator it(assetPath("BookXML"), {QStringLiteral("*.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(TestEnv::assetsDir()).relativeFilePath(it.next());
        QStringList wrong;
        for (const QString& file : files) {
            const QByteArray text = readAsset(file);
            pugi::xml_document doc;
            QVERIFY2(doc.load_buffer(text.constData(), size_t(text.size())), qPrintable(file));
            QList<QPair<QString, QString>> texts;
            collectTexts(doc.document_element(), texts);
            for (const auto& [where, value] : texts) {
                QString checked = value;
                if (where == QLatin1String("navigatorClass@title"))
                    checked.replace(QStringLiteral("语法:"), QStringLiteral("语法"));
                if (halfWidth.match(checked).hasMatch()) wrong << file + " " + where + ": " + value;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_MAIN(TestDemoCourse)
#include "tst_democourse.moc"
