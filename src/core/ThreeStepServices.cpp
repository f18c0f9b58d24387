/*
 * Holds the installed services in one static pointer, created on first use, and forwards the stop
 * request to them.
 */
#include "core/ThreeStepServices.h"

namespace {
std::shared_ptr<ThreeStepServices>& current() {
    static std::shared_ptr<ThreeStepServices> s;
    return s;
}
} // namespace

void ThreeStepServices::install(std::shared_ptr<ThreeStepServices> services) {
    current() = std::move(services);
}

bool ThreeStepServices::isInstalled() {
    return bool(current());
}

void ThreeStepServices::callStopDownLoad() {
    // The local copy keeps the services alive even if the call replaces them.
    if (const std::shared_ptr<ThreeStepServices> s = current()) s->stopDownLoad();
}
