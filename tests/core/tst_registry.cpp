// The registry of factories by name that screens, lesson panels and chrome pieces are made
// through.
#include "core/Registry.h"

#include <QtTest>
#include <memory>

namespace {
struct Thing {
    QString made;
};
using Things = Registry<Thing, const QString&>;

Things::Factory maker(const QString& tag) {
    return [tag](const QString& arg) { return new Thing{tag + QLatin1Char(':') + arg}; };
}

// What create() gives for a name: the product's text, or "null".
QString make(const Things& r, const QString& name) {
    std::unique_ptr<Thing> t(r.create(name, QStringLiteral("x")));
    return t ? t->made : QStringLiteral("null");
}
} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void missingNameIsLogged();
    void factoryMayChangeTheRegistry();
};

void TestRegistry::rules_data() {
    // Steps: "add NAME TAG" registers a factory, "empty NAME" registers an empty one,
    // "remove NAME", "clear"; then what create("a") gives and whether "a" is registered.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("has");
    QTest::newRow("registered") << QStringList{"add a one"} << "one:x" << true;
    QTest::newRow("missing name") << QStringList{"add b one"} << "null" << false;
    QTest::newRow("a second registration replaces the first")
        << QStringList{"add a one", "add a two"} << "two:x" << true;
    QTest::newRow("an empty factory removes the name")
        << QStringList{"add a one", "empty a"} << "null" << false;
    QTest::newRow("an empty factory for a new name adds nothing")
        << QStringList{"empty a"} << "null" << false;
    QTest::newRow("removed") << QStringList{"add a one", "remove a"} << "null" << false;
    QTest::newRow("registered again after removal")
        << QStringList{"add a one", "remove a", "add a two"} << "two:x" << true;
    QTest::newRow("cleared") << QStringList{"add a one", "add b two", "clear"} << "null" << false;
}

void TestRegistry::rules() {
    QFETCH(QStringList, steps);
    QFETCH(QString, made);
    QFETCH(bool, has);
    Things r;
    for (const QString& step : steps) {
        const QStringList w = step.split(u' ');
        if (w[0] == QLatin1String("add"))
            r.add(w[1], maker(w[2]));
        else if (w[0] == QLatin1String("empty"))
            r.add(w[1], {});
        else if (w[0] == QLatin1String("remove"))
            r.remove(w[1]);
        else if (w[0] == QLatin1String("clear"))
            r.clear();
    }
    QCOMPARE(make(r, QStringLiteral("a")), made);
    QCOMPARE(r.has(QStringLiteral("a")), has);
    QCOMPARE(r.names().contains(QStringLiteral("a")), has);
}

void TestRegistry::missingNameIsLogged() {
    Things noted(QStringLiteral("no thing for"));
    QTest::ignoreMessage(QtDebugMsg, "no thing for gone");
    QCOMPARE(make(noted, QStringLiteral("gone")), QStringLiteral("null"));
    // A registry without a note (chrome pieces that are not part of the build) stays quiet.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; });
    Things quiet;
    const QString made = make(quiet, QStringLiteral("gone"));
    qInstallMessageHandler(before);
    QCOMPARE(made, QStringLiteral("null"));
    QCOMPARE(logged, QStringList());
}

void TestRegistry::factoryMayChangeTheRegistry() {
    // A factory that replaces and removes names while it runs, its own among them.
    Things r;
    QString seen;
    r.add(QStringLiteral("a"), [&r, &seen](const QString& arg) {
        for (int i = 0; i < 64; ++i) // enough names to make the table grow
            r.add(QStringLiteral("n%1").arg(i), maker(QStringLiteral("n")));
        r.add(QStringLiteral("a"), maker(QStringLiteral("later")));
        seen = arg;
        return new Thing{QStringLiteral("first:") + arg};
    });
    QCOMPARE(make(r, QStringLiteral("a")), QStringLiteral("first:x"));
    QCOMPARE(seen, QStringLiteral("x"));
    QCOMPARE(make(r, QStringLiteral("a")), QStringLiteral("later:x"));
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
