// The three-step package's event: a clone carries every payload field, also those its type
// does not use; an event built without payload has its defaults.
#include "threestep/CustomEvent.h"

#include <QtTest>
#include <cmath>

using ThreeStep::CustomEvent;

// QtTest runs each private slot as its own test, and the two share no state. They lean on each
// other, though: the defaults checked in the second are what make the values set in the first
// telling.
class TestStepEvent : public QObject {
    Q_OBJECT
private slots:
    void cloneCarriesEveryField() {
        CustomEvent e(CustomEvent::MOVE_END, true, true);
        // Each value from here on differs from its field's default, and the counts 3, 2, 7 and 9
        // differ from one another, so a field that is skipped or swapped in cloning fails a
        // comparison.
        e.chooseName = "record";
        e.localPlayNum = 3;
        e.localPlayRate = 0.5;
        e.controlWhat = "loop";
        e.endControlWhat = "next";
        e.showSubNum = 2;
        e.chooseWord = "bonjour";
        e.endWordChoose = "wordNext";
        e.recordControlWhat = "recordUp";
        e.recordPlayControl = "musicStop";
        e.subItemNum = 7;
        e.subLikeNum = 9;
        const CustomEvent c = e.clone();
        // Comparing with the literal, not with MOVE_END, also pins the constant's text.
        QCOMPARE(c.type(), QStringLiteral("moveEnd"));
        QVERIFY(c.bubbles());
        QVERIFY(c.cancelable());
        QCOMPARE(c.chooseName, e.chooseName);
        QCOMPARE(c.localPlayNum, 3u);
        QCOMPARE(c.localPlayRate, 0.5);
        QCOMPARE(c.controlWhat, e.controlWhat);
        QCOMPARE(c.endControlWhat, e.endControlWhat);
        QCOMPARE(c.showSubNum, 2u);
        QCOMPARE(c.chooseWord, e.chooseWord);
        QCOMPARE(c.endWordChoose, e.endWordChoose);
        QCOMPARE(c.recordControlWhat, e.recordControlWhat);
        QCOMPARE(c.recordPlayControl, e.recordPlayControl);
        QCOMPARE(c.subItemNum, 7u);
        QCOMPARE(c.subLikeNum, 9u);
    }

    void defaults() {
        const CustomEvent e(CustomEvent::TOP_CHOOSE);
        QVERIFY(!e.bubbles());
        QVERIFY(!e.cancelable());
        QCOMPARE(e.localPlayNum, 0u);
        QCOMPARE(e.showSubNum, 0u);
        QCOMPARE(e.subItemNum, 0u);
        QCOMPARE(e.subLikeNum, 0u);
        // NaN marks a rate that was never set, apart from a real 0; it is unequal even to itself,
        // hence isnan.
        QVERIFY(std::isnan(e.localPlayRate));
        QVERIFY(std::isnan(e.clone().localPlayRate));
        // isNull is stricter than isEmpty: a field set to "" would fail here.
        for (const QString& text : {e.chooseName, e.controlWhat, e.endControlWhat, e.chooseWord,
                                    e.endWordChoose, e.recordControlWhat, e.recordPlayControl})
            QVERIFY(text.isNull());
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestStepEvent)
#include "tst_stepevent.moc"
