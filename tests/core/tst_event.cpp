// Events between components: synchronous dispatch, listener bookkeeping (also while a
// dispatch runs), a dispatcher deleted by its own handler, and bubbling through widgets.
#include "core/Event.h"
#include "shell/DispatcherWidget.h"

#include <QPointer>
#include <QTest>

namespace {
class ScoreEvent : public Event {
public:
    // The base constructor gets this constant as the event type, so a ScoreEvent cannot be built
    // under another type name. The reverse does not hold: a plain Event can carry "score" too.
    static inline const QString SCORE = QStringLiteral("score");
    explicit ScoreEvent(int score, bool bubbles = false) : Event(SCORE, bubbles), value(score) {}
    int value;
};

// A listener object with member handlers, as components register them.
class Listener {
public:
    // Borrowed, not owned: the list must outlive the listener, so the tests declare their log
    // first.
    QStringList* log;
    QString name;
    Listener(QStringList* l, const QString& n) : log(l), name(n) {}
    void onEvent(Event& e) { log->append(name + ":" + e.type()); }
    // Reads the payload, so it needs a real ScoreEvent: name "a" and value 7 give "a:7".
    void onScore(ScoreEvent& e) { log->append(name + ":" + QString::number(e.value)); }
    void onPlain() { log->append(name + ":plain"); }
};

// Adds nothing of its own. It makes the owner pointer's class differ from the class named in
// &Listener::onScore, so registration has to accept an inherited method.
class DerivedListener : public Listener {
public:
    using Listener::Listener;
};

// A dispatcher that is no widget and so has no parent widget to bubble to.
class Sender : public EventDispatcher {};
} // namespace

// The test bodies build their own dispatchers and logs, so none depends on another having run. The
// log is the evidence: its entries show which handlers ran and in what order.
class TstEvent : public QObject {
    Q_OBJECT
private slots:
    void dispatchIsSynchronousAndInOrder();
    void payloadReachesTypedHandler();
    void typedHandlerSkipsOtherEventClasses();
    void sameOwnerAndMethodRegisterOnce();
    void removeByIdAndByOwnerMethod();
    void removeListenersOfOwner();
    // Qt Test calls this slot first, then runs the slot of the same name without "_data" once per
    // row.
    void changesDuringDispatchCountFromTheNextOne_data();
    void changesDuringDispatchCountFromTheNextOne();
    void handlerDeletingTheDispatcherEndsTheDispatch();
    void bubblesToNearestDispatcherParents();
    void bubblingStopsWhenAskedOrWhenNotBubbling();
    void bubblingSurvivesAParentDeletedByItsHandler();
};

void TstEvent::dispatchIsSynchronousAndInOrder() {
    Sender s;
    QStringList log;
    Listener a(&log, "a"), b(&log, "b");
    s.addEventListener("go", &a, &Listener::onEvent);
    s.addEventListener("go", &b, &Listener::onEvent);
    // A QCOMPARE that fails in here returns from the lambda, not from the test. The failure is
    // still recorded, and "lambda" is then missing from the log.
    s.addEventListener("go", [&](Event& e) {
        QCOMPARE(e.target(), &s);
        QCOMPARE(e.currentTarget(), &s);
        log.append("lambda");
    });
    // Same owner and method under another type: if types were mixed up, "go" would call it and the
    // log would have a fourth entry.
    s.addEventListener("other", &a, &Listener::onEvent);
    QVERIFY(s.hasEventListener("go"));
    QVERIFY(!s.hasEventListener("nothing"));

    s.dispatchEvent("go");
    QCOMPARE(log, (QStringList{"a:go", "b:go", "lambda"})); // done before dispatchEvent returns
    s.dispatchEvent("nothing");                             // no listener: nothing happens
    QCOMPARE(log.size(), 3);
}

void TstEvent::payloadReachesTypedHandler() {
    Sender s;
    QStringList log;
    Listener a(&log, "a");
    DerivedListener d(&log, "d");
    s.addEventListener(ScoreEvent::SCORE, &a, &Listener::onScore);
    s.addEventListener(ScoreEvent::SCORE, &d, &Listener::onScore); // a base-class method
    s.addEventListener(ScoreEvent::SCORE, &a, &Listener::onPlain);
    // The event object itself is dispatched, not just its type name, because only the object
    // carries the 7 that onScore reads.
    ScoreEvent e(7);
    s.dispatchEvent(e);
    QCOMPARE(log, (QStringList{"a:7", "d:7", "a:plain"}));
}

void TstEvent::typedHandlerSkipsOtherEventClasses() {
    Sender s;
    QStringList log;
    Listener a(&log, "a");
    s.addEventListener(ScoreEvent::SCORE, &a, &Listener::onScore);
    s.addEventListener(ScoreEvent::SCORE, &a, &Listener::onEvent);
    // Has to be set before the dispatch that warns. The test also fails if the warning never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("expects another event class"));
    // onScore is skipped because there is no value to read, while onEvent accepts the base class
    // and still logs "a:score".
    s.dispatchEvent(ScoreEvent::SCORE); // a plain Event under the score type
    QCOMPARE(log, QStringList{"a:score"});
}

void TstEvent::sameOwnerAndMethodRegisterOnce() {
    Sender s;
    QStringList log;
    Listener a(&log, "a"), b(&log, "b");
    const int id1 = s.addEventListener("go", &a, &Listener::onEvent);
    const int id2 = s.addEventListener("go", &a, &Listener::onEvent);
    // The repeat hands back the first id, so a caller may remove the listener with either one.
    QCOMPARE(id2, id1);
    const int other = s.addEventListener("go", &a, &Listener::onPlain); // another method
    const int otherOwner = s.addEventListener("go", &b, &Listener::onEvent);
    // Type, owner and method together identify a member handler; changing just one of them makes a
    // separate registration.
    QVERIFY(other != id1 && otherOwner != id1 && other != otherOwner);
    const int otherType = s.addEventListener("stop", &a, &Listener::onEvent);
    QVERIFY(otherType != id1);
    // Plain handlers have no identity: each registration counts.
    auto lambda = [&](Event&) { log.append("lambda"); };
    s.addEventListener("go", lambda);
    s.addEventListener("go", lambda);

    s.dispatchEvent("go");
    QCOMPARE(log, (QStringList{"a:go", "a:plain", "b:go", "lambda", "lambda"}));
}

void TstEvent::removeByIdAndByOwnerMethod() {
    Sender s;
    QStringList log;
    Listener a(&log, "a"), b(&log, "b");
    const int idA = s.addEventListener("go", &a, &Listener::onEvent);
    s.addEventListener("go", &b, &Listener::onEvent);
    s.addEventListener("go", &b, &Listener::onPlain);
    const int idLambda = s.addEventListener("go", [&](Event&) { log.append("lambda"); });
    s.addEventListener("stop", &b, &Listener::onEvent);

    s.removeEventListener("go", idA);
    s.removeEventListener("go", idLambda);
    s.removeEventListener("go", &b, &Listener::onEvent); // b's other method stays
    s.removeEventListener("go", 9999);                   // unknown: nothing happens
    // A type without listeners, and an id that is already gone: both are ignored.
    s.removeEventListener("none", idA);
    s.dispatchEvent("go");
    s.dispatchEvent("stop");
    // Of the four "go" listeners, a's and the lambda went by id and b's onEvent by method, which
    // leaves onPlain. The "stop" registration of the same b method is untouched, as removal
    // applies to one type.
    QCOMPARE(log, (QStringList{"b:plain", "b:stop"}));

    s.removeEventListener("go", &b, &Listener::onPlain);
    QVERIFY(!s.hasEventListener("go"));
    QVERIFY(s.hasEventListener("stop"));
    // Removed listeners can come back, with a new id.
    QVERIFY(s.addEventListener("go", &a, &Listener::onEvent) != idA);
    QVERIFY(s.hasEventListener("go"));
}

void TstEvent::removeListenersOfOwner() {
    Sender s;
    QStringList log;
    Listener a(&log, "a"), b(&log, "b");
    s.addEventListener("go", &a, &Listener::onEvent);
    s.addEventListener("stop", &a, &Listener::onEvent);
    s.addEventListener("go", &b, &Listener::onEvent);
    // Drops a under both types at once, so "go" still reaches b and "stop" reaches nobody.
    s.removeListenersOf(&a);
    s.dispatchEvent("go");
    s.dispatchEvent("stop");
    QCOMPARE(log, QStringList{"b:go"});
    QVERIFY(!s.hasEventListener("stop"));
    s.removeAllListeners();
    QVERIFY(!s.hasEventListener("go"));
}

void TstEvent::changesDuringDispatchCountFromTheNextOne_data() {
    QTest::addColumn<QString>("change");
    // The log of the dispatch in which the change is made; "second" is the log of the dispatch
    // after it.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    // "x" is the first listener and makes the change; "a" (registered after x) may be removed.
    QTest::newRow("add") << "add" << QStringList{"x", "a"} << QStringList{"x", "a", "new"};
    // The removed "a" still runs in the current dispatch and is missing only from the next.
    QTest::newRow("remove later by id") << "removeId" << QStringList{"x", "a"} << QStringList{"x"};
    QTest::newRow("remove later by method") << "removeMethod" << QStringList{"x", "a"} << QStringList{"x"};
    QTest::newRow("remove itself") << "removeSelf" << QStringList{"x", "a"} << QStringList{"a"};
}

void TstEvent::changesDuringDispatchCountFromTheNextOne() {
    QFETCH(QString, change);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    Sender s;
    QStringList log;
    Listener a(&log, "a");
    // Declared ahead of the lambda, which captures them by reference: idA gets its value only
    // after x is registered, but before the first dispatch reads it.
    int idA = 0, idX = 0;
    bool changed = false;
    idX = s.addEventListener("go", [&](Event&) {
        log.append("x");
        // The change is made once, in the first dispatch, so the second shows only its lasting
        // effect.
        if (changed) return;
        changed = true;
        if (change == "add")
            s.addEventListener("go", [&](Event&) { log.append("new"); });
        else if (change == "removeId")
            s.removeEventListener("go", idA);
        else if (change == "removeMethod")
            s.removeEventListener("go", &a, &Listener::onPlain);
        else if (change == "removeSelf")
            s.removeEventListener("go", idX);
    });
    idA = s.addEventListener("go", &a, &Listener::onPlain);
    // onPlain logs "a:plain" while x logs a bare "x"; cutting the suffix lets the rows list plain
    // names. The list is taken by value, so the log itself stays as it is.
    auto strip = [](QStringList l) {
        for (QString& line : l)
            line.remove(":plain");
        return l;
    };
    s.dispatchEvent("go");
    QCOMPARE(strip(log), first);
    log.clear();
    s.dispatchEvent("go");
    QCOMPARE(strip(log), second);
}

void TstEvent::handlerDeletingTheDispatcherEndsTheDispatch() {
    // On the heap because a handler deletes it. There is no delete at the end of the test, as that
    // would free it twice.
    auto* s = new Sender;
    QStringList log;
    s->addEventListener("go", [&](Event&) {
        log.append("first");
        delete s;
    });
    s->addEventListener("go", [&](Event&) { log.append("second"); });
    s->dispatchEvent("go", true); // must not touch the deleted dispatcher, nor bubble on
    QCOMPARE(log, QStringList{"first"});
}

void TstEvent::bubblesToNearestDispatcherParents() {
    DispatcherWidget top;
    // Must be declared after top: it is then destroyed first and detaches itself. In the other
    // order top would try to delete a child that lives on the stack.
    QWidget middle(&top); // a plain widget in between is skipped
    auto* parent = new DispatcherWidget(&middle);
    auto* child = new DispatcherWidget(parent);
    QStringList log;
    auto record = [&](const QString& name) {
        // The returned handler outlives this call, so it keeps its own copy of the name and of the
        // child pointer. Only the log, which belongs to the test, is held by reference.
        return [&log, name, child](Event& e) {
            // The target stays the child at each level while currentTarget moves up. The cast
            // gives QCOMPARE two pointers of the same type.
            QCOMPARE(e.target(), static_cast<EventDispatcher*>(child));
            log.append(name + (e.currentTarget() == e.target() ? "=target" : ""));
        };
    };
    child->addEventListener(ScoreEvent::SCORE, record("child"));
    parent->addEventListener(ScoreEvent::SCORE, record("parent"));
    top.addEventListener(ScoreEvent::SCORE, record("top"));
    top.addEventListener("other", record("wrong type"));

    ScoreEvent e(1, true);
    child->dispatchEvent(e);
    QCOMPARE(log, (QStringList{"child=target", "parent", "top"}));
    // After the dispatch the event still names the last dispatcher it reached.
    QCOMPARE(e.currentTarget(), static_cast<EventDispatcher*>(&top));

    // A parent without a listener of the type is passed over.
    log.clear();
    parent->removeAllListeners();
    child->dispatchEvent(ScoreEvent::SCORE, true);
    QCOMPARE(log, (QStringList{"child=target", "top"}));
}

void TstEvent::bubblingStopsWhenAskedOrWhenNotBubbling() {
    DispatcherWidget top;
    auto* parent = new DispatcherWidget(&top);
    auto* child = new DispatcherWidget(parent);
    QStringList log;
    child->addEventListener("go", [&](Event&) { log.append("child"); });
    parent->addEventListener("go", [&](Event& e) {
        log.append("parent");
        // Stops the climb to top but not the remaining listeners of this parent, so "parent 2" is
        // still logged.
        e.stopPropagation();
    });
    parent->addEventListener("go", [&](Event&) { log.append("parent 2"); }); // same target: still runs
    top.addEventListener("go", [&](Event&) { log.append("top"); });

    child->dispatchEvent("go", false);
    QCOMPARE(log, QStringList{"child"});
    log.clear();
    child->dispatchEvent("go", true);
    QCOMPARE(log, (QStringList{"child", "parent", "parent 2"}));
    log.clear();
    // A stopped event dispatched again starts afresh.
    Event again("go", true);
    // Set before the dispatch, this has no effect: the event still climbs from child to parent,
    // where the handler stops it anew.
    again.stopPropagation();
    child->dispatchEvent(again);
    QCOMPARE(log, (QStringList{"child", "parent", "parent 2"}));
}

void TstEvent::bubblingSurvivesAParentDeletedByItsHandler() {
    auto* top = new DispatcherWidget;
    auto* parent = new DispatcherWidget(top);
    // A QPointer turns null when its widget is destroyed, which lets the last check prove that
    // deleting top took the child along.
    QPointer<DispatcherWidget> child = new DispatcherWidget(parent);
    QStringList log;
    child->addEventListener("close", [&](Event&) { log.append("child"); });
    parent->addEventListener("close", [&](Event&) {
        log.append("parent");
        delete top; // takes parent and child with it
    });
    parent->addEventListener("close", [&](Event&) { log.append("parent 2"); });
    child->dispatchEvent("close", true);
    // "parent 2" is missing because the dispatcher that held it was deleted by the handler before
    // it, which ends both its listener list and the climb.
    QCOMPARE(log, (QStringList{"child", "parent"}));
    QVERIFY(child.isNull());
}

// Not the guiless variant used for tests without widgets: DispatcherWidget is a QWidget, and
// creating one needs a QApplication.
QTEST_MAIN(TstEvent)
#include "tst_event.moc"
