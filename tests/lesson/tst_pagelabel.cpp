// The lesson text label keeps its wrapped lines between size queries and paints: after any
// change of what the lines are made from, it measures and paints as a new label would.
#include "lesson/PageLabel.h"

#include <QApplication>
#include <QtTest>
#include <functional>

namespace {
const QString kText =
    QStringLiteral("Bonjour, je m'appelle Léa et j'habite à Montréal. 你好，我叫莉娅，住在蒙特利尔。");

void setUp(PageLabel& label) {
    QFont f = label.font();
    f.setPixelSize(18);
    label.setFont(f);
    label.setLineHeight(30);
    label.setContentsMargins(10, 0, 10, 0);
    label.setText(kText);
}

using Change = std::function<void(PageLabel&)>;
} // namespace
Q_DECLARE_METATYPE(Change)

class TestPageLabel : public QObject {
    Q_OBJECT
private slots:
    void changesReachTheLayout_data();
    void changesReachTheLayout();
    void textAtItsOwnWidth_data();
    void textAtItsOwnWidth();
    void labelsOfOneTextWrapAsAlone_data();
    void labelsOfOneTextWrapAsAlone();
};

void TestPageLabel::changesReachTheLayout_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("text") << Change([](PageLabel& l) { l.setText(kText + kText); });
    QTest::newRow("same length, other text") << Change([](PageLabel& l) {
        l.setText(QString(kText).replace(QStringLiteral("Bonjour,"), QStringLiteral("WWWWWWWW")));
    });
    QTest::newRow("font size") << Change([](PageLabel& l) {
        QFont f = l.font();
        f.setPixelSize(26);
        l.setFont(f);
    });
    QTest::newRow("bold") << Change([](PageLabel& l) {
        QFont f = l.font();
        f.setBold(true);
        l.setFont(f);
    });
    QTest::newRow("line limit") << Change([](PageLabel& l) { l.setMaxLines(2); });
    QTest::newRow("no wrap") << Change([](PageLabel& l) { l.setWordWrap(false); });
}

void TestPageLabel::changesReachTheLayout() {
    QFETCH(Change, change);
    const int widths[] = {120, 200, 414};
    PageLabel label;
    setUp(label);
    label.resize(200, label.heightForWidth(200));
    // Measured and painted before the change, at several widths.
    for (int w : widths)
        QVERIFY(label.lineCountFor(w) > 0);
    (void)label.sizeHint();
    (void)label.grab();
    change(label);
    label.resize(200, label.heightForWidth(200));

    PageLabel fresh;
    setUp(fresh);
    change(fresh);
    fresh.resize(label.size());
    for (int w : widths) {
        QCOMPARE(label.lineCountFor(w), fresh.lineCountFor(w));
        QCOMPARE(label.heightForWidth(w), fresh.heightForWidth(w));
    }
    QCOMPARE(label.sizeHint(), fresh.sizeHint());
    QCOMPARE(label.grab().toImage(), fresh.grab().toImage());
}

void TestPageLabel::textAtItsOwnWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("French") << QStringLiteral("Il fait beau aujourd'hui.\nOn va au café ?") << 0;
    QTest::newRow("Chinese") << QStringLiteral("今天天气很好。\n我们去咖啡馆吧！") << 0;
    QTest::newRow("IPA marks") << QStringLiteral("[ɔ̃] bon, [ɛ̃] vin, [ɑ̃] enfant") << 0;
    QTest::newRow("trailing spaces") << QStringLiteral("bonjour   \n  salut  ") << 0;
    QTest::newRow("cut to one line") << QStringLiteral("une ligne\nune autre ligne plus longue") << 1;
}

// The width the label asks for holds its text unwrapped, whether the label was measured
// unwrapped first or not.
void TestPageLabel::textAtItsOwnWidth() {
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    PageLabel measured, direct;
    for (PageLabel* l : {&measured, &direct}) {
        setUp(*l);
        l->setMaxLines(maxLines);
        l->setText(text);
    }
    const int w = measured.sizeHint().width();
    const int paragraphs = maxLines ? maxLines : int(text.count(QLatin1Char('\n'))) + 1;
    QCOMPARE(measured.lineCountFor(w), paragraphs);
    QCOMPARE(direct.lineCountFor(w), paragraphs);
    QCOMPARE(measured.heightForWidth(w), direct.heightForWidth(w));
    QCOMPARE(direct.sizeHint(), measured.sizeHint());
}

void TestPageLabel::labelsOfOneTextWrapAsAlone_data() {
    changesReachTheLayout_data();
}

// Labels of the same text share their wraps: a label differing from one measured before it
// in its font, line limit or wrap mode still measures as it would alone. Each pair is
// measured in both orders (over texts that wrap alike, so that neither order finds the
// other's wraps kept).
void TestPageLabel::labelsOfOneTextWrapAsAlone() {
    QFETCH(Change, change);
    const int widths[] = {120, 200, 414};
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    struct Counts {
        QList<int> plain, changed;
    };
    const auto measure = [&](const QString& digit, bool changedFirst) {
        PageLabel plain, changed;
        for (PageLabel* l : {&plain, &changed}) {
            setUp(*l);
            l->setText(kText + tag + digit);
        }
        change(changed);
        Counts c;
        for (PageLabel* l : changedFirst ? QList{&changed, &plain} : QList{&plain, &changed})
            for (int w : widths)
                (l == &plain ? c.plain : c.changed) << l->lineCountFor(w) << l->heightForWidth(w);
        return c;
    };
    const Counts plainFirst = measure(QStringLiteral("1"), false);
    const Counts changedFirst = measure(QStringLiteral("2"), true);
    QVERIFY(plainFirst.plain != changedFirst.changed); // the change shows
    QCOMPARE(plainFirst.plain, changedFirst.plain);
    QCOMPARE(plainFirst.changed, changedFirst.changed);
}

QTEST_MAIN(TestPageLabel)
#include "tst_pagelabel.moc"
