/*
 * Holds the listeners of each event type in order of registration and calls them synchronously. A
 * dispatch serves the target first, then climbs through eventParent() while the event bubbles and
 * nobody has stopped it. Handlers may add or remove listeners or even destroy the dispatcher, so
 * delivery walks a snapshot and checks a shared alive flag after each call.
 */
#include "core/Event.h"

#include <QDebug>

namespace {
// A function-local static is built on first use, so a finder can be installed whatever the
// initialization order of other files.
std::function<EventDispatcher*(const EventDispatcher*)>& parentFinder() {
    static std::function<EventDispatcher*(const EventDispatcher*)> finder;
    return finder;
}
} // namespace

EventDispatcher::EventDispatcher() : m_alive(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    *m_alive = false;
}

int EventDispatcher::addEventListener(const QString& type, Handler handler, const void* owner,
                                      const QByteArray& key) {
    auto& list = m_listeners[type];
    // Duplicates are recognised only with both an owner and a key; the second handler is then
    // dropped. Without them, the same handler added twice runs twice.
    if (owner && !key.isEmpty())
        for (const auto& l : list)
            if (l->owner == owner && l->key == key) return l->id;
    const int id = m_nextId++;
    // Copy on write: a dispatch in progress keeps iterating its own snapshot.
    auto copy = list;
    copy.append(std::make_shared<Listener>(Listener{id, std::move(handler), owner, key}));
    list = copy;
    return id;
}

void EventDispatcher::removeEventListener(const QString& type, int id) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    auto copy = *it;
    copy.removeIf([id](const std::shared_ptr<Listener>& l) { return l->id == id; });
    if (copy.isEmpty())
        m_listeners.erase(it);
    else
        *it = copy;
}

void EventDispatcher::removeByKey(const QString& type, const void* owner, const QByteArray& key) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    auto copy = *it;
    copy.removeIf([&](const std::shared_ptr<Listener>& l) { return l->owner == owner && l->key == key; });
    if (copy.isEmpty())
        m_listeners.erase(it);
    else
        *it = copy;
}

void EventDispatcher::removeListenersOf(const void* owner) {
    // erase() already returns the next entry, so the iterator is advanced only when the entry is
    // kept.
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        auto copy = *it;
        copy.removeIf([owner](const std::shared_ptr<Listener>& l) { return l->owner == owner; });
        if (copy.isEmpty())
            it = m_listeners.erase(it);
        else
            *it++ = copy;
    }
}

void EventDispatcher::removeAllListeners() {
    m_listeners.clear();
}

bool EventDispatcher::hasEventListener(const QString& type) const {
    auto it = m_listeners.constFind(type);
    return it != m_listeners.constEnd() && !it->isEmpty();
}

void EventDispatcher::deliver(Event& e) {
    auto it = m_listeners.constFind(e.type());
    if (it == m_listeners.constEnd()) return;
    const auto snapshot = *it; // listeners added or removed now count from the next dispatch
    // Copied to the stack because the member goes with the dispatcher, while the flag itself lives
    // on and reads false.
    const auto alive = m_alive;
    // stopPropagation() is not tested here: the other listeners of this dispatcher still run, and
    // only the parents are skipped.
    for (const auto& l : snapshot) {
        e.m_currentTarget = this; // a handler may have dispatched the same event elsewhere
        l->handler(e);
        if (!*alive) return; // a handler released this dispatcher
    }
}

void EventDispatcher::dispatchEvent(Event& e) {
    e.m_target = this;
    // Cleared so that an event stopped in an earlier dispatch can be sent again.
    e.m_stopped = false;
    const auto alive = m_alive;
    deliver(e);
    // A destroyed target must not be asked for its parent.
    if (!e.bubbles() || !*alive) return;
    // With parents B and then C, a stop in one of B's handlers lets B finish and leaves C out.
    for (EventDispatcher* p = eventParent(); p && !e.m_stopped; p = p->eventParent()) {
        const auto pAlive = p->m_alive;
        p->deliver(e);
        // Leaves before the loop step would call eventParent() on a destroyed parent.
        if (!*pAlive) break;
    }
}

void EventDispatcher::dispatchEvent(const QString& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

// Without an installed finder there is no parent, and bubbling ends at the target.
EventDispatcher* EventDispatcher::eventParent() const {
    return parentFinder() ? parentFinder()(this) : nullptr;
}

void EventDispatcher::setParentFinder(std::function<EventDispatcher*(const EventDispatcher*)> finder) {
    parentFinder() = std::move(finder);
}

void EventDispatcher::reportWrongEventClass(const Event& e) {
    qWarning() << "event" << e.type() << "reached a handler that expects another event class; skipped";
}
