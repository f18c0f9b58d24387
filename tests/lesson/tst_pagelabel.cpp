// The lesson text label keeps its wrapped lines between size queries and paints: after any
// change of what the lines are made from, it measures and paints as a new label would.
#include "lesson/PageParts.h"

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

QTEST_MAIN(TestPageLabel)
#include "tst_pagelabel.moc"
