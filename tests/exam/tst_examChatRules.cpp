// The decisions of the listen-and-record chat: headings by item type, position and run type,
// the running height, the looks of bubbles and of the record button, the tail's path, and
// the marked text of the phonetics bubbles (escaped before its runs are added).
#include "JudgeRig.h"
#include "exam/ChatRules.h"

#include <QtTest>

using namespace Exam;

// Qt Test runs each test slot once for every row its _data slot adds. The slots call ChatRules
// functions directly and compare the returned values, so no page has to be built.
class TestExamChatRules : public QObject {
    Q_OBJECT
private slots:
    // Position is decided before the run type matters: a first heading gets no top padding and the
    // lesson font. Of the later recordListen rows, the one outside recordUi takes text p and
    // height 0.13.
    void headings_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("runType");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("top");
        QTest::addColumn<bool>("lessonFont");
        QTest::newRow("first, listenRecord") << "listenRecord" << true << "book"
                                             << "n" << 0.08 << 0.0 << true;
        QTest::newRow("first, recordListen") << "recordListen" << true << "book"
                                             << "o" << 0.08 << 0.0 << true;
        QTest::newRow("later, listenRecord") << "listenRecord" << false << "book"
                                             << "n" << 0.08 << 0.035 << false;
        QTest::newRow("later, recordListen in recordUi") << "recordListen" << false << "recordUi"
                                                         << "o" << 0.08 << 0.035 << false;
        QTest::newRow("later, recordListen elsewhere: p, higher") << "recordListen" << false << "book"
                                                                  << "p" << 0.13 << 0.035 << false;
    }
    void headings() {
        QFETCH(QString, type);
        QFETCH(bool, first);
        QFETCH(QString, runType);
        QFETCH(QString, key);
        QFETCH(double, height);
        QFETCH(double, top);
        QFETCH(bool, lessonFont);
        const TextTable texts = rig::packagedTexts();
        const ChatRules::Heading h = ChatRules::heading(type, first, runType, texts);
        QCOMPARE(h.text, texts.text(QStringLiteral("exam"), key));
        // Two failed lookups would both give an empty string and compare equal, so the text must
        // also be non-empty.
        QVERIFY(!h.text.isEmpty());
        QCOMPARE(h.height, height);
        // QCOMPARE on doubles allows a difference relative to the smaller value. Where a row
        // expects 0.0, the padding must therefore be exactly zero.
        QCOMPARE(h.topPadding, top);
        QCOMPARE(h.leftPadding, 0.05);
        QCOMPARE(h.lessonFont, lessonFont);
        QCOMPARE(h.counted, 0.08); // the higher heading counts 0.08 H as well
        // With a page height of 700, the counted height is 0.08 x 700 = 56. The expected sum adds
        // 7 more, which is 0.01 x 700, to the running height of 10.
        QCOMPARE(ChatRules::grow(10, h.counted * 700, 700), 10 + 56 + 7.0);
    }

    // The noRecord row differs from rightSound just in its icon and stroke, while labelShow has
    // neither avatar, icon nor tail.
    void bubbleLooks_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("avatar");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("tail");
        QTest::addColumn<quint32>("stroke");
        QTest::newRow("leftSound") << "leftSound" << false << true << true << "Asset/Exam/sound.png" << true
                                   << quint32(0xE5E5E5);
        QTest::newRow("labelShow") << "labelShow" << false << false << true << "" << false
                                   << quint32(0xE5E5E5);
        QTest::newRow("rightSound") << "rightSound" << true << true << false << "Asset/Exam/sound.png" << true
                                    << quint32(0xE5E5E5);
        QTest::newRow("noRecord") << "noRecord" << true << true << false << "Asset/Exam/noRecordSound.png"
                                  << true << quint32(0xFF0000);
    }
    void bubbleLooks() {
        QFETCH(QString, state);
        QFETCH(bool, right);
        QFETCH(bool, avatar);
        QFETCH(bool, text);
        QFETCH(QString, icon);
        QFETCH(bool, tail);
        QFETCH(quint32, stroke);
        const ChatRules::BubbleLook l = ChatRules::look(state);
        QCOMPARE(l.right, right);
        QCOMPARE(l.avatar, avatar);
        QCOMPARE(l.textColumn, text);
        QCOMPARE(l.soundIcon, icon);
        QCOMPARE(l.tail, tail);
        // The line has no column of its own: it must be present exactly when the tail is, in all
        // four states.
        QCOMPARE(l.line, tail);
        QCOMPARE(l.stroke, stroke);
        if (right) QCOMPARE(l.avatarPicture, QStringLiteral("Asset/Exam/tu.jpg"));
    }

    // The tail's box is 0.7 of the font size, so size 20 gives 14 and size 10 gives 7. The tip
    // sits at half that height, at 7 or 3.5, on the side the bubble's state belongs to.
    void tailPath_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<QString>("path");
        QTest::newRow("right side: tip to the right") << "rightSound" << 20.0 << "M0 0  14 7 0 14Z";
        QTest::newRow("silent bubble too") << "noRecord" << 10.0 << "M0 0  7 3.5 0 7Z";
        QTest::newRow("left side: tip to the left") << "leftSound" << 20.0 << "M0 7 14 0 14 14Z";
        QTest::newRow("text only, left as well") << "labelShow" << 10.0 << "M0 3.5 7 0 7 7Z";
    }
    void tailPath() {
        QFETCH(QString, state);
        QFETCH(double, fontSize);
        QFETCH(QString, path);
        // The path is compared as a string, so spacing, point order and the way numbers are
        // written all count, not just the shape.
        QCOMPARE(ChatRules::patchStr(state, fontSize), path);
    }

    void recordButtonLooks() {
        // The u suffix makes the literal unsigned like the stroke, because QCOMPARE wants both
        // sides to have the same type.
        QCOMPARE(ChatRules::recordLook(QStringLiteral("normal")).stroke, 0x1CB0F6u);
        QCOMPARE(ChatRules::recordLook(QStringLiteral("normal")).picture,
                 QStringLiteral("Asset/Exam/recordNormal.png"));
        QCOMPARE(ChatRules::recordLook(QStringLiteral("record")).stroke, 0xEC712Eu);
        QCOMPARE(ChatRules::recordLook(QStringLiteral("record")).picture,
                 QStringLiteral("Asset/Exam/record.png"));
        QCOMPARE(ChatRules::recordLook(QStringLiteral("noRecord")).stroke, 0xFF0000u);
        QVERIFY(ChatRules::recordLook(QStringLiteral("noRecord")).crossed);
        QVERIFY(!ChatRules::recordLook(QStringLiteral("record")).crossed);
    }

    // A # opens a red run and an & closes it; neither sign appears in the result.
    void markedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // These tags must reach the label as real markup. If escaping came after them, their own
        // brackets would be turned into text as well.
        const QString red = QStringLiteral("<b><font color=\"#ff0000\">%1</font></b>");
        QTest::newRow("no marks: as it is") << "lire"
                                            << "lire";
        QTest::newRow("one run") << "l#i&re"
                                 << "l" + red.arg("i") + "re";
        QTest::newRow("several runs") << "#ai&m#er&" << red.arg("ai") + "m" + red.arg("er");
        // The lone & closes no run and is dropped, which leaves the two spaces around it side by
        // side. The entities written by escaping also begin with &, yet they must not be taken for
        // run ends.
        QTest::newRow("markup in the text is escaped")
            << "<i>#a&</i> & \"x\""
            << "&lt;i&gt;" + red.arg("a") + "&lt;/i&gt;  &quot;x&quot;";
        // The end of the text closes the run, so the font and b tags stay balanced.
        QTest::newRow("a run left open ends with the text") << "ch#at"
                                                            << "ch" + red.arg("at");
    }
    void markedText() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(ChatRules::markedHtml(text), html);
    }
};

// A core application is enough while nothing here creates widgets. A test that needs a widget
// would have to switch to QTEST_MAIN.
QTEST_GUILESS_MAIN(TestExamChatRules)
#include "tst_examChatRules.moc"
