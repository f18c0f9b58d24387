// Move and fade effects run as real animations: one that reaches its end announces it once and
// stops playing; one that another animation of the same property cuts short stops playing too,
// without an end notice, so that nothing waits on it for ever.
#include "shell/FadeEffect.h"
#include "shell/MoveEffect.h"

#include <QtTest>
#include <memory>

namespace {
std::unique_ptr<MoveEffect> effect(QWidget* w, int ms, double to, MoveEffect*) {
    auto e = std::make_unique<MoveEffect>(w, ms);
    e->setYTo(to * 100);
    return e;
}
std::unique_ptr<FadeEffect> effect(QWidget* w, int ms, double to, FadeEffect*) {
    return std::make_unique<FadeEffect>(w, 1 - to, to, ms);
}
double shown(QWidget* w, MoveEffect*) {
    return w->y() / 100.0;
}
double shown(QWidget* w, FadeEffect*) {
    return FadeEffect::opacity(w);
}

/// Runs a long effect to 1, cuts it short with a short one to 0, then plays one to its end.
template <class Effect> void cutShortThenEnd() {
    QWidget widget;
    widget.resize(100, 100);
    widget.show();
    int longEnds = 0, shortEnds = 0;
    auto longOne = effect(&widget, 5000, 1, static_cast<Effect*>(nullptr));
    auto shortOne = effect(&widget, 50, 0, static_cast<Effect*>(nullptr));
    longOne->addEventListener(MoveEffect::EFFECT_END, [&](Event&) { ++longEnds; });
    shortOne->addEventListener(MoveEffect::EFFECT_END, [&](Event&) { ++shortEnds; });

    longOne->play();
    QTest::qWait(30);
    QVERIFY(longOne->isPlaying());
    shortOne->play(); // the same property: Qt stops the long one
    QVERIFY(!longOne->isPlaying());
    QTRY_COMPARE(shortEnds, 1);
    QVERIFY(!shortOne->isPlaying());
    QCOMPARE(longEnds, 0);
    QCOMPARE(shown(&widget, static_cast<Effect*>(nullptr)), 0.0);

    // One that runs to its end announces it once.
    longOne = effect(&widget, 50, 1, static_cast<Effect*>(nullptr));
    longOne->addEventListener(MoveEffect::EFFECT_END, [&](Event&) { ++longEnds; });
    longOne->play();
    QTRY_COMPARE(longEnds, 1);
    QVERIFY(!longOne->isPlaying());
    QCOMPARE(shown(&widget, static_cast<Effect*>(nullptr)), 1.0);
    QTest::qWait(20);
    QCOMPARE(longEnds, 1);
}
} // namespace

class TestEffects : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MoveEffect::setInstant(false); }
    void moveCutShort() { cutShortThenEnd<MoveEffect>(); }
    void fadeCutShort() { cutShortThenEnd<FadeEffect>(); }
};

QTEST_MAIN(TestEffects)
#include "tst_effects.moc"
