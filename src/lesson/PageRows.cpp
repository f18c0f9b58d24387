/*
 * Turns page rows into widgets, chosen by the row's type. Rows do not name their slides: they take
 * them in order from m_slides, and m_cursor carries the position from one add() to the next, so
 * rows must be passed in page order. The widgets are made under m_list and returned for the caller
 * to place.
 */
#include "lesson/PageRows.h"

#include "core/records/LessonLine.h"
#include "core/records/PageRow.h"
#include "lesson/CustomTitleGroup.h"
#include "lesson/VerbsTableGroup.h"
#include "lesson/WordBtn.h"
#include "lesson/WordShow.h"
#include "lesson/WordStyleShow.h"
#include "shell/Style.h"

#include <QVBoxLayout>

PageRows::PageRows(QWidget* list, ArrayPtr slides, double H, Options options)
    : m_list(list), m_slides(std::move(slides)), m_H(H), m_options(std::move(options)) {}

// An index outside the slides gives a null pointer, which the callers test before they build
// anything.
ArrayPtr PageRows::slideAt(int index) const {
    if (!m_slides || index < 0 || index >= m_slides->size()) return {};
    return m_slides->at(index).toArray();
}

QList<QWidget*> PageRows::add(const PageRow& row) {
    const QString type = row.type();
    QList<QWidget*> out;
    // Tested first and by substring, so any type containing "txt" becomes text; the full type
    // still selects the style and names the label.
    if (type.contains(QLatin1String("txt"))) {
        auto* label = new PageTextRow(row.contentText(), m_options.textStyle(type), m_list);
        label->setObjectName(type);
        out << label;
    } else if (type == QLatin1String("wordSound")) {
        if (const ArrayPtr slide = slideAt(m_cursor)) {
            if (m_options.plainWordSound) {
                for (const LessonLine& line : recordsOf<LessonLine>(slide)) {
                    auto* card = new WordBtn(m_list);
                    card->setCurrentState(WordBtn::STATE_RIGHT);
                    card->setData(line);
                    out << card;
                }
            } else {
                out << wordSoundGroup(slide);
            }
        }
        // Moves on even when the slide was missing, so later rows keep their own slides:
        // wordSound, wordNoSound and verbs in a row take 0, 1 and 2.
        ++m_cursor;
    } else if (type == QLatin1String("wordNoSound")) {
        if (const ArrayPtr slide = slideAt(m_cursor)) out << wordNoSoundGroup(slide);
        ++m_cursor;
    } else if (type == QLatin1String("table")) {
        const PageTable table = row.table();
        if (!table.isNull()) {
            auto* grid = new CustomTitleGroup(m_list);
            grid->setFontSize(0.02 * m_H);
            grid->setData(table, m_cursor, m_slides);
            grid->build();
            out << grid;
            // A table may use several slides. With the cursor at 2 and 3 slides needed, the next
            // row starts at 5. This follows setData(), which needs the first index; a null table
            // moves nothing.
            m_cursor += CustomTitleGroup::slidesNeeded(table);
        }
    } else if (type == QLatin1String("verbs")) {
        if (const ArrayPtr slide = slideAt(m_cursor)) {
            auto* verbs = new VerbsTableGroup(m_list);
            verbs->setData(slide, m_cursor);
            verbs->build();
            out << verbs;
        }
        ++m_cursor;
    } else if (type == QLatin1String("img") && m_options.pictures) {
        out << new PagePicture(row.contentText(), m_list);
    }
    // Empty for an unknown type, a missing slide, a null table, or a picture while pictures are
    // off.
    return out;
}

QWidget* PageRows::wordSoundGroup(const ArrayPtr& slide) {
    auto* group = new PageColumn(0.015, m_list);
    group->setObjectName(QStringLiteral("wordSound"));
    for (const LessonLine& line : recordsOf<LessonLine>(slide)) {
        // Made without a parent; adding it to a column below gives it one, either the group or the
        // pair.
        auto* card = new WordBtn;
        card->setCurrentState(WordBtn::STATE_RIGHT);
        card->setData(line);
        if (line.describe().isEmpty()) {
            group->column()->addWidget(card);
            continue;
        }
        // A card with a description shares a column with it, so the two stay together as one child
        // of the group.
        auto* pair = new PageColumn(0.005, group);
        pair->setObjectName(QStringLiteral("wordDescribe"));
        pair->column()->addWidget(card);
        PageTextStyle style;
        style.size = 0.02;
        style.lineHeight = 0.034;
        style.color = Style::pageDescribe;
        auto* describe = new PageTextRow(line.describe(), style, pair);
        describe->setObjectName(QStringLiteral("describe"));
        pair->column()->addWidget(describe);
        group->column()->addWidget(pair);
    }
    return group;
}

QWidget* PageRows::wordNoSoundGroup(const ArrayPtr& slide) {
    auto* group = new PageColumn(0.01, m_list);
    group->setObjectName(QStringLiteral("wordNoSound"));
    for (const LessonLine& line : recordsOf<LessonLine>(slide)) {
        WordCard* card = nullptr;
        // The choice is made per line, so one group can mix both kinds of card; the shared base
        // takes the data either way.
        if (line.eSub().contains(QLatin1String("font")))
            card = new WordStyleShow;
        else
            card = new WordShow;
        card->setData(line);
        group->column()->addWidget(card);
    }
    return group;
}
