// The app-wide reset: every singleton alive is dropped, the newest first and through its own
// resetForTests() where it has one, and every class-wide state goes back to its start values.
#include "core/Singleton.h"

#include <QStringList>
#include <QTest>

namespace {
QStringList journal;

template <int N> class Plain {
    struct Token {};

public:
    explicit Plain(Token) {}
    ~Plain() { journal.append(QStringLiteral("~Plain%1").arg(N)); }
    static Plain& instance() { return Singleton<Plain>::get(Token{}); }
};

// Holds more than its slot, so it gives its own reset.
class WithHook {
    struct Token {};

public:
    explicit WithHook(Token) {}
    ~WithHook() { journal.append(QStringLiteral("~WithHook")); }
    static WithHook& instance() { return Singleton<WithHook>::get(Token{}); }
    static void resetForTests() {
        journal.append(QStringLiteral("WithHook::resetForTests"));
        Singleton<WithHook>::reset();
    }
};

// Its destructor reaches another singleton, which comes to life again.
class Reacher {
    struct Token {};

public:
    explicit Reacher(Token) {}
    ~Reacher() {
        journal.append(QStringLiteral("~Reacher"));
        Plain<9>::instance();
    }
    static Reacher& instance() { return Singleton<Reacher>::get(Token{}); }
};

struct Counters {
    int hits = 0;
    QString name = QStringLiteral("start");
};
Counters counters;
void resetCounters() {
    counters = Counters{};
}
const bool countersRegistered = Singletons::addClassState(&resetCounters);
} // namespace

class TestSingleton : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Singletons::resetAll();
        journal.clear();
    }

    void dropsTheNewestFirst() {
        Plain<1>::instance();
        WithHook::instance();
        Plain<2>::instance();
        QVERIFY(Singleton<Plain<1>>::exists());
        Singletons::resetAll();
        QCOMPARE(journal, (QStringList{"~Plain2", "WithHook::resetForTests", "~WithHook", "~Plain1"}));
        QVERIFY(!Singleton<Plain<1>>::exists());
        QVERIFY(!Singleton<WithHook>::exists());
        QVERIFY(!Singleton<Plain<2>>::exists());
    }

    // A singleton dropped on its own leaves the list; made again, it takes its place by its new
    // creation.
    void aDroppedSingletonIsNotDroppedAgain() {
        Plain<1>::instance();
        Plain<2>::instance();
        Singleton<Plain<1>>::reset();
        QCOMPARE(journal, QStringList{"~Plain1"});
        Singletons::resetAll();
        QCOMPARE(journal, (QStringList{"~Plain1", "~Plain2"}));

        journal.clear();
        Plain<1>::instance();
        Plain<2>::instance();
        Singleton<Plain<1>>::reset();
        Plain<1>::instance(); // now the newest
        Singletons::resetAll();
        QCOMPARE(journal, (QStringList{"~Plain1", "~Plain1", "~Plain2"}));
        // Nothing is left to drop.
        journal.clear();
        Singletons::resetAll();
        QCOMPARE(journal, QStringList{});
    }

    void aSingletonMadeWhileDroppingIsDroppedToo() {
        Reacher::instance();
        Singletons::resetAll();
        QCOMPARE(journal, (QStringList{"~Reacher", "~Plain9"}));
        QVERIFY(!Singleton<Plain<9>>::exists());
    }

    void classStatesGoBackToTheirStartValues() {
        QVERIFY(countersRegistered);
        counters.hits = 3;
        counters.name = QStringLiteral("changed");
        Singletons::resetAll(); // no singleton alive: the class states are reset all the same
        QCOMPARE(counters.hits, 0);
        QCOMPARE(counters.name, QStringLiteral("start"));
    }
};

QTEST_GUILESS_MAIN(TestSingleton)
#include "tst_singleton.moc"
