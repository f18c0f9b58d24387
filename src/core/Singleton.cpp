#include "core/Singleton.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<Singletons::Reset>& live() {
    static std::vector<Singletons::Reset> list;
    return list;
}

std::vector<Singletons::Reset>& classStates() {
    static std::vector<Singletons::Reset> list;
    return list;
}
} // namespace

void Singletons::created(Reset reset) {
    live().push_back(reset);
}

void Singletons::dropped(Reset reset) {
    auto& list = live();
    list.erase(std::remove(list.begin(), list.end(), reset), list.end());
}

bool Singletons::addClassState(Reset reset) {
    classStates().push_back(reset);
    return true;
}

void Singletons::resetAll() {
    // A reset takes its own entry off the list; a destructor may even make another singleton,
    // which is then dropped in turn.
    while (!live().empty()) {
        const Reset reset = live().back();
        reset();
        if (!live().empty() && live().back() == reset) live().pop_back(); // a reset that kept its instance
    }
    for (Reset reset : classStates())
        reset();
}
