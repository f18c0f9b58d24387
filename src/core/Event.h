#pragma once
// String-typed events between the app's components.
//
// Dispatch is synchronous. A listener added or removed while an event is being dispatched
// takes effect from the next dispatch. Adding the same (owner, handler) pair twice registers
// it once. A bubbling event goes on to the nearest dispatchers among the target's parents,
// as told by eventParent() (widgets answer it through their parent widgets).

#include <QHash>
#include <QList>
#include <QString>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

class EventDispatcher;

class Event {
public:
    explicit Event(const QString& type, bool bubbles = false) : m_type(type), m_bubbles(bubbles) {}
    virtual ~Event() = default;

    QString type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }
    void stopPropagation() { m_stopped = true; }
    bool propagationStopped() const { return m_stopped; }

private:
    friend class EventDispatcher;
    QString m_type;
    bool m_bubbles;
    bool m_stopped = false;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
};

class EventDispatcher {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers a handler; returns its id. With an owner and a key, a second registration
    /// of the same (owner, key) returns the first id and adds nothing.
    int addEventListener(const QString& type, Handler handler, const void* owner = nullptr,
                         const QByteArray& key = {});

    /// Registers a member function: the pair (object, method) identifies the listener. The
    /// method may belong to a base class of the object's class. A method that takes an event
    /// subclass is called only for events of that class (others are reported and skipped).
    template <class O, class T, class E>
    int addEventListener(const QString& type, O* object, void (T::*method)(E&)) {
        static_assert(std::is_base_of_v<T, O>, "the method must belong to the object's class");
        static_assert(std::is_base_of_v<Event, E>, "a handler takes an Event or a subclass of it");
        T* target = object;
        return addEventListener(
            type,
            [target, method](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e))
                    (target->*method)(*typed);
                else
                    reportWrongEventClass(e);
            },
            object, methodKey(method));
    }
    template <class O, class T> int addEventListener(const QString& type, O* object, void (T::*method)()) {
        static_assert(std::is_base_of_v<T, O>, "the method must belong to the object's class");
        T* target = object;
        return addEventListener(
            type, [target, method](Event&) { (target->*method)(); }, object, methodKey(method));
    }

    void removeEventListener(const QString& type, int id);
    template <class O, class M> void removeEventListener(const QString& type, O* object, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "remove by (object, method) or by id");
        removeByKey(type, object, methodKey(method));
    }
    /// Removes every listener of the given owner (of any type).
    void removeListenersOf(const void* owner);
    void removeAllListeners();
    bool hasEventListener(const QString& type) const;

    /// Dispatches to this object's listeners of e.type(), then bubbles when e.bubbles().
    void dispatchEvent(Event& e);
    void dispatchEvent(const QString& type, bool bubbles = false);

    /// The next dispatcher up for bubbling; widgets look through their parents.
    virtual EventDispatcher* eventParent() const;

    /// Installed by the widget layer: finds the nearest dispatcher among a widget's parents.
    static void setParentFinder(std::function<EventDispatcher*(const EventDispatcher*)> finder);

private:
    static void reportWrongEventClass(const Event& e);
    template <class M> static QByteArray methodKey(M method) {
        return QByteArray(reinterpret_cast<const char*>(&method), sizeof(method));
    }
    struct Listener {
        int id;
        Handler handler;
        const void* owner;
        QByteArray key;
    };
    void removeByKey(const QString& type, const void* owner, const QByteArray& key);
    void deliver(Event& e);

    QHash<QString, QList<std::shared_ptr<Listener>>> m_listeners;
    std::shared_ptr<bool> m_alive;
    int m_nextId = 1;
};
