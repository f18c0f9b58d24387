#pragma once
// What other screens use of the three-step players, reached without linking them: the
// three-step library installs its services at start-up. Until then the calls do nothing, which
// is right for a build without those players (nothing of theirs is running to be stopped).
#include <memory>

class ThreeStepServices {
public:
    virtual ~ThreeStepServices() = default;
    /// The three-step lesson loader drops its current media request, resets its file counters
    /// and announces "stopDownLoad".
    virtual void stopDownLoad() = 0;

    /// Installs the services (null removes them).
    static void install(std::shared_ptr<ThreeStepServices> services);
    static bool isInstalled();
    /// stopDownLoad() of the installed services, or nothing.
    static void callStopDownLoad();
};
