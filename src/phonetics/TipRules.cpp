/*
 * Works out what to show for a record and returns it as data, touching no widget. fillFor starts
 * from a Fill of keep values, picks a branch by the record's type and lets two small helpers set
 * the panel, its height and its captions; the branches then override what differs. Video levels
 * get their first line through videoLine. taskListShare stands apart and gives a height from a
 * number of rows.
 */
#include "phonetics/TipRules.h"

#include "core/TextTable.h"
#include "core/records/RoadLevel.h"

namespace TipRules {

namespace {
constexpr double kSingle = 0.3;
constexpr double kDouble = 0.41;
} // namespace

QString videoLine(const QString& title) {
    // Up to the first colon, ASCII or full-width; the line ends in a full-width colon, as
    // Chinese text does.
    qsizetype colon = -1;
    for (qsizetype i = 0; i < title.size() && colon < 0; ++i)
        if (title.at(i) == QLatin1Char(':') || title.at(i) == QChar(0xFF1A)) colon = i;
    // With no colon the whole title is kept, so "A:B" gives "A：" and "A" gives "A：" too.
    return (colon < 0 ? title : title.left(colon)) + QChar(0xFF1A);
}

// Three rows give 3 x 2 x 0.06 = 0.36; for a book with foreign set, (3 + 1) x 1.6 x 0.06 = 0.384.
double taskListShare(const QString& contentType, int rows, bool foreign) {
    if (contentType == QLatin1String("book")) return (rows + (foreign ? 1 : 0)) * 1.6 * 0.06;
    return rows * 2 * 0.06;
}

Fill fillFor(const ObjectPtr& record, const QString& phoneticType, const TextTable& t) {
    Fill f;
    if (!record) return f;
    auto tip = [&t](const char* key) { return t.text(QStringLiteral("tip"), QString::fromLatin1(key)); };
    const QString type = record->text(QStringLiteral("type"));
    const QString title = record->text(QStringLiteral("title"));
    const auto doublePanel = [&] {
        f.panel = Panel::Double;
        f.setFirst = true;
        f.first = title;
        f.heightShare = kDouble;
        f.caption = tip("c");
        f.caption2 = tip("d");
    };
    const auto singlePanel = [&] {
        f.panel = Panel::Single;
        f.heightShare = kSingle;
        f.play = Play::Hide;
    };
    if (type == RoadLevel::CULTURE) {
        // Both conditions are needed: a culture record with classNum 0 gets the single panel even
        // under "dj".
        if (record->get(QStringLiteral("classNum")).toInt() > 0 && phoneticType == QLatin1String("dj")) {
            doublePanel();
            f.play = Play::Hide;
        } else {
            singlePanel();
            f.setFirst = true;
            f.first = title;
            f.setKind = true;
            f.kind = QStringLiteral("learn");
            f.caption = tip("c");
        }
    } else if (type == RoadLevel::BOOK) {
        singlePanel();
        const RoadLevel level(record);
        f.play = level.hasRecord() ? Play::Show : Play::Hide;
        f.setFirst = true;
        f.first = title;
        f.setKind = true;
        f.kind = QStringLiteral("learn");
        f.caption = tip("c");
    } else if (type == QLatin1String("word") || type == QLatin1String("phoneticUi") ||
               type == QLatin1String("verbs") || type == QLatin1String("preWord")) {
        doublePanel();
        f.play = Play::Show;
    } else if (type == RoadLevel::EXAM) {
        singlePanel();
        f.setFirst = true;
        f.first = tip("i");
        f.second = tip("g");
        f.caption = tip("f");
        f.bothSeconds = false;
        return f; // a chapter exam keeps its own second line
    } else if (type == RoadLevel::BOOK_VIDEO || type == QLatin1String("grammerVideo")) {
        singlePanel();
        f.setFirst = true;
        f.first = videoLine(title);
        f.caption = tip("e");
    } else if (type == QLatin1String("img")) {
        // No height share is set, so the balloon keeps the height it had.
        f.panel = Panel::ImgList;
    }
    // Also reached by an unknown type, which sets this line alone.
    f.second = tip("a");
    return f;
}

} // namespace TipRules
