// The grid table and the verb conjugation table: what rows, cells and rules they build from a
// page table and the slides, how tall they count themselves, what the cells show, and the
// speaker icon on the last tapped sounding cell.
#include "PageFixtures.h"

#include "lesson/CustomLine.h"
#include "lesson/RowGroup.h"
#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"
#include "shell/Style.h"

#include <QtTest>

using namespace PageFixtures;

namespace {
/// "拼写:2,例词:3": column titles with weights ("-" for an empty title).
ArrayPtr columnsOf(const QString& spec) {
    auto out = Array::create();
    for (const QString& c : spec.split(u',', Qt::SkipEmptyParts)) {
        TableColumn col = TableColumn::create();
        col.setText(c.section(u':', 0, 0) == QLatin1String("-") ? QString() : c.section(u':', 0, 0));
        col.setMaxNum(c.section(u':', 1, 1));
        out->append(col.value());
    }
    return out;
}

/// "ou:3,où": row titles with spans; "-" for an empty title; "" for no row titles at all.
PageTable tableOf(const QString& columns, const QString& rows) {
    PageTable t = PageTable::create();
    t.setColumnArray(columnsOf(columns));
    if (!rows.isEmpty()) {
        auto list = Array::create();
        for (const QString& r : rows.split(u',')) {
            TableRowTitle title = TableRowTitle::create();
            title.setText(r.section(u':', 0, 0) == QLatin1String("-") ? QString() : r.section(u':', 0, 0));
            title.setRowNum(r.section(u':', 1, 1));
            list->append(title.value());
        }
        t.setRowArray(list);
    }
    return t;
}

/// n slides of `lines` sounding lines "fr<slide>.<line>" / "cn<slide>.<line>".
ArrayPtr slidesOf(int n, int lines) {
    auto slides = Array::create();
    for (int i = 0; i < n; ++i) {
        auto slide = Array::create();
        for (int j = 0; j < lines; ++j) {
            LessonLine line = LessonLine::create();
            line.setESub(QStringLiteral("fr%1.%2").arg(i).arg(j));
            line.setCSub(QStringLiteral("cn%1.%2").arg(i).arg(j));
            line.setMp3(QStringLiteral("ClassAsset/t/%1-%2.mp3").arg(i).arg(j));
            line.setIsLoad(true);
            slide->append(line.value());
        }
        slides->append(Value(slide));
    }
    return slides;
}

LessonLine lineOf(const QString& fr, const QString& cn, const QString& mp3) {
    LessonLine line = LessonLine::create();
    line.setESub(fr);
    line.setCSub(cn);
    line.setMp3(mp3);
    line.setIsLoad(true);
    return line;
}

struct Grid {
    QWidget host;
    CustomTitleGroup* table;
    Grid(const PageTable& t, int start, const ArrayPtr& slides) {
        table = new CustomTitleGroup(&host);
        table->setFontSize(0.02 * kScreen.height());
        table->setData(t, start, slides);
        table->build();
        host.resize(kScreen.width(), 2000);
        table->setGeometry(0, 0, kScreen.width(), table->heightForWidth(kScreen.width()));
        host.show();
    }
};

QString rowHeights(const CustomTitleGroup& t) {
    return QString::number(qRound(t.allRowHeight() / (0.07 * Config::screenHeight())));
}
} // namespace

class TestTable : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { CustomPlayMp3::resetForTests(); }
    void grid_data();
    void grid();
    void widthsAndRules();
    void cells_data();
    void cells();
    void speakerIcon();
    void verbsTable();
    void tenses_data();
    void tenses();
    void verbsWithoutSomePersons();
    void verbsSpeaker();
    void verbsCellsHoldTheirText_data();
    void verbsCellsHoldTheirText();
    void verbsMeasureForTheScreenTheyAreOn();
};

void TestTable::grid_data() {
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("slides");
    QTest::addColumn<int>("start");
    // drawn slides | header cells (+ if complete) | row title cells | sub-rows | rows in the
    // count | needed by the page | first cell of the first slide (text@x in the table; the
    // cells cover 0.9 of the width from 0.05 of it: x 21 at the left, 114 or 145 after a
    // title column of weight 2 in 8 or 1 in 3)
    QTest::addColumn<QString>("expected");

    QTest::newRow("span of three") << "拼写:2,例词:3,例词:3"
                                   << "ou:3,où" << 4 << 0 << "4|3+|2|3|5|4|fr0.0@114";
    QTest::newRow("from the cursor") << "拼写:2,例词:3,例词:3"
                                     << "ou:3,où" << 6 << 2 << "4|3+|2|3|5|4|fr2.0@114";
    QTest::newRow("no title column") << "a:1,b:1"
                                     << "-,-" << 2 << 0 << "2|2+|0|0|3|2|fr0.0@21";
    QTest::newRow("no row titles") << "a:1,b:1"
                                   << "" << 3 << 0 << "0|2+|0|0|1|0|";
    QTest::newRow("empty column title ends the header") << "a:1,-:1,c:1"
                                                        << "x" << 1 << 0 << "1|1|1|0|1|1|fr0.0@145";
    QTest::newRow("stops at the last slide") << "a:1,b:2"
                                             << "p:2,q,r" << 2 << 0 << "2|2+|1|2|3|4|fr0.0@145";
    QTest::newRow("span cut by the last slide") << "a:1,b:2"
                                                << "p,q:3" << 3 << 0 << "3|2+|2|2|4|4|fr0.0@145";
    QTest::newRow("without columns") << ""
                                     << "p" << 2 << 0 << "0|0|0|0|0|1|";
}

void TestTable::grid() {
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QFETCH(int, slides);
    QFETCH(int, start);
    QFETCH(QString, expected);
    TestEnv env;
    const PageTable t = tableOf(columns, rows);
    Grid g(t, start, slidesOf(slides, 2));
    CustomTitleGroup* table = g.table;
    QString first;
    if (!table->slideCells().isEmpty() && !table->slideCells().first().isEmpty()) {
        TitleSingleGroup* c = table->slideCells().first().first();
        first = c->texts().first() + QLatin1Char('@') + QString::number(c->mapTo(table, QPoint(0, 0)).x());
    }
    const QString got =
        QStringLiteral("%1|%2%3|%4|%5|%6|%7|%8")
            .arg(table->slidesDrawn())
            .arg(table->headerCells().size())
            .arg(table->headerComplete() && !table->headerCells().isEmpty() ? QStringLiteral("+") : QString())
            .arg(table->rowTitleCells().size())
            .arg(table->subRows().size())
            .arg(rowHeights(*table))
            .arg(CustomTitleGroup::slidesNeeded(t))
            .arg(first);
    QCOMPARE(got, expected);
    // Sub-rows and rows are ruled but for the last of each stack.
    if (!table->subRows().isEmpty()) {
        QVERIFY(table->subRows().first()->isRuled());
        QVERIFY(!table->subRows().last()->isRuled());
    }
    if (table->rows().size() > 1) QVERIFY(!table->rows().last()->isRuled());
}

void TestTable::widthsAndRules() {
    TestEnv env;
    Grid g(tableOf(QStringLiteral("拼写:2,例词:3,例词:3"), QStringLiteral("ou:2,où")), 0, slidesOf(3, 2));
    const double W = kScreen.width();
    const QList<double> widths = g.table->columnWidths();
    QCOMPARE(widths, QList<double>({0.9 * W * 2 / 8, 0.9 * W * 3 / 8, 0.9 * W * 3 / 8}));
    // Inner column boundaries, down the whole stack.
    const QList<CustomLine*> lines = g.table->verticalRules();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0)->currentState(), CustomLine::TO_Y);
    QCOMPARE(lines.at(0)->x(), qRound(0.05 * W + widths.at(0)));
    QCOMPARE(lines.at(1)->x(), qRound(0.05 * W + widths.at(0) + widths.at(1)));
    QCOMPARE(lines.at(0)->height(), g.table->height());
    QCOMPARE(lines.at(0)->lineColor(), QColor(0xCCCCCC));
    // A spanning title covers its sub-rows; every cell fills the height of its row.
    TitleSingleGroup* ou = g.table->rowTitleCells().first();
    const auto& cells = g.table->slideCells();
    QCOMPARE(ou->height(), cells.at(0).first()->height() + cells.at(1).first()->height());
    for (const auto& slide : cells)
        QCOMPARE(slide.first()->height(), slide.last()->height());
    // The table is laid out as tall as it says.
    QCOMPARE(g.table->height(), g.table->rows().last()->geometry().bottom() + 1);
}

void TestTable::cells_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fr");
    QTest::addColumn<QString>("cn");
    QTest::addColumn<QString>("mp3");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("back");
    const QColor blue(0x4EA6E9), grey(0xAEAEAE), black(Qt::black);
    QTest::newRow("sounding") << "line"
                              << "vous"
                              << "您"
                              << "a.mp3" << QStringList{"vous", "您"} << QList<QColor>{blue, grey} << true
                              << false;
    QTest::newRow("silent") << "line"
                            << "muet"
                            << ""
                            << "" << QStringList{"muet"} << QList<QColor>{black} << true << false;
    QTest::newRow("chinese only") << "line"
                                  << ""
                                  << "只有中文"
                                  << "a.mp3" << QStringList{"只有中文"} << QList<QColor>{black} << false
                                  << false;
    QTest::newRow("title") << "title"
                           << "拼写"
                           << ""
                           << "" << QStringList{"拼写"} << QList<QColor>{black} << true << true;
    QTest::newRow("empty") << "empty"
                           << ""
                           << ""
                           << "" << QStringList{} << QList<QColor>{} << true << false;
}

void TestTable::cells() {
    QFETCH(QString, type);
    QFETCH(QString, fr);
    QFETCH(QString, cn);
    QFETCH(QString, mp3);
    QFETCH(QStringList, texts);
    QFETCH(QList<QColor>, colors);
    QFETCH(bool, centred);
    QFETCH(bool, back);
    TestEnv env;
    auto sound = FakeSound::install();
    TitleSingleGroup cell;
    cell.setFontSize(18);
    if (type == QLatin1String("line"))
        cell.setBtnObj(CellObj::line(lineOf(fr, cn, mp3)));
    else if (type == QLatin1String("title"))
        cell.setBtnObj(CellObj::title(fr));
    cell.addUi();
    cell.resize(150, 80);
    cell.show();
    QCOMPARE(cell.texts(), texts);
    for (int i = 0; i < colors.size(); ++i) {
        QCOMPARE(cell.labels().at(i)->textColor(), colors.at(i));
        QCOMPARE(cell.labels().at(i)->textFormat(), Qt::PlainText);
        QVERIFY(cell.labels().at(i)->width() <= 0.8 * 150);
    }
    if (cell.labels().size() == 2) QCOMPARE(cell.labels().at(1)->font().pixelSize(), qRound(0.8 * 18));
    if (!cell.labels().isEmpty()) {
        const QRect r = cell.labels().first()->geometry();
        if (centred)
            QVERIFY(qAbs(r.center().x() - 75) <= 1);
        else
            QCOMPARE(r.x(), 18); // s from the cell's edge
    }
    QCOMPARE(cell.backRectVisible(), back);
    // Only a sounding cell plays.
    tap(&cell);
    QCOMPARE(sound->journal.filter(QStringLiteral("load ")).size(),
             type == QLatin1String("line") && !mp3.isEmpty() ? 1 : 0);
}

void TestTable::speakerIcon() {
    TestEnv env;
    auto sound = FakeSound::install();
    const ArrayPtr slides = slidesOf(2, 2);
    slides->at(1).toArray()->at(1).toObject()->set(QStringLiteral("mp3"), QString()); // one silent cell
    Grid one(tableOf(QStringLiteral("a:1,b:1,c:1"), QStringLiteral("p,q")), 0, slides);
    Grid two(tableOf(QStringLiteral("a:1,b:1,c:1"), QStringLiteral("p")), 0, slides);
    TitleSingleGroup* a = one.table->slideCells().at(0).at(0);
    TitleSingleGroup* b = one.table->slideCells().at(0).at(1);
    TitleSingleGroup* silent = one.table->slideCells().at(1).at(1);
    TitleSingleGroup* other = two.table->slideCells().at(0).at(0);
    auto icons = [&] {
        QStringList on;
        for (const Grid* g : {&one, &two})
            for (const auto& slide : g->table->slideCells())
                for (TitleSingleGroup* c : slide)
                    if (c->isShowingSound()) on << c->texts().first();
        return on.join(QLatin1Char(','));
    };
    tap(a);
    tap(a);
    QCOMPARE(icons(), QStringLiteral("fr0.0"));
    QCOMPARE(sound->journal.filter(QStringLiteral("load ")).size(), 2); // played twice
    tap(b);
    QCOMPARE(icons(), QStringLiteral("fr0.1"));
    QCOMPARE(one.table->preSingleGroup(), b);
    tap(silent);
    QCOMPARE(icons(), QStringLiteral("fr0.1"));
    tap(other); // another table keeps its own
    QCOMPARE(icons(), QStringLiteral("fr0.1,fr0.0"));
    QCOMPARE(sound->journal.filter(QStringLiteral("load ")).size(), 4);
    // The icon stands at the cell's top left, 0.3 of its height at most.
    QVERIFY(b->img()->y() < b->height() / 2 && b->img()->x() < b->width() / 4);
    QVERIFY(b->img()->height() <= qCeil(0.3 * b->height()));
}

void TestTable::verbsTable() {
    TestEnv env;
    useLanguage();
    const ParsedLesson l = lesson(QStringLiteral("verbs.xml"), QStringLiteral("v951"), kVerbs);
    QWidget host;
    auto* verbs = new VerbsTableGroup(&host);
    verbs->setData(l.msArray->at(0).toArray(), 0);
    verbs->build();
    verbs->setGeometry(0, 0, kScreen.width(), verbs->sizeHint().height());
    host.resize(kScreen.width(), verbs->height());
    host.show();

    const double r = 0.07 * Config::screenHeight();
    const double T = kScreen.width();
    QCOMPARE(verbs->infinitive()->texts(),
             QStringList({QStringLiteral("être [ɛtʁ]"), QStringLiteral("是；在")}));
    QCOMPARE(verbs->infinitive()->size(), QSize(qRound(0.95 * T), qRound(1.5 * r)));
    QCOMPARE(verbs->titleGroup()->y(), qRound(1.5 * r));
    QCOMPARE(verbs->allRowHeight(), 7 * r); // the header and six forms
    QStringList header, subjects, forms;
    for (TitleSingleGroup* c : verbs->headerCells())
        header << c->texts();
    for (TitleSingleGroup* c : verbs->rowTitleCells())
        subjects << c->texts();
    for (TitleSingleGroup* c : verbs->formCells())
        forms << c->texts().first();
    QCOMPARE(header, QStringList({QStringLiteral("主语"), QStringLiteral("直陈式现在时")}));
    QCOMPARE(subjects, VerbsTableGroup::defaultSubjects());
    QCOMPARE(forms, QStringList({"je suis", "tu es", "il est", "nous sommes", "vous êtes", "ils sont"}));
    // The subject column is a third of the grid, the forms' two thirds; rows r apart.
    QCOMPARE(verbs->headerCells().first()->width(), qRound(0.95 * T / 3));
    QCOMPARE(verbs->formCells().at(2)->geometry(),
             QRect(qRound(0.95 * T / 3), qRound(3 * r), qRound(0.95 * T) - qRound(0.95 * T / 3),
                   qRound(4 * r) - qRound(3 * r)));
    QCOMPARE(verbs->horizontalRules().size(), 8); // the top, under the header, under each form
    QCOMPARE(verbs->verticalRules().size(), 3);   // the left edge and after each column
    QCOMPARE(verbs->verticalRules().last()->x(), qRound(0.95 * T));
    QCOMPARE(verbs->verticalRules().first()->height(), qRound(7 * r));
    QCOMPARE(verbs->horizontalRules().last()->y(), qRound(7 * r));
}

void TestTable::tenses_data() {
    QTest::addColumn<int>("slide");
    QTest::addColumn<QString>("tense");
    QTest::addColumn<QString>("infinitive");
    QTest::newRow("none: present") << 0 << "直陈式现在时"
                                   << "être [ɛtʁ]";
    QTest::newRow("2: recent past") << 1 << "直陈式最近过去时"
                                    << "venir "; // no phonetic: a blank
    QTest::newRow("7: unknown, present") << 2 << "直陈式现在时"
                                         << "faire [fɛʁ]";
}

void TestTable::tenses() {
    QFETCH(int, slide);
    QFETCH(QString, tense);
    QFETCH(QString, infinitive);
    TestEnv env;
    useLanguage();
    const ParsedLesson l = lesson(QStringLiteral("verbs.xml"), QStringLiteral("v951"), kVerbs);
    VerbsTableGroup verbs;
    verbs.setData(l.msArray->at(slide).toArray(), slide);
    verbs.build();
    QCOMPARE(verbs.tenseName(), tense);
    QCOMPARE(verbs.headerCells().last()->texts(), QStringList{tense});
    QCOMPARE(verbs.infinitive()->texts().first(), infinitive);
}

void TestTable::verbsWithoutSomePersons() {
    TestEnv env;
    useLanguage();
    auto sound = FakeSound::install();
    const ParsedLesson l = lesson(QStringLiteral("verbs.xml"), QStringLiteral("v951"), kVerbs);
    VerbsTableGroup verbs;
    verbs.setData(l.msArray->at(3).toArray(), 3);
    verbs.build();
    verbs.resize(kScreen.width(), verbs.sizeHint().height());
    verbs.show();
    // The long gloss is one run of text, cut to three lines.
    PageLabel* gloss = verbs.infinitive()->labels().at(1);
    QVERIFY(!gloss->text().contains(QLatin1Char('\n')));
    QCOMPARE(gloss->maxLines(), 3);
    QVERIFY(gloss->lineCountFor(60) <= 3);
    // "-" forms are silent; fewer forms than subjects: 4 grid rows, six subjects.
    QCOMPARE(verbs.formCells().at(0)->btnObj().type, CellObj::SHOW_STR);
    QCOMPARE(verbs.formCells().at(2)->btnObj().type, CellObj::SOUND);
    QCOMPARE(verbs.allRowHeight(), 4 * verbs.rowHeight());
    QCOMPARE(verbs.rowTitleCells().size(), 6);
    QVERIFY(verbs.height() >= qFloor(8.5 * verbs.rowHeight())); // nothing is cut off
    tap(verbs.formCells().at(0));
    QVERIFY(sound->journal.filter(QStringLiteral("load ")).isEmpty());
}

void TestTable::verbsSpeaker() {
    TestEnv env;
    useLanguage();
    auto sound = FakeSound::install();
    const ParsedLesson l = lesson(QStringLiteral("verbs.xml"), QStringLiteral("v951"), kVerbs);
    VerbsTableGroup verbs;
    verbs.setData(l.msArray->at(0).toArray(), 0);
    verbs.build();
    verbs.resize(kScreen.width(), verbs.sizeHint().height());
    verbs.show();
    TitleSingleGroup* suis = verbs.formCells().at(0);
    TitleSingleGroup* es = verbs.formCells().at(1);
    tap(suis);
    tap(suis);
    QVERIFY(suis->isShowingSound());
    tap(es);
    QVERIFY(!suis->isShowingSound());
    QVERIFY(es->isShowingSound());
    tap(verbs.infinitive()); // plays, and never takes the icon
    QVERIFY(!verbs.infinitive()->img());
    QVERIFY(es->isShowingSound());
    const QStringList loads = sound->journal.filter(QStringLiteral("load "));
    QCOMPARE(loads.size(), 4);
    QVERIFY(loads.last().endsWith(QLatin1String("/v951/s/etre.mp3")));
}

// Forms too long for one line at the table's width wrap, and their rows grow with them: no
// text runs over a rule or out of its cell, on a phone as on a pad.
void TestTable::verbsCellsHoldTheirText_data() {
    QTest::addColumn<QString>("os");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("wraps"); // whether the longest forms take two lines there
    QTest::newRow("phone 414x896") << "Windows 10" << QSize(414, 896) << true;
    QTest::newRow("pad 683x911") << "Android 13" << QSize(683, 911) << false;
}

void TestTable::verbsCellsHoldTheirText() {
    QFETCH(QString, os);
    QFETCH(QSize, screen);
    QFETCH(bool, wraps);
    TestEnv env;
    env.pretend(os, screen);
    useLanguage();
    // The recent past of "parler", as a verbs lesson writes it.
    const QList<QPair<QString, QString>> forms = {
        {"parler", "说；讲"},
        {"je viens de parler", "我刚说过"},
        {"tu viens de parler", "你刚说过"},
        {"il/elle/on vient de parler", "他/她/人们刚说过"},
        {"nous venons de parler", "我们刚说过"},
        {"vous venez de parler", "您/你们刚说过"},
        {"ils/elles viennent de parler", "他们/她们刚说过"},
    };
    auto slide = Array::create();
    for (int i = 0; i < forms.size(); ++i) {
        LessonLine line = LessonLine::create();
        line.setESub(forms.at(i).first);
        line.setCSub(forms.at(i).second);
        line.setMp3(QStringLiteral("ClassAsset/v/%1.mp3").arg(i));
        if (i == 0) line.setPhonetic(QStringLiteral("[paʁle]"));
        line.setTenseNum(2);
        slide->append(line.value());
    }
    QWidget host;
    auto* verbs = new VerbsTableGroup(&host);
    verbs->setData(slide, 0);
    verbs->build();
    const int T = screen.width();
    verbs->setGeometry(0, 0, T, verbs->sizeHint().height());
    host.resize(T, verbs->height());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    const double r = verbs->rowHeight();
    const QList<TitleSingleGroup*> cells = verbs->formCells();
    QCOMPARE(cells.size(), 6);
    int wrapped = 0;
    for (int k = 0; k < cells.size(); ++k) {
        TitleSingleGroup* c = cells.at(k);
        const QString name = c->texts().join(QLatin1Char('/'));
        int labelsBottom = -1;
        for (PageLabel* l : c->labels()) {
            QVERIFY2(c->rect().contains(l->geometry()), qPrintable(name + ": a text runs out of its cell"));
            QVERIFY2(l->geometry().top() > labelsBottom, qPrintable(name + ": texts overlap"));
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(name + ": a text is cut"));
            labelsBottom = l->geometry().bottom();
        }
        if (c->labels().first()->lineCountFor(c->labels().first()->width()) > 1) ++wrapped;
        QVERIFY(c->height() >= qFloor(r));
        // The row's subject is as tall as its form, and the rule under the form runs along the
        // bottom of both.
        QCOMPARE(verbs->rowTitleCells().at(k)->geometry().top(), c->geometry().top());
        QCOMPARE(verbs->rowTitleCells().at(k)->height(), c->height());
        QCOMPARE(verbs->horizontalRules().at(k + 2)->y(), c->geometry().bottom() + 1);
        if (k + 1 < cells.size()) QCOMPARE(cells.at(k + 1)->geometry().top(), c->geometry().bottom() + 1);
    }
    QCOMPARE(wrapped > 0, wraps);
    // The grid holds every row, and the table every row of the grid.
    const int gridBottom = cells.last()->geometry().bottom() + 1;
    QCOMPARE(qRound(verbs->allRowHeight()), gridBottom);
    QCOMPARE(verbs->verticalRules().first()->height(), gridBottom);
    QVERIFY(verbs->titleGroup()->y() + gridBottom <= verbs->height());
    if (!wraps) QCOMPARE(verbs->allRowHeight(), 7 * r); // rows of one line keep their height
}

// A table keeps its rows per width; on a screen of another height (rows and texts follow it)
// the table measures anew, as one that was not measured on the first screen.
void TestTable::verbsMeasureForTheScreenTheyAreOn() {
    TestEnv env;
    env.pretend(QStringLiteral("Windows 10"), QSize(414, 896));
    useLanguage();
    const ParsedLesson l = lesson(QStringLiteral("verbs.xml"), QStringLiteral("v951"), kVerbs);
    VerbsTableGroup measured, fresh;
    for (VerbsTableGroup* v : {&measured, &fresh}) {
        v->setData(l.msArray->at(0).toArray(), 0);
        v->build();
    }
    const int widths[] = {300, 414};
    QList<int> before;
    for (int w : widths)
        before << measured.heightForWidth(w);
    env.restart(); // the screen is measured anew, on another device
    env.pretend(QStringLiteral("Android 13"), QSize(683, 1400));
    useLanguage();
    QList<int> after, expected;
    for (int w : widths) {
        after << measured.heightForWidth(w);
        expected << fresh.heightForWidth(w);
    }
    QVERIFY(before != expected); // the rows follow the screen
    QCOMPARE(after, expected);
}

QTEST_MAIN(TestTable)
#include "tst_table.moc"
