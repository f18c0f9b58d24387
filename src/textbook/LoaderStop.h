#pragma once
// What the download pop-up stops when it is closed while it loads, or after a lesson download
// inside a player failed: the three-step loader's running download. That loader lives above
// this library, so it installs its stop here when it is made; until then closing the pop-up
// stops nothing. Forgotten with the app-wide state (Singletons::resetAll()).
#include <functional>

class LoaderStop {
public:
    LoaderStop() = delete;

    /// Installs the stop (an empty function removes it).
    static void install(std::function<void()> stop);
    static bool installed();
    /// Runs the installed stop, if any.
    static void stopDownLoad();

private:
    static void forget();
    static const bool s_registered;
};
