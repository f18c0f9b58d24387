// The phonetics result bar and its confirm button: the three forms of an explanation (picture,
// marked word, plain text), escaped marked words, no explanation in "right", the hand-writing
// type "write", and the two text sizes.
#include "exam/EngineSettings.h"
#include "exam/ExamStateGroup.h"
#include "exam/ResultStates.h"
#include "exam/SureButton.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

using namespace Exam;

namespace {
// Builds the engine settings each test starts from: a 414 by 896 screen and a phonetic type of
// "other", which the text size test depends on. PARLINO_ASSETS_DIR must point to the folder that
// holds language.xml.
SettingValues settings() {
    SettingValues s;
    s.screenWidth = 414;
    s.screenHeight = 896;
    s.isPhonType = QStringLiteral("other");
    QFile f(qEnvironmentVariable("PARLINO_ASSETS_DIR") + QStringLiteral("/language.xml"));
    // If the file does not open, an empty array is parsed instead, so the failure is not reported
    // here.
    s.language = TextTable::fromDocument(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(),
                                         QStringLiteral("cn"));
    return s;
}
// The expected HTML is compared as an exact string, so a change in the colour, the order of the
// style parts or the spacing fails the tests.
const QString kOpen = QStringLiteral("<span style=\"color:#0000ff;font-weight:bold\">");
const QString kClose = QStringLiteral("</span>");
} // namespace

// Qt Test runs the private slots one by one and feeds explanationForms and markedRuns with the
// rows of the slot of the same name plus "_data", so each pair must be renamed together.
class TestPhoneticBar : public QObject {
    Q_OBJECT
private slots:
    void explanationForms_data();
    void explanationForms();
    void markedRuns_data();
    void markedRuns();
    void noExplanationWhenRight();
    void writeType();
    void textSizes();
};

void TestPhoneticBar::explanationForms_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("picture");
    QTest::newRow("picture") << "Asset/Exam/computer.jpg"
                             << "selectPhonetic"
                             << ""
                             << ""
                             << "Asset/Exam/computer.jpg";
    // Here ".jpg" stands in the middle of the name and the type is "match", yet the text still
    // counts as a picture and both text labels stay empty.
    QTest::newRow("jpg inside") << "a.jpg.png"
                                << "match"
                                << ""
                                << ""
                                << "a.jpg.png";
    QTest::newRow("letter selection") << "b#on&jour"
                                      << "selectPhonetic"
                                      << ""
                                      << "b" + kOpen + "on" + kClose + "jour"
                                      << "";
    // Same text as the row before; only the exam type differs. Outside "selectPhonetic" the # and
    // & are shown as they are, in the plain label.
    QTest::newRow("marks stay plain elsewhere") << "b#on&jour"
                                                << "match"
                                                << "b#on&jour"
                                                << ""
                                                << "";
    // Empty text must leave all three forms empty, although the test has filled each of them just
    // before.
    QTest::newRow("empty") << ""
                           << "selectPhonetic"
                           << ""
                           << ""
                           << "";
}

void TestPhoneticBar::explanationForms() {
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QString, plain);
    QFETCH(QString, marked);
    QFETCH(QString, picture);
    TestEnv env;
    // The bar follows later changes to these settings, so they are declared before it and outlive
    // it.
    SettingValues s = settings();
    ExamStateGroup bar(s);
    bar.usePhoneticForm();
    bar.resize(414, 180);
    bar.setCurrentState(QStringLiteral("wrong"));
    // An explanation of an earlier item in every other form goes.
    s.localExamType = QStringLiteral("selectPhonetic");
    // The type decides how a text is read, so it is set before each call: "#x&" fills the marked
    // label under "selectPhonetic", then "match" takes the picture and the plain text.
    bar.setExplain(QStringLiteral("#x&"));
    s.localExamType = QStringLiteral("match");
    bar.setExplain(QStringLiteral("x.jpg"));
    bar.setExplain(QStringLiteral("older"));
    s.localExamType = type;
    bar.setExplain(text);
    QCOMPARE(bar.explain()->text(), plain);
    QCOMPARE(bar.pExplain()->text(), marked);
    QCOMPARE(bar.explainPicture(), picture);
    // Holds for every row, pictures and plain text included: in "wrong" the marked label is not
    // hidden, even when it is empty.
    QVERIFY(bar.pExplain()->isVisibleTo(&bar));
}

void TestPhoneticBar::markedRuns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("runs") << "t#é&l#é&phon#ez&"
                          << "t" + kOpen + "é" + kClose + "l" + kOpen + "é" + kClose + "phon" + kOpen + "ez" +
                                 kClose;
    QTest::newRow("open to the end") << "b#onjour"
                                     << "b" + kOpen + "onjour" + kClose;
    QTest::newRow("close without open") << "bon&jour"
                                        << "bonjour";
    // The angle brackets of the text are escaped, while the & after "a" still ends the run and
    // does not become "&amp;".
    QTest::newRow("escaped") << "<i>#a&b"
                             << "&lt;i&gt;" + kOpen + "a" + kClose + "b";
}

void TestPhoneticBar::markedRuns() {
    QFETCH(QString, text);
    QFETCH(QString, html);
    // The qualifier is needed: inside this slot the bare name would find the slot itself.
    QCOMPARE(Exam::markedRuns(text), html);
}

void TestPhoneticBar::noExplanationWhenRight() {
    TestEnv env;
    SettingValues s = settings();
    s.localExamType = QStringLiteral("selectPhonetic");
    ExamStateGroup bar(s);
    bar.usePhoneticForm();
    bar.setCurrentState(QStringLiteral("wrong"));
    bar.setExplain(QStringLiteral("s#i&"));
    QVERIFY(bar.pExplain()->isVisibleTo(&bar));
    // The explanation is not cleared on the way from "wrong" to "right", so it is the "right"
    // state that must hide it.
    bar.setCurrentState(QStringLiteral("disable"));
    bar.setCurrentState(QStringLiteral("right"));
    // Shows that the banner is up, so the hidden labels below are not just the effect of a hidden
    // bar. The bar itself is never shown, hence isVisibleTo instead of isVisible.
    QVERIFY(bar.bannerShown());
    QVERIFY(!bar.pExplain()->isVisibleTo(&bar));
    QVERIFY(!bar.explain()->isVisibleTo(&bar));
    QVERIFY(!bar.explainImg()->isVisibleTo(&bar));
}

void TestPhoneticBar::writeType() {
    TestEnv env;
    SettingValues s = settings();
    ExamStateGroup bar(s);
    SureButton* b = bar.sureBtn();
    b->setButtonType(QStringLiteral("write")); // not allowed on a textbook bar: nothing changes
    QCOMPARE(b->look().fill1, ResultColors::greyFill);
    // Must come after the refused call above: from here on the bar accepts "write".
    bar.usePhoneticForm();
    bar.setCurrentState(QStringLiteral("select"));
    bar.setButtonType(QStringLiteral("write"));
    // Green as "sure" before it, "继续", and it takes touches; the bar stays in "select".
    QCOMPARE(b->buttonType(), QStringLiteral("write"));
    QCOMPARE(b->look().fill1, ResultColors::greenFill1);
    QCOMPARE(b->buttonText(), QStringLiteral("继续"));
    QVERIFY(b->takesTouches());
    QCOMPARE(bar.currentState(), QStringLiteral("select"));
    // Writing the type it has changes nothing, even with a new showStr.
    b->showStr = QStringLiteral("完成");
    b->setButtonType(QStringLiteral("write"));
    QCOMPARE(b->buttonText(), QStringLiteral("继续"));
}

void TestPhoneticBar::textSizes() {
    TestEnv env;
    SettingValues s = settings();
    ExamStateGroup bar(s);
    bar.usePhoneticForm();
    // With "other" the sizes are shares of the width: 0.045 * 414 = 18.63 and 0.03 * 414 = 12.42.
    QCOMPARE(bar.getRTitleSize(), 0.045 * 414);
    QCOMPARE(bar.getTitleSize(), 0.03 * 414);
    // Kept for the bar's life.
    s.isPhonType = QStringLiteral("phoneX");
    QCOMPARE(bar.getRTitleSize(), 0.045 * 414);
    // Built after the change to "phoneX", this bar takes shares of the height: 0.04 * 896 = 35.84
    // and 0.02 * 896 = 17.92.
    ExamStateGroup tall(s);
    QCOMPARE(tall.getRTitleSize(), 0.04 * 896);
    QCOMPARE(tall.getTitleSize(), 0.02 * 896);
}

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(TestPhoneticBar)
#include "tst_phoneticBar.moc"
