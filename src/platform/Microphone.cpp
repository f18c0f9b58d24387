#include "platform/Microphone.h"

#include <algorithm>

struct Microphone::Subscription::Listeners {
    struct Entry {
        int id;
        std::shared_ptr<SampleHandler> handler;
    };
    Microphone* owner = nullptr; // none once the microphone has gone
    std::vector<Entry> entries;
    int nextId = 0;
};

Microphone::Subscription::~Subscription() {
    Listeners& l = *m_listeners;
    const auto it = std::find_if(l.entries.begin(), l.entries.end(),
                                 [this](const Listeners::Entry& e) { return e.id == m_id; });
    if (it == l.entries.end()) return;
    l.entries.erase(it);
    if (l.entries.empty() && l.owner) l.owner->stop();
}

Microphone::Microphone() : m_listeners(std::make_shared<Subscription::Listeners>()) {
    m_listeners->owner = this;
}

Microphone::~Microphone() {
    m_listeners->owner = nullptr;
    m_listeners->entries.clear();
}

std::unique_ptr<Microphone::Subscription> Microphone::subscribe(SampleHandler handler) {
    // Asked every time, so that a device that stopped by itself (it went away) is tried again.
    if (!start()) return nullptr;
    const int id = m_listeners->nextId++;
    m_listeners->entries.push_back({id, std::make_shared<SampleHandler>(std::move(handler))});
    return std::unique_ptr<Subscription>(new Subscription(m_listeners, id));
}

int Microphone::listenerCount() const {
    return int(m_listeners->entries.size());
}

void Microphone::deliver(const float* samples, int count) {
    // A copy: a listener may subscribe or let go while it is called. One that has let go in
    // the meantime is not called any more.
    const std::vector<Subscription::Listeners::Entry> now = m_listeners->entries;
    for (const auto& e : now) {
        const auto& live = m_listeners->entries;
        const bool held = std::any_of(live.begin(), live.end(), [&e](const auto& l) { return l.id == e.id; });
        if (held && *e.handler) (*e.handler)(samples, count);
    }
}
