// The download progress overlay: the bar's width rule, the close area and its texts.
#include "shell/ProgressGroup.h"
#include "support_ui/DataTextChecks.h"

#include <QtTest>

class TestProgressGroup : public QObject {
    Q_OBJECT
private slots:
    void barWidth_data();
    void barWidth();
    void widthIsNotRedoneOnResize();
    void closeAreaAsksToClose();
    void failureTextShowsAsText();
};

// A failure's detail may come from the UI text table: markup in it is shown as it stands.
void TestProgressGroup::failureTextShowsAsText() {
    QTemporaryDir dir;
    const QString markup = DataTextChecks::pictureMarkup(dir);
    ProgressGroup p;
    p.resize(414, 896);
    p.showFailure(markup, markup);
    QCOMPARE(p.cnSub()->text(), markup);
    QCOMPARE(DataTextChecks::labelsInterpreting(&p, markup), QStringList());
}

void TestProgressGroup::barWidth_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("width");
    QTest::newRow("empty") << 0.0 << 0;
    QTest::newRow("half") << 0.5 << 207;
    QTest::newRow("full") << 1.0 << 414;
    QTest::newRow("a third") << 1.0 / 3 << 138;
}

void TestProgressGroup::barWidth() {
    QFETCH(double, rate);
    ProgressGroup g;
    g.resize(414, 896);
    g.setProgress(rate);
    QTEST(g.progressRect()->width(), "width");
}

void TestProgressGroup::widthIsNotRedoneOnResize() {
    ProgressGroup g;
    g.resize(400, 800);
    g.setProgress(0.5);
    QCOMPARE(g.progressRect()->width(), 200);
    g.resize(600, 800);
    QCOMPARE(g.progressRect()->width(), 200);
    g.setProgress(0.5);
    QCOMPARE(g.progressRect()->width(), 300);
}

void TestProgressGroup::closeAreaAsksToClose() {
    ProgressGroup g;
    g.resize(414, 896);
    int closes = 0;
    g.addEventListener(ProgressGroup::CLOSE_EVENT, [&](Event&) { ++closes; });
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setProgress(0.4);
    QWidget* area = g.closeArea();
    QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    QCOMPARE(closes, 2);
    QVERIFY(g.isVisible()); // its owner hides it
    QCOMPARE(g.progressRect()->width(), qRound(414 * 0.4));
    // A tap elsewhere on the overlay asks nothing.
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(30, 800));
    QCOMPARE(closes, 2);
}

QTEST_MAIN(TestProgressGroup)
#include "tst_progressgroup.moc"
