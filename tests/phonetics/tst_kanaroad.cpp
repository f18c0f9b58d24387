// The phonetics road as data: the shipped road file built into chapters and levels with
// their numbers, the keys it is stored under, the rules of odd files, and the road's layout
// and balloon rules that need no widget.
#include "core/Config.h"
#include "core/Store.h"
#include "core/TextTable.h"
#include "core/records/RoadChapter.h"
#include "core/records/RoadLevel.h"
#include "phonetics/KanaRoad.h"
#include "phonetics/RoadLayout.h"
#include "phonetics/TipRules.h"
#include "platform/Platform.h"
#include "support/TestEnv.h"

#include <QtTest>

namespace {

// Any failure ends the whole run through qFatal, so callers use the result without checking it.
// The returned Built is parsed afresh on each call, with the current language table.
KanaRoad::Built buildShipped() {
    const std::optional<QByteArray> file = Platform::package().read(KanaRoad::filePath());
    if (!file) qFatal("no road file in the package");
    const std::optional<KanaRoad::Built> built = KanaRoad::parse(*file, Config::language());
    if (!built) qFatal("the shipped road file does not parse");
    return *built;
}

// Flattens the chapters in list order, so an index into the result can be compared with btnNum,
// which runs on across chapters.
QList<RoadLevel> allLevels(const ArrayPtr& road) {
    QList<RoadLevel> all;
    for (const RoadChapter& c : recordsOf<RoadChapter>(road))
        all += c.levels();
    return all;
}

// A road file of one chapter around the given levels.
QByteArray oneChapter(const QByteArray& assetAttributes, const QByteArray& levels) {
    // Both parts go in unescaped, so callers write valid XML themselves: escaped quotes, and &#10;
    // for the line feed that splits a chapter heading.
    return "<xml><Asset " + assetAttributes + ">" + levels + "</Asset></xml>";
}

// A bare level record with just the three fields set here. The default classNum 0 places it in the
// first chapter, which matters for culture levels.
ObjectPtr record(const QString& type, const QString& title = {}, int classNum = 0) {
    ObjectPtr o = Object::create();
    o->set(QStringLiteral("type"), type);
    o->set(QStringLiteral("title"), title);
    o->set(QStringLiteral("classNum"), classNum);
    return o;
}

} // namespace

// QtTest calls a slot once per row of its matching _data slot, and init and cleanup run around
// each row, so no row sees the store or language state left by another.
class TestKanaRoad : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init() {
        env = std::make_unique<TestEnv>();
        TestEnv::useLanguage();
    }
    // Runs after a failed row too, so a QCOMPARE that returns early still drops its environment
    // before the next init.
    void cleanup() { env.reset(); }

    void shippedRoadHasItsChaptersAndNumbers() {
        const KanaRoad::Built b = buildShipped();
        const QList<RoadChapter> chapters = recordsOf<RoadChapter>(b.road);
        QCOMPARE(chapters.size(), 6);
        // Each head is numClass, a slash, then title: the two halves of the chapter's text
        // attribute, split at its line feed.
        const QStringList heads = {"元音/Voyelles",         "鼻化元音/Nasales", "半元音/Semi-voyelles",
                                   "元音音标/相似音标对比", "辅音/Consonnes",   "辅音音标/相似音标对比"};
        // The sizes add up to the road's total: 13 + 6 + 5 + 4 + 19 + 7 = 54.
        const QList<int> sizes = {13, 6, 5, 4, 19, 7};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(chapters[i].numClass() + "/" + chapters[i].title(), heads[i]);
            QCOMPARE(chapters[i].type(), RoadChapter::BOOK);
            // A chapter's num counts from one while its levels' classNum counts from zero, so the
            // third chapter has num 3 and its levels classNum 2.
            QCOMPARE(chapters[i].num(), i + 1);
            QCOMPARE(chapters[i].levels().size(), sizes[i]);
            for (const RoadLevel& l : chapters[i].levels()) {
                QCOMPARE(l.classNum(), i);
                QCOMPARE(l.btnState(), RoadLevel::NO_LEARN);
            }
        }

        const QList<RoadLevel> levels = allLevels(b.road);
        QCOMPARE(b.btnAllNum, 54);
        QStringList exams, videos;
        int sounds = 0;
        for (int i = 0; i < levels.size(); ++i) {
            const RoadLevel& l = levels[i];
            // btnNum doesn't restart at a chapter: the first chapter's 13 levels take 0 to 12, and
            // the second chapter opens with 13.
            QCOMPARE(l.btnNum(), i);
            if (l.type() == RoadLevel::BOOK) {
                QCOMPARE(l.kanaNum(), sounds); // the sound's index in the lesson id list
                QCOMPARE(l.num(), l.bookNum());
                ++sounds;
            } else if (l.type() == RoadLevel::EXAM) {
                // An exam's kanaNum is the number of sound levels before it, since exams and
                // videos don't advance that count. The first chapter has 13 levels, of which one
                // is a video and one the exam, hence 11. The bookNum is the one-based chapter, so
                // the last exam shows 5 although its examNum is 3: the fourth chapter has none.
                exams << QStringLiteral("%1/%2/%3/%4/%5/%6")
                             .arg(l.kanaNum())
                             .arg(l.examNum())
                             .arg(l.bookNum())
                             .arg(l.edward(), l.title(), l.webType());
                // The index is held at i for the last level, so the lookup stays in range. That
                // level is then compared with itself, and only the second half of the condition
                // can make it pass.
                QCOMPARE(levels[i + 1 < levels.size() ? i + 1 : i].classNum() != l.classNum() ||
                             i + 1 == levels.size(),
                         true); // the exam closes its chapter
            } else {
                // With sound levels and exams handled above, a video is the one kind left. A level
                // of another type fails here instead of slipping through uncounted.
                QCOMPARE(l.type(), RoadLevel::BOOK_VIDEO);
                videos << l.title() + "/" + l.redUrl();
                QVERIFY(!l.videoUrl().isEmpty());
                QVERIFY(l.redUrl().size() <= 20); // a short name plays locally
            }
        }
        // The kinds together account for the whole road: 46 sounds, 4 exams and 4 videos make 54.
        QCOMPARE(sounds, 46);
        QCOMPARE(exams,
                 QStringList({"11/0/1/edward3.png/章节考试/exam", "15/1/2/edward2.png/章节考试/exam",
                              "18/2/3/edward1.png/章节考试/exam", "39/3/5/edward4.png/章节考试/exam"}));
        QCOMPARE(videos,
                 QStringList({"元音音素视频讲解/voyelles.mp4", "鼻化元音音素视频讲解/nasales.mp4",
                              "半元音音素视频讲解/semivoyelles.mp4", "辅音音素视频讲解/consonnes.mp4"}));
        // Sound levels show their symbol; contrast levels name the sounds they play.
        QCOMPARE(levels[0].showTitle(), QStringLiteral("[i]"));
        QCOMPARE(levels[13].showTitle(), QString::fromUtf8("[ɛ̃]"));
        // The fourth chapter's first level is number 24 on the road, but its kanaNum is 18, the
        // sounds before it: 11 + 4 + 3. One contrast level counts as one sound even when its mp3
        // field lists several numbers joined by an asterisk.
        const RoadLevel firstContrast = chapters[3].levels().first();
        QCOMPARE(firstContrast.kanaNum(), 18);
        QCOMPARE(firstContrast.mp3(), QStringLiteral("372*373*374*375"));
        QVERIFY(firstContrast.showTitle().contains(QLatin1Char('\n')));
        QStringList contrastSounds;
        for (const RoadLevel& l : chapters[5].levels())
            contrastSounds << l.showTitle() + "=" + l.mp3();
        QCOMPARE(
            contrastSounds,
            QStringList({"[p-b]=377*378", "[t-d]=380*381", "[k-g]=383*384", "[f-v]=400*401", "[s-z]=403*404",
                         QString::fromUtf8("[ʃ-ʒ]=405*406"), QString::fromUtf8("[s-ʃ]=403*405")}));
        QCOMPARE(levels.last().btnNum(), 53);
    }

    void shippedRoadIsStoredUnderItsKeys() {
        const KanaRoad::Built b = buildShipped();
        Store& per = Config::per();
        // The key parts become prefixes: "dj" alone for btnAllNum and videoAc, and "dj" with "2.1"
        // for allTask. A changed prefix would leave the readers below with nothing.
        KanaRoad::store(per, b, QStringLiteral("dj"), QStringLiteral("cn"), QStringLiteral("2.1"));
        QVERIFY(per.save());
        // Reopening makes the checks below read what save() wrote. The store is fetched again
        // through Config::per() rather than through the earlier reference.
        env->reopenStore();
        Store& again = Config::per();
        QCOMPARE(again.getProperty(QStringLiteral("djbtnAllNum")).toInt(), 54);
        const ArrayPtr road = KanaRoad::stored(again, QStringLiteral("dj"), QStringLiteral("cn"));
        QVERIFY(road);
        QCOMPARE(road->size(), 6);
        QCOMPARE(allLevels(road).size(), 54);
        // The stored road is the live list: a second read gives the same objects.
        QCOMPARE(KanaRoad::stored(again, QStringLiteral("dj"), QStringLiteral("cn")), road);
        const ArrayPtr videos = again.getProperty(QStringLiteral("djvideoAc")).toArray();
        QVERIFY(videos);
        QCOMPARE(videos->size(), 6); // one entry per sound chapter
        QCOMPARE(videos->at(4).toObject()->text(QStringLiteral("title")), QStringLiteral("Consonnes"));
        const ObjectPtr tasks = again.getProperty(QStringLiteral("dj2.1allTask")).toObject();
        QVERIFY(tasks);
        const ArrayPtr book = tasks->get(QStringLiteral("book")).toArray();
        QCOMPARE(book->size(), 6);
        QCOMPARE(book->at(0), book->at(5)); // the same task list for every sound chapter
        QCOMPARE(tasks->get(QStringLiteral("phonetic")).toArray()->size(), 0);
        // The path to one task: the list under "book" has an entry per chapter, and the entry
        // keeps its items under "ac".
        const ObjectPtr item = book->at(0).toObject()->get(QStringLiteral("ac")).toArray()->at(0).toObject();
        QCOMPARE(item->text(QStringLiteral("text")), QStringLiteral("完成本章节所有内容"));
        QCOMPARE(item->text(QStringLiteral("grammerVideo")), QStringLiteral("+"));
    }

    // An empty part in the level column means the record lacks that key, which differs from a
    // zero. So "bookVideo/1///" has a bookNum but no kanaNum, examNum or edward, while
    // "exam/1/0/0/e.png" has both counters at 0.
    void oddFilesAreReadByTheirRules_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("chapter"); // type/num/numClass/title
        QTest::addColumn<QString>("level");   // type/bookNum/kanaNum/examNum/edward

        // The filled video attribute decides before type="2" is looked at, and the given edward
        // isn't carried into the video level.
        QTest::newRow("a video wins over the exam type")
            << oneChapter("type=\"1\" text=\"元音&#10;Voyelles\"",
                          "<navigatorClass video=\"v/a.mp4\" redUrl=\"a.mp4\" type=\"2\" edward=\"e.png\"/>")
            << "book/1/元音/Voyelles"
            << "bookVideo/1///";
        QTest::newRow("an empty video is judged by the type")
            << oneChapter("type=\"1\" text=\"元音&#10;Voyelles\"",
                          "<navigatorClass video=\"\" type=\"2\" edward=\"e.png\"/>")
            << "book/1/元音/Voyelles"
            << "exam/1/0/0/e.png";
        // Such a chapter gets num 0, where a type="1" chapter in the same place gets 1.
        QTest::newRow("a chapter without a type is a culture chapter")
            << oneChapter("text=\"文化&#10;Culture\"", "<navigatorClass title=\"节日\" type=\"0\"/>")
            << "culture/0/文化/Culture"
            << "culture/1///";
        // All the text goes to numClass, and the title stays empty, hence the trailing slash.
        QTest::newRow("a heading without a line feed has no title")
            << oneChapter("type=\"1\" text=\"元音\"", "<navigatorClass type=\"1\" showTitle=\"[i]\"/>")
            << "book/1/元音/"
            << "book/1/0//";
    }
    void oddFilesAreReadByTheirRules() {
        QFETCH(QByteArray, file);
        QFETCH(QString, chapter);
        QFETCH(QString, level);
        const std::optional<KanaRoad::Built> b = KanaRoad::parse(file, Config::language());
        QVERIFY(b);
        // QList::value gives a default chapter when the list is empty, so a parse that yields no
        // chapters fails in the comparison rather than on an index out of range. The level below
        // is fetched the same way.
        const RoadChapter c = recordsOf<RoadChapter>(b->road).value(0);
        QCOMPARE(QStringLiteral("%1/%2/%3/%4").arg(c.type()).arg(c.num()).arg(c.numClass(), c.title()),
                 chapter);
        const RoadLevel l = c.levels().value(0);
        // Asks has() first to keep a missing key apart from a stored zero: kanaNum 0 shows as "0",
        // an absent one as an empty string.
        const auto shown = [&l](const char* key) {
            return l.object()->has(QString::fromLatin1(key)) ? l.get(QString::fromLatin1(key)).toText()
                                                             : QString();
        };
        QCOMPARE(
            QStringList({l.type(), shown("bookNum"), shown("kanaNum"), shown("examNum"), shown("edward")})
                .join(QLatin1Char('/')),
            level);
    }

    void fileThatIsNoRoadBuildsNothing_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut off") << QByteArray("<xml><Asset type=\"1\" text=\"a\">");
        QTest::newRow("another root") << QByteArray("<road><Asset type=\"1\"/></road>");
        // This one is well formed and has the right root, so neither the cut-off rule nor the root
        // rule explains the refusal.
        QTest::newRow("with a doctype")
            << QByteArray("<!DOCTYPE xml [<!ENTITY x \"y\">]><xml><Asset type=\"1\" text=\"&x;\"/></xml>");
    }
    void fileThatIsNoRoadBuildsNothing() {
        QFETCH(QByteArray, file);
        // The optional itself must be empty. An empty road inside a filled optional would fail
        // here.
        QVERIFY(!KanaRoad::parse(file, Config::language()));
    }

    void foreignBuildLeavesCultureOut() {
        // Three levels in two chapters, two of them of type 0. The first chapter goes as a whole,
        // and the second loses its type 0 level but keeps the other, so one level remains.
        const QByteArray file = "<xml><Asset type=\"0\" text=\"a&#10;b\"><navigatorClass type=\"0\"/></Asset>"
                                "<Asset type=\"1\" text=\"c&#10;d\"><navigatorClass type=\"0\"/>"
                                "<navigatorClass type=\"1\"/></Asset></xml>";
        const std::optional<KanaRoad::Built> b = KanaRoad::parse(file, Config::language(), true);
        QVERIFY(b);
        QCOMPARE(b->road->size(), 1);
        const RoadChapter c(b->road->at(0));
        QCOMPARE(c.levels().size(), 1);
        // classNum is the Asset's place in the file, dropped ones included, while btnNum and
        // btnAllNum count just the levels that were kept.
        QCOMPARE(c.levels()[0].classNum(), 1); // every Asset still counts
        QCOMPARE(c.levels()[0].btnNum(), 0);
        QCOMPARE(b->btnAllNum, 1);
    }

    // ---- layout ------------------------------------------------------------------------------

    void stretchesOfTheShippedRoad() {
        const KanaRoad::Built b = buildShipped();
        const double H = 1000;
        // The heights follow 0.1 for each level plus 0.239 for the stretch, as shares of the
        // screen height. For 13 levels that is 1.3 + 0.239 = 1.539, and for all 54 levels in 6
        // stretches 5.4 + 1.434 = 6.834.
        const QList<double> want = {1.539, 0.839, 0.739, 0.639, 2.139, 0.939};
        double all = 0;
        const QList<RoadChapter> chapters = recordsOf<RoadChapter>(b.road);
        for (int i = 0; i < chapters.size(); ++i) {
            const double h = RoadLayout::stretchHeight(int(chapters[i].levels().size()), H);
            // Both sides are rounded to whole pixels, so floating-point noise in the products
            // can't fail the comparison. With H at 1000, one pixel is one thousandth of the
            // height.
            QCOMPARE(qRound(h), qRound(want[i] * H));
            all += h;
        }
        QCOMPARE(qRound(all), 6834);
        const QStringList mascots = {"goose", "cat", "dog", "elephant", "panda", "peacock"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(RoadLayout::mascotOf(i).name, mascots[i]);
            QCOMPARE(RoadLayout::directionOf(i), i % 2 ? RoadLayout::RIGHT : RoadLayout::LEFT);
        }
        // The mascots don't simply repeat after six: 11 % 6 is 5, which would give the peacock.
        QCOMPARE(RoadLayout::mascotOf(11).name, QStringLiteral("goose"));
        QCOMPARE(RoadLayout::mascotOf(6).topColor, 0xFFB949u);
    }

    // Offsets are from the centre line, negative to the left. The pattern repeats every eight
    // levels, and a left bend reaches 0.065 while a right one reaches 0.077, whichever comes
    // first. The first and last levels stand on the centre line even where the pattern would put
    // them aside.
    void zigZagOfAStretch_data() {
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QList<double>>("xs"); // shares of H
        QTest::newRow("first chapter (13, left)")
            << 13 << RoadLayout::LEFT
            << QList<double>{0, -0.051, -0.065, -0.051, 0, 0.061, 0.077, 0.061, 0, -0.051, -0.065, -0.051, 0};
        // By the pattern, level 5 would stand at -0.051. As the last level it is put at 0.
        QTest::newRow("second chapter (6, right)")
            << 6 << RoadLayout::RIGHT << QList<double>{0, 0.061, 0.077, 0.061, 0, 0};
        QTest::newRow("one level") << 1 << RoadLayout::LEFT << QList<double>{0};
        QTest::newRow("two levels") << 2 << RoadLayout::RIGHT << QList<double>{0, 0};
        // The left bend starts at level 5, and level 7 would be at -0.051 if it weren't the last.
        QTest::newRow("right bends back past the centre")
            << 8 << RoadLayout::RIGHT << QList<double>{0, 0.061, 0.077, 0.061, 0, -0.051, -0.065, 0};
    }
    void zigZagOfAStretch() {
        QFETCH(int, levels);
        QFETCH(QString, direction);
        QFETCH(QList<double>, xs);
        const double H = 1000;
        for (int k = 0; k < levels; ++k) {
            QCOMPARE(qRound(RoadLayout::buttonX(k, levels, direction, H)), qRound(xs[k] * H));
            // Levels are one tenth of H apart, measured from the first one, so the third stands at
            // 200.
            QCOMPARE(qRound(RoadLayout::buttonY(k, H)), k * 100);
        }
    }

    // A mascot needs a level off the centre line. With two levels both are ends and stay centred,
    // so three is the smallest stretch that has one. Its x has the opposite sign to the first
    // bend: a stretch starting left gets +0.25, one starting right -0.3.
    void mascotStandsBesideTheFirstBend_data() {
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("before"); // -1: none
        QTest::addColumn<double>("x");   // share of W
        QTest::addColumn<double>("y");   // share of H
        QTest::newRow("13 left") << 13 << RoadLayout::LEFT << 1 << 0.25 << 0.165;
        QTest::newRow("6 right") << 6 << RoadLayout::RIGHT << 1 << -0.3 << 0.165;
        QTest::newRow("3 levels") << 3 << RoadLayout::LEFT << 1 << 0.25 << 0.11;
        QTest::newRow("2 levels") << 2 << RoadLayout::LEFT << -1 << 0.0 << 0.0;
        QTest::newRow("1 level") << 1 << RoadLayout::RIGHT << -1 << 0.0 << 0.0;
    }
    void mascotStandsBesideTheFirstBend() {
        QFETCH(int, levels);
        QFETCH(QString, direction);
        QFETCH(int, before);
        QFETCH(double, x);
        QFETCH(double, y);
        const auto place = RoadLayout::mascotPlace(levels, direction, 1000, 1000);
        QCOMPARE(place.has_value(), before >= 0);
        // Rows without a mascot end here, before the empty optional is read. Their x and y are
        // never compared.
        if (!place) return;
        QCOMPARE(place->beforeLevel, before);
        QCOMPARE(qRound(place->x), qRound(x * 1000));
        QCOMPARE(qRound(place->y), qRound(y * 1000));
    }

    // A stretch begins just past its top: 1539 still belongs to the first and 1540 to the second.
    // Position 0 nevertheless gives stretch 0, and a position beyond the last top gives the last
    // one.
    void stretchAtAScrollPosition_data() {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("stretch");
        QTest::newRow("top") << 0.0 << 0;
        QTest::newRow("inside the first") << 500.0 << 0;
        QTest::newRow("at the second's top") << 1539.0 << 0;
        QTest::newRow("just past it") << 1540.0 << 1;
        QTest::newRow("inside the last") << 9000.0 << 2;
    }
    void stretchAtAScrollPosition() {
        QFETCH(double, position);
        QFETCH(int, stretch);
        QCOMPARE(RoadLayout::stretchAt({0, 1539, 2378}, position), stretch);
        // With no stretches the answer is -1 at whatever position, so a caller must check it
        // before using it as an index.
        QCOMPARE(RoadLayout::stretchAt({}, position), -1);
    }

    void balloonScrollRule_data() {
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("excess");
        // H 896, view 414: the limit is 0.87 x 896 - 41.4 = 738.12; the single balloon is
        // 0.3 x 414 + 10 = 134.2 high.
        QTest::newRow("fits") << 500.0 << 0.0;
        // The balloon's bottom meets the limit exactly: 603.92 + 134.2 = 738.12.
        QTest::newRow("just fits") << 603.92 << 0.0;
        // The excess is 700 + 134.2 - 738.12 = 96.08, the distance the road has to scroll.
        QTest::newRow("runs off the bottom") << 700.0 << 96.08;
    }
    void balloonScrollRule() {
        QFETCH(double, y);
        QFETCH(double, excess);
        const double height = TipRules::showHeight(0.3, 414);
        // A balloon that fits has its excess taken as 0. In the first row the bottom is 103.92
        // above the limit. Rounding to hundredths absorbs floating-point noise at the exact fit.
        QCOMPARE(qMax(0.0, qRound(RoadLayout::tipExcess(y, height, 896, 414) * 100) / 100.0), excess);
    }

    // The state is judged before the edward picture. The picture matters only once a level is
    // learned, where it turns the normal look into the trophy. The states "start" and "skip" leave
    // the look as it is, with a picture or without.
    void looksByState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("edward");
        QTest::addColumn<int>("look");
        QTest::newRow("not learned") << "noLearn"
                                     << "" << int(RoadLayout::Look::Disable);
        QTest::newRow("unlearned exam stays grey") << "noLearn"
                                                   << "edward1.png" << int(RoadLayout::Look::Disable);
        QTest::newRow("learned") << "hadLearn"
                                 << "" << int(RoadLayout::Look::Normal);
        QTest::newRow("passed exam") << "hadLearn"
                                     << "edward1.png" << int(RoadLayout::Look::Trophy);
        QTest::newRow("start") << "start"
                               << "" << int(RoadLayout::Look::Unchanged);
        QTest::newRow("skip") << "skip"
                              << "edward1.png" << int(RoadLayout::Look::Unchanged);
    }
    void looksByState() {
        QFETCH(QString, state);
        QFETCH(QString, edward);
        QFETCH(int, look);
        QCOMPARE(int(RoadLayout::lookFor(state, edward)), look);
    }

    // ---- balloon texts -------------------------------------------------------------------------

    void balloonTextsByKind_data() {
        // The texts column joins four parts with bars. The first and the last are blank when their
        // set flag is off, so a blank there means the balloon's own value isn't to be replaced.
        // The share is the factor that showHeight multiplies by the view width.
        QTest::addColumn<ObjectPtr>("record");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("texts"); // first | second | caption | kind
        QTest::addColumn<int>("play");
        QTest::addColumn<double>("share");
        using namespace TipRules;
        QTest::newRow("sound level") << record("book") << int(Panel::Single) << "|开始本课学习|开始学习|learn"
                                     << int(Play::Hide) << 0.3;
        QTest::newRow("chapter exam") << record("exam", "章节考试") << int(Panel::Single)
                                      << "本章试卷|挑战本课考试获取奖杯|开始挑战|" << int(Play::Hide) << 0.3;
        // A title without a colon gets a full-width one added.
        QTest::newRow("video without a colon")
            << record("bookVideo", "元音音素视频讲解") << int(Panel::Single)
            << "元音音素视频讲解：|开始本课学习|开始播放|" << int(Play::Hide) << 0.3;
        // A title with colons is cut after the first, so the rest of it doesn't show.
        QTest::newRow("video with colons") << record("bookVideo", "辅音：清浊：对比") << int(Panel::Single)
                                           << "辅音：|开始本课学习|开始播放|" << int(Play::Hide) << 0.3;
        // For culture levels classNum picks the panel. Chapter 0 gets the single panel and the
        // "learn" kind, while a later chapter gets the double panel, a larger share and no kind.
        QTest::newRow("culture level of the first chapter")
            << record("culture", "节日", 0) << int(Panel::Single) << "节日|开始本课学习|开始学习|learn"
            << int(Play::Hide) << 0.3;
        QTest::newRow("culture level of a later chapter")
            << record("culture", "美食", 2) << int(Panel::Double) << "美食|开始本课学习|开始学习|"
            << int(Play::Hide) << 0.41;
        // Keep tells the caller to leave the panel and the play button alone. The second line is
        // filled in even so, but the caption is empty and the share 0.
        QTest::newRow("unknown type keeps the panel")
            << record("other", "x") << int(Panel::Keep) << "|开始本课学习||" << int(Play::Keep) << 0.0;
    }
    void balloonTextsByKind() {
        QFETCH(ObjectPtr, record);
        QFETCH(int, panel);
        QFETCH(QString, texts);
        QFETCH(int, play);
        QFETCH(double, share);
        const TipRules::Fill f = TipRules::fillFor(record, QStringLiteral("dj"), Config::language());
        QCOMPARE(int(f.panel), panel);
        QCOMPARE(QStringList(
                     {f.setFirst ? f.first : QString(), f.second, f.caption, f.setKind ? f.kind : QString()})
                     .join(QLatin1Char('|')),
                 texts);
        QCOMPARE(int(f.play), play);
        QCOMPARE(f.heightShare, share);
    }

    void soundLevelWithARecordingOffersIt() {
        const ObjectPtr r = record("book");
        // The temporary RoadLevel wraps the same object as r, so the recording set through it is
        // there when fillFor reads r. Without one, the same kind of level hides the play button.
        RoadLevel(r).setRecord(ByteBuffer::create(QByteArray(16, '\1')));
        QCOMPARE(int(TipRules::fillFor(r, QStringLiteral("dj"), Config::language()).play),
                 int(TipRules::Play::Show));
        // A culture level of a later chapter has the double panel only in the "dj" course.
        QCOMPARE(
            int(TipRules::fillFor(record("culture", "a", 2), QStringLiteral("kk"), Config::language()).panel),
            int(TipRules::Panel::Single));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. A test that
// makes a QWidget can't be added here.
QTEST_GUILESS_MAIN(TestKanaRoad)
#include "tst_kanaroad.moc"
