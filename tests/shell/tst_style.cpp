// The shared fonts: the app font and the lesson font at a pixel size, made once per size and
// handed out again as the same font, which a caller's own changes never reach.
#include "shell/Style.h"

#include <QtTest>

class TestStyle : public QObject {
    Q_OBJECT
private slots:
    void fonts_data();
    void fonts();
};

void TestStyle::fonts_data() {
    QTest::addColumn<bool>("lesson");
    QTest::addColumn<double>("asked");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("family");
    QTest::newRow("app font") << false << 15.0 << false << 15 << Style::appFontFamily;
    QTest::newRow("app font, bold, rounded") << false << 17.5 << true << 18 << Style::appFontFamily;
    QTest::newRow("lesson font") << true << 20.2 << false << 20 << "ff";
    QTest::newRow("lesson font, bold") << true << 20.2 << true << 20 << "ff";
    QTest::newRow("below one pixel") << false << 0.2 << false << 1 << Style::appFontFamily;
}

void TestStyle::fonts() {
    QFETCH(bool, lesson);
    QFETCH(double, asked);
    QFETCH(bool, bold);
    const auto make = [&] { return lesson ? Style::lessonFont(asked, bold) : Style::font(asked, bold); };
    QFont f = make();
    QTEST(f.family(), "family");
    QTEST(f.pixelSize(), "pixelSize");
    QCOMPARE(f.bold(), bold);
    // Asked again: the font kept, not one made anew.
    QVERIFY(make().isCopyOf(f));
    // The other weight and the other family are fonts of their own.
    const QFont otherWeight = lesson ? Style::lessonFont(asked, !bold) : Style::font(asked, !bold);
    QCOMPARE(otherWeight.bold(), !bold);
    const QFont otherFamily = lesson ? Style::font(asked, bold) : Style::lessonFont(asked, bold);
    QVERIFY(otherFamily.family() != f.family());
    // A caller's changes stay with its copy.
    f.setItalic(true);
    f.setPixelSize(f.pixelSize() + 3);
    const QFont again = make();
    QVERIFY(!again.italic());
    QTEST(again.pixelSize(), "pixelSize");
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
