#include "textbook/LoaderStop.h"

#include "core/Singleton.h"

namespace {
std::function<void()>& slot() {
    static std::function<void()> stop;
    return stop;
}
} // namespace

const bool LoaderStop::s_registered = Singletons::addClassState(&LoaderStop::forget);

void LoaderStop::install(std::function<void()> stop) {
    slot() = std::move(stop);
}

bool LoaderStop::installed() {
    return bool(slot());
}

void LoaderStop::stopDownLoad() {
    // A copy: the stop may install another one while it runs.
    if (std::function<void()> stop = slot()) stop();
}

void LoaderStop::forget() {
    slot() = nullptr;
}
